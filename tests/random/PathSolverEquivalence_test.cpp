// The fast search gives exactly the literal search's solutions, in the same order, on many boards.
#include <gtest/gtest.h>

#include <random>

#include "LiteralPathSolver.h"
#include "PathSolverBoards.h"
#include "platform/RandomSource.h"
#include "random/Generator.h"
#include "random/PathSolver.h"

namespace tirvo {
namespace {

using testing::LiteralSolve;
using testing::RandomBoard;

struct Tally {
  int boards = 0;
  int solved = 0;
  std::size_t solutions = 0;
};

// Compares both searches from the start and from every closed face and cross text of the board,
// so positions the start alone would never reach are covered too.
void ExpectSameEverywhere(PathSolver& fast, const LevelRecord& r, Tally& tally, bool allPositions) {
  std::vector<SolverPosition> from = {StartPosition(r)};
  if (allPositions)
    for (int y = 0; y < r.Rows(); ++y)
      for (int x = 0; x < r.Columns(); ++x)
        for (const char* t : {"U", "R", "FU", "xRU", "FBxU", "LRxD", "xBD"})
          if (IsPlaneText(t)) from.push_back(PositionAt(r, x, y, t));
  for (const SolverPosition& p : from) {
    const std::vector<std::string> expected = LiteralSolve(r, p);
    const std::vector<std::string>& got = fast.Search(r, p);
    ASSERT_EQ(got, expected) << "from " << p.x << "," << p.y << " " << p.plane;
    tally.solutions += got.size();
  }
  ++tally.boards;
  if (!fast.Search(r, StartPosition(r)).empty()) ++tally.solved;
}

TEST(PathSolverEquivalence, RandomBoardsWithMeetingAndStrayArms) {
  PathSolver fast;  // one solver for all boards: its reused buffers must not leak between searches
  std::mt19937 rng(20261223);
  Tally linked, stray;
  while (linked.boards < 6000) {
    LevelRecord r;
    const double density = 0.45 + 0.5 * std::uniform_real_distribution<double>(0, 1)(rng);
    if (RandomBoard(rng, true, density, r)) ExpectSameEverywhere(fast, r, linked, linked.boards % 10 == 0);
  }
  while (stray.boards < 4000) {
    LevelRecord r;
    if (RandomBoard(rng, false, 0.85, r)) ExpectSameEverywhere(fast, r, stray, stray.boards % 10 == 0);
  }
  // The comparison only means something if the boards have many solutions to compare.
  EXPECT_GT(linked.solved, linked.boards / 4);
  EXPECT_GT(linked.solutions, 100000u);
  EXPECT_GT(stray.solved, 0);
}

TEST(PathSolverEquivalence, GeneratedLevels) {
  PathSolver fast;
  SeededRandomSource source(7);
  Generator generator(source);
  Tally tally;
  for (int i = 0; i < 10000; ++i) {
    const GeneratedLevel level = generator.Generate();
    ASSERT_EQ(level.solutions, LiteralSolve(level.record, StartPosition(level.record)));
    ExpectSameEverywhere(fast, level.record, tally, i % 50 == 0);
  }
  EXPECT_EQ(tally.solved, tally.boards);
}

}  // namespace
}  // namespace tirvo
