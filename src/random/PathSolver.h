// The random mode's path solver: every path from a position to the goal, the shortest, and its swipe letters.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LevelRecord.h"

namespace tirvo {

// Where a search starts: a cell, the plane text of the surface the cube is on, and the block code
// used to expand that first position (normally the cell's own code in the record).
struct SolverPosition {
  int x = 0;  // column
  int y = 0;  // row
  std::string plane;
  unsigned code = 0;
};

// The position (x, y, plane) with the record's code for that cell.
SolverPosition PositionAt(const LevelRecord& record, int x, int y, const std::string& plane);
// The record's start.
SolverPosition StartPosition(const LevelRecord& record);

// True for a plane text the search knows: a face, a corner, a junction or a through text.
bool IsPlaneText(std::string_view plane);

// A block code in base 2, left-padded with "0" to six characters ("110000" is F + B; crosses give seven).
std::string cellBinary(unsigned code);
// Number of matches of pattern in text (non-overlapping, left to right).
int patternOccurrences(std::string_view pattern, std::string_view text);
// Cell moves of a path code: its "_" count minus one.
int MoveCount(std::string_view pathCode);

// Depth-first search over the record's map; keeps reusable buffers so repeated searches do not allocate.
// Maps larger than 10 x 10 and unknown plane texts give no solutions.
class PathSolver final {
 public:
  PathSolver();
  ~PathSolver();
  PathSolver(const PathSolver&) = delete;
  PathSolver& operator=(const PathSolver&) = delete;

  // Clears solutionCodeArray, then fills it with every solution's path code in the order found.
  const std::vector<std::string>& Search(const LevelRecord& record, const SolverPosition& from);

  std::vector<std::string> solutionCodeArray;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

// One-shot search.
std::vector<std::string> SolvePaths(const LevelRecord& record, const SolverPosition& from);

// Index of the solution with the fewest moves (the first of equal ones), none when empty.
std::optional<std::size_t> ShortestIndex(const std::vector<std::string>& solutions);

// Swipe letters of a path code (a trailing "_" is optional); pass-through moves add no letter.
std::string minimisePath(const LevelRecord& record, std::string_view path);

// Plane text of a cube resting in cell (x, y) after roll case lolo (1..24); visibleIndicators is how
// many of btn_1..btn_6 show. "" when the cell is a cross with no matching network or lolo is unknown.
std::string arrow2Face(const LevelRecord& record, int x, int y, int lolo, int visibleIndicators);

struct SolverPoint {
  double x;
  double y;
};
// Play-layer points near the block centres of the random level's cells, by row then column.
extern const std::array<std::array<SolverPoint, 6>, 7> pointArray;

struct SolverCell {
  int x;
  int y;
  bool operator==(const SolverCell&) const = default;
};
// The cell whose pointArray point is nearest the resting place's centre (within 100 px); (0, 0) if none.
SolverCell CubeCell(double centerX, double centerY);

// The eye button's answer: letters to replay from where the cube rests, or none when no path exists.
// lolo -1 means no roll yet, so the search starts from the record's start plane.
std::optional<std::string> calculateShortestPath(const LevelRecord& record, int lolo, double centerX,
                                                 double centerY, int visibleIndicators);

}  // namespace tirvo
