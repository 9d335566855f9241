// The fast search gives exactly the literal search's solutions, in the same order, on many boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <tuple>

#include "LiteralPathSolver.h"
#include "PathSolverBoards.h"
#include "platform/RandomSource.h"
#include "random/Generator.h"
#include "random/PathSolver.h"
#include "random/SolverTexts.h"

namespace tirvo {
namespace {

using testing::LiteralSolve;
using testing::RandomBoard;

struct Tally {
  int boards = 0;
  int solved = 0;
  std::size_t solutions = 0;
};

// Compares both searches from the start and, when asked, from every plane text in every cell, so
// positions that no search from a start would reach are covered too.
void ExpectSameEverywhere(PathSolver& fast, const LevelRecord& r, Tally& tally, bool allPositions) {
  std::vector<SolverPosition> from = {StartPosition(r)};
  if (allPositions)
    for (int y = 0; y < r.Rows(); ++y)
      for (int x = 0; x < r.Columns(); ++x)
        for (const solver::PlaneText& t : solver::PlaneTexts()) from.push_back(PositionAt(r, x, y, t.text));
  for (const SolverPosition& p : from) {
    const std::vector<std::string> expected = LiteralSolve(r, p);
    const std::vector<std::string>& got = fast.Search(r, p);
    ASSERT_EQ(got, expected) << "from " << p.x << "," << p.y << " " << p.plane << " to " << r.goal.x << ","
                             << r.goal.y << r.goal.plane;
    tally.solutions += got.size();
  }
  ++tally.boards;
  if (!fast.Search(r, StartPosition(r)).empty()) ++tally.solved;
}

TEST(PathSolverEquivalence, RandomBoardsWithMeetingAndStrayArms) {
  PathSolver fast;  // one solver for all boards: its reused buffers must not leak between searches
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Tally meeting, stray;
  while (meeting.boards < 7000) {
    LevelRecord r;
    if (RandomBoard(rng, 0.3 + 0.4 * u(rng), 0.0, r)) ExpectSameEverywhere(fast, r, meeting, meeting.boards % 50 == 0);
    if (HasFatalFailure()) return;
  }
  while (stray.boards < 3000) {
    LevelRecord r;
    if (RandomBoard(rng, 0.3 + 0.4 * u(rng), 0.15, r)) ExpectSameEverywhere(fast, r, stray, stray.boards % 50 == 0);
    if (HasFatalFailure()) return;
  }
  // The comparison only means something if the boards have many solutions to compare.
  EXPECT_GT(meeting.solved, meeting.boards / 8);
  EXPECT_GT(meeting.solutions, 100000u);
  EXPECT_GT(stray.solved, stray.boards / 20);
}

TEST(PathSolverEquivalence, GeneratedLevels) {
  PathSolver fast;
  SeededRandomSource source(7);
  Generator generator(source);
  Tally tally;
  for (int i = 0; i < 10000; ++i) {
    const GeneratedLevel level = generator.Generate();
    ASSERT_EQ(level.solutions, LiteralSolve(level.record, StartPosition(level.record)));
    ExpectSameEverywhere(fast, level.record, tally, i % 200 == 0);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(tally.solved, tally.boards);
}

// Hex distance of a cell from the board's centre cell (2, 2).
int Ring(int x, int y) { return std::max({std::abs(x - 2), std::abs(y - 2), std::abs(x + y - 4)}); }

// Every neighbouring pair of cells for which linked(a, b) holds gets meeting arms.
template <class Pred>
LevelRecord LinkedBoard(Pred linked) {
  LevelRecord r = EmptyEditorRecord();
  for (const BoardCell& c : BOARD_ORDER)
    for (int d = 0; d < DIR_NUM; ++d) {
      const int nx = c.column + DIR_GRID_STEP[d].dx, ny = c.row + DIR_GRID_STEP[d].dy;
      if (IsBoardCell(nx, ny) && linked(c.column, c.row, nx, ny)) r.map[c.row][c.column] |= DIR_FLAG[d];
    }
  return r;
}

TEST(PathSolverEquivalence, HandMadeLoops) {
  std::vector<LevelRecord> boards = {
      // The seven and the nineteen cells round the centre, every pair linked.
      LinkedBoard([](int x, int y, int nx, int ny) { return Ring(x, y) <= 1 && Ring(nx, ny) <= 1; }),
      LinkedBoard([](int x, int y, int nx, int ny) { return Ring(x, y) <= 2 && Ring(nx, ny) <= 2; }),
      // Two rings of twelve and six cells joined by four spokes.
      LinkedBoard([](int x, int y, int nx, int ny) {
        const int a = Ring(x, y), b = Ring(nx, ny);
        return (a == b && a >= 1 && a <= 2) || (a + b == 3 && ((x == 2 && nx == 2) || (y == 2 && ny == 2)));
      }),
  };
  // A "#" of rows 2 and 4 and columns 1 and 3, plain and with its four crossings as cross blocks.
  boards.push_back(LinkedBoard([](int x, int y, int nx, int ny) {
    return (y == ny && (y == 2 || y == 4)) || (x == nx && (x == 1 || x == 3));
  }));
  LevelRecord crossed = boards.back();
  for (auto [x, y, code] : {std::tuple{1, 2, xLR_UD}, {3, 2, xUD_LR}, {1, 4, xUD_LR}, {3, 4, xLR_UD}}) {
    ASSERT_EQ(crossed.map[y][x], n__LRUD);
    crossed.map[y][x] = code;
  }
  boards.push_back(crossed);
  PathSolver fast;
  Tally tally;
  for (LevelRecord& r : boards)
    for (const BoardCell& g : BOARD_ORDER)
      for (char face : testing::ClosedFaces(r.map[g.row][g.column], true)) {
        r.goal = {g.column, g.row, std::string(1, face)};
        ExpectSameEverywhere(fast, r, tally, true);
        if (HasFatalFailure()) return;
      }
  EXPECT_GT(tally.solutions, 1000u);
}

// The per-cell index must say "repeat" exactly when a plain search of the path code finds
// row, column and text, also across segment boundaries ("21FR_" holds "21F" and "21FR"), on
// segment sequences no board would produce.
TEST(PathSolverEquivalence, RepeatIndexIsTheTextSearch) {
  std::mt19937 rng(5);
  const auto& texts = solver::PlaneTexts();
  std::uniform_int_distribution<int> text(0, static_cast<int>(texts.size()) - 1);
  std::uniform_int_distribution<int> move(DIR_NONE, DIR_NUM - 1);
  std::uniform_int_distribution<int> cell(0, 3);
  int hits = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string code;
    std::vector<int> count(4 * texts.size(), 0);
    for (int seg = 0; seg < 4; ++seg) {
      const int c = cell(rng), t = text(rng), m = move(rng);
      code += std::to_string(c / 2) + std::to_string(c % 2) + texts[t].text + (m == DIR_NONE ? 'x' : DirLetter(m)) + "_";
      for (int k : solver::SegmentMatches(t, m)) ++count[c * texts.size() + k];
    }
    for (int c = 0; c < 4; ++c)
      for (std::size_t k = 0; k < texts.size(); ++k) {
        const bool found = code.find(std::to_string(c / 2) + std::to_string(c % 2) + texts[k].text) != std::string::npos;
        ASSERT_EQ(count[c * texts.size() + k] > 0, found) << code << " " << texts[k].text;
        hits += found;
      }
  }
  EXPECT_GT(hits, 20000);
}

}  // namespace
}  // namespace tirvo
