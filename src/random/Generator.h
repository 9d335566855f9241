// The random board generator: linked cells on a 19-cell hexagon, a goal and a start the solver can join in six moves or more.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/LevelRecord.h"
#include "platform/RandomSource.h"
#include "random/HexCell.h"
#include "random/PathSolver.h"

namespace tirvo {

inline constexpr int RANDOM_BOARD_RADIUS = 2;
inline constexpr int RANDOM_LEVEL_X = -60;
inline constexpr int RANDOM_LEVEL_Y = -25;
inline constexpr int RANDOM_BLOCK_W = 20;
inline constexpr int MIN_SOLUTION_MOVES = 6;
inline constexpr int MAX_TESTS_PER_SHAPE = 10;  // a failed test beyond this many gives the shape up
inline constexpr int DIFFICULTY_MAX = 200;
inline constexpr double CELL_CHOICE_BELOW = 0.7;
inline constexpr double LINK_BELOW = 0.5;
inline constexpr double PREVIEW_LAYER_Y = -75;

// The random level record before any cell is written: 7 x 6 zeros, start (0, 2, "U"), goal (2, 0, "U").
LevelRecord RandomLevelRecord();

// 4 x (linked cells + moves of the last path code found), at most 200.
int Difficulty(int totalCellNum, const std::string& lastPathCode);

// Index ⌊r × count⌋, kept inside 0..count-1 whatever r is (count > 0).
std::size_t PickIndex(double r, std::size_t count);

struct GeneratedLevel {
  LevelRecord record;
  std::vector<std::string> solutions;  // solutionCodeArray of the accepted pair, in the order found
  int difficulty = 0;
  int totalCellNum = 0;
  int tests = 0;   // pairs tested on the accepted shape, the accepted one included
  int shapes = 0;  // shapes made for this level
};

// Everything the generator keeps between steps; a new shape rebuilds it. Cells are drawn into their
// layers as they join the shape, so the preview of the accepted level can be drawn afterwards.
class Generator final {
 public:
  // The step that follows another: each step returns the next, so retries never nest.
  enum class Step { NewShape, Goal, Start, PairTest, Accepted };

  // Override of the solver, for tests: the solutions of a search from `from` on `record`.
  using Search = std::function<std::vector<std::string>(const LevelRecord& record, const SolverPosition& from)>;

  explicit Generator(RandomSource& source);

  // Runs from a new shape until a pair is accepted. Throws RandomSourceExhausted when a finite
  // source runs out; the debug log is kept up to that point.
  GeneratedLevel Generate();

  void SetSearch(Search search) { m_Search = std::move(search); }
  // Debug lines of the last generation; they carry no behaviour.
  const std::vector<std::string>& Log() const { return m_Log; }

  // The steps, each returning the step to run next.
  Step createForMe();
  Step test();
  void initMap();
  void makeGameBoard();
  void transformInformation(HexCell& cell);
  Step determineFinishPoint();
  Step determineStartPoint();
  Step checkTwoPoints();

  // The cell at (x, y, z), or none off the grid.
  HexCell* Cell(int x, int y, int z);
  const HexCell* Cell(int x, int y, int z) const;
  // The chosen cells in order, linked or not.
  std::vector<const HexCell*> BoardCells() const;

  // Generator state; names as the random screen knows them.
  int mapSize = 10;
  std::vector<HexCell> cells;       // the 331 cells of the grid, in creation order
  std::vector<int> map2;            // 21 x 21 x 21 indices into cells, -1 where x + y + z != 0
  std::vector<std::array<int, 3>> mapSerialArray;
  int edgeLength = 13;
  int edgeW = 31;
  int edgeH = 18;
  int _width = 320;
  int _height = 500;
  std::vector<int> gameBoard;  // indices into cells
  int totalCellNum = 0;
  int testNumForThisShape = 0;
  std::vector<std::string> solutionCodeArray;
  LevelRecord editorMap = RandomLevelRecord();
  int difficulty = 0;
  int shapesMade = 0;

 private:
  int Map2Index(int x, int y, int z) const;
  bool CanTakeGoal(const HexCell& cell) const;
  std::vector<char> StartFaces(const HexCell& cell) const;
  bool AnyStartBesideGoal() const;
  std::size_t PossiblePairs() const;
  void Logln(std::string line) { m_Log.push_back(std::move(line)); }

  RandomSource& m_Source;
  Search m_Search;
  PathSolver m_Solver;
  std::vector<std::string> m_Log;
  // Pairs of this shape whose solutions were all too short, to notice a shape that can never pass.
  std::unordered_set<unsigned> m_ShortPairs;
};

}  // namespace tirvo
