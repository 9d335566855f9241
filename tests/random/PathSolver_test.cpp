// Path solver behaviour: search order and rules, shortest, swipe letters, resting-cube text, eye button.
#include "random/PathSolver.h"

#include <gtest/gtest.h>

#include "LiteralPathSolver.h"
#include "engine/BlockCodes.h"

// GCC 12 at -O3 believes the goal planes of a brace-initialised table of cases may be destroyed
// uninitialised (a false -Wmaybe-uninitialized: every case sets its goal).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tirvo {
namespace {

using testing::LiteralSolve;

LevelRecord Board(std::initializer_list<std::tuple<int, int, unsigned>> cells, LevelPoint start, LevelPoint goal) {
  LevelRecord r = EmptyEditorRecord();
  for (auto [x, y, code] : cells) r.map[y][x] = code;
  r.start = std::move(start);
  r.goal = std::move(goal);
  return r;
}

// Both searches, which must agree; the fast one is returned.
std::vector<std::string> Solve(const LevelRecord& r, const SolverPosition& from) {
  std::vector<std::string> fast = SolvePaths(r, from);
  EXPECT_EQ(fast, LiteralSolve(r, from));
  return fast;
}
std::vector<std::string> Solve(const LevelRecord& r) { return Solve(r, StartPosition(r)); }

// (0,2) R; (1,2) L R; (2,2) L U; (2,1) U D; (2,0) D.
LevelRecord WorkedExample() {
  return Board({{0, 2, n___R__}, {1, 2, n__LR__}, {2, 2, n__L_U_}, {2, 1, n____UD}, {2, 0, n_____D}},
               {0, 2, "F"}, {2, 0, "F"});
}

TEST(PathSolver, WorkedExampleHasOneSolutionSwipedAsRU) {
  const LevelRecord r = WorkedExample();
  const std::vector<std::string> solutions = Solve(r);
  ASSERT_EQ(solutions, std::vector<std::string>{"20Fx_21FR_22FR_12FU_02FU_"});
  EXPECT_EQ(MoveCount(solutions[0]), 4);
  EXPECT_EQ(minimisePath(r, "20Fx_21FR_22FR_12FU_02FU"), "RU");
  EXPECT_EQ(minimisePath(r, solutions[0]), "RU");  // the trailing "_" is optional
}

TEST(PathSolver, FaceOnlyMovesAlongArmsAcrossItsPlane) {
  // Block 35 (B, U, D) with neighbours that reach back above, below and behind.
  const LevelRecord base = Board({{2, 2, n_B__UD}, {2, 1, n_____D}, {2, 3, n____U_}, {3, 1, nF_____}}, {}, {});
  struct Case {
    const char* startPlane;
    LevelPoint goal;
    std::vector<std::string> solutions;
  };
  const Case cases[] = {
      {"F", {2, 1, "F"}, {"22Fx_12FU_"}},
      {"F", {2, 3, "F"}, {"22Fx_32FD_"}},
      {"F", {3, 1, "U"}, {}},  // the B arm lies on F's own axis
      {"L", {3, 1, "L"}, {"22Lx_13LB_"}},
  };
  for (const Case& c : cases) {
    LevelRecord r = base;
    r.goal = c.goal;
    EXPECT_EQ(Solve(r, PositionAt(r, 2, 2, c.startPlane)), c.solutions) << c.startPlane << " to " << c.goal.plane;
  }
}

TEST(PathSolver, LoopBackToAVisitedCellOnAnotherPlaneText) {
  // A triangle of cells: (1,1) R D, (2,1) L F, (1,2) U B.
  const LevelRecord r = Board({{1, 1, n___R_D}, {2, 1, nF_L___}, {1, 2, n_B__U_}}, {1, 1, "F"}, {1, 1, "L"});
  // Round the loop back into the start cell, on L instead of F; the way back on F repeats "11F".
  EXPECT_EQ(Solve(r), std::vector<std::string>{"11Fx_12FLR_21LF_11LU_"});
}

TEST(PathSolver, RepeatTestIsATextSearchOfThePathCode) {
  // A loop (2,4) L, (1,4) U, (1,3) R, (2,3) D back into (2,4) on face F.
  const LevelRecord r = Board({{2, 4, n__L_U_}, {1, 4, n___RU_}, {1, 3, n___R_D}, {2, 3, n__L__D}}, {}, {2, 4, "F"});
  EXPECT_EQ(Solve(r, PositionAt(r, 1, 4, "F")), (std::vector<std::string>{"41Fx_42FR_", "41Fx_31FU_32FR_42FD_"}));
  // Started in the corner text "FL", the way back arrives as "42F", which the start segment "42FLx_"
  // contains: rejected, though no earlier segment is "42F" itself.
  EXPECT_TRUE(Solve(r, PositionAt(r, 2, 4, "FL")).empty());
}

TEST(PathSolver, ArmsMustMeetAndStayOnTheMap) {
  // The R arm of (0,2) meets nothing; (4,6) points D off the board.
  const LevelRecord stray = Board({{0, 2, n___R__}, {1, 2, n___R__}, {2, 2, n__L___}}, {0, 2, "U"}, {2, 2, "U"});
  EXPECT_TRUE(Solve(stray).empty());
  const LevelRecord edge = Board({{2, 5, n_____D}, {2, 6, n____UD}}, {2, 6, "F"}, {2, 5, "F"});
  EXPECT_EQ(Solve(edge), std::vector<std::string>{"62Fx_52FU_"});
}

TEST(PathSolver, UnknownStartsFindNothing) {
  const LevelRecord r = WorkedExample();
  for (const char* plane : {"", "X", "FB", "UU", "xZZ", "FBxQ", "FFFFF"})
    EXPECT_TRUE(Solve(r, PositionAt(r, 0, 2, plane)).empty()) << plane;
  EXPECT_TRUE(Solve(r, PositionAt(r, -1, 2, "F")).empty());
  EXPECT_TRUE(Solve(r, PositionAt(r, 0, 7, "F")).empty());
  LevelRecord big = r;
  big.map.assign(11, std::vector<unsigned>(6, 0));
  EXPECT_TRUE(SolvePaths(big, StartPosition(big)).empty());
}

TEST(PathSolver, CrossBlockBarsAndJunctions) {
  // xFB_LR at (2,2): the L-R bar from (1,2) to (3,2) behind, the F-B bar from (3,1) to (1,3) in front.
  const LevelRecord base =
      Board({{1, 2, n___R__}, {2, 2, xFB_LR}, {3, 2, n__L___}, {3, 1, nF_____}, {1, 3, n_B____}}, {}, {});
  struct Case {
    LevelPoint start;
    LevelPoint goal;
    std::vector<std::string> solutions;
    std::string letters;
  };
  const Case cases[] = {
      // The top of the back bar is covered: it only leads onto a side of the front bar.
      {{1, 2, "U"}, {3, 2, "U"}, {}, ""},
      {{1, 2, "U"}, {3, 1, "L"}, {"21Ux_22xLUR_13LB_"}, "RB"},
      // Straight through along the underside of the back bar and the top of the front bar.
      {{1, 2, "D"}, {3, 2, "D"}, {"21Dx_22LRxDR_23DR_"}, "R"},
      {{3, 1, "U"}, {1, 3, "U"}, {"13Ux_22FBxUF_31UF_"}, "F"},
  };
  for (const Case& c : cases) {
    LevelRecord r = base;
    r.start = c.start;
    r.goal = c.goal;
    const std::vector<std::string> solutions = Solve(r);
    EXPECT_EQ(solutions, c.solutions) << c.start.plane << " to " << c.goal.plane;
    if (!solutions.empty()) {
      EXPECT_EQ(minimisePath(r, solutions[0]), c.letters);
    }
  }
}

TEST(PathSolver, ShortestIsTheFirstOfTheFewestMoves) {
  struct Case {
    std::vector<std::string> solutions;
    std::optional<std::size_t> shortest;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"00Fx_01FR_02FR_", "00Fx_01FR_"}, 1},
      {{"00Fx_01FR_", "00Fx_10FD_11FR_", "00Fx_01FR_"}, 0},
      {{"00Fx_01FR_02FR_", "00Fx_10FD_11FR_", "00Fx_01FR_"}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortestIndex(c.solutions), c.shortest);
}

TEST(PathSolver, PassThroughFacesAddNoLetter) {
  struct Case {
    unsigned code;
    char face;
    char move;
    bool passThrough;
  };
  const Case cases[] = {
      // A straight line alone, whatever the face.
      {n____UD, 'F', 'U', true}, {nFB____, 'U', 'F', true}, {n__LR__, 'D', 'R', true},
      // A line with one more arm, on the face opposite that arm, moving along the line.
      {n_B__UD, 'F', 'U', true}, {n_B__UD, 'F', 'D', true}, {n___RUD, 'L', 'U', true}, {n__L_UD, 'R', 'D', true},
      {nF___UD, 'B', 'U', true}, {nFB__U_, 'D', 'F', true}, {nFB___D, 'U', 'B', true}, {nFBL___, 'R', 'F', true},
      {nFB_R__, 'L', 'B', true}, {n__LRU_, 'D', 'L', true}, {n__LR_D, 'U', 'R', true}, {nF_LR__, 'B', 'L', true},
      {n_BLR__, 'F', 'R', true},
      // Anything else stops the cube.
      {n_B__UD, 'L', 'U', false}, {n_B__UD, 'R', 'D', false}, {nFBL___, 'U', 'F', false},
      {n__LRU_, 'F', 'L', false}, {nFBLR__, 'U', 'R', false}, {n___R_D, 'F', 'R', false},
      {n_BLRU_, 'D', 'L', false},
  };
  for (const Case& c : cases) {
    LevelRecord r = EmptyEditorRecord();
    r.map[1][1] = c.code;
    const std::string path = std::string("00Fx_11") + c.face + c.move + "_22FR";
    const std::string letters = c.passThrough ? std::string("R") : std::string{c.move, 'R'};
    EXPECT_EQ(minimisePath(r, path), letters)
        << c.code << " " << c.face << " " << c.move;
  }
}

TEST(PathSolver, LettersOfWholeRuns) {
  // Five moves R over four blocks 12 to a stop: one letter.
  const LevelRecord run = Board({{0, 2, n___R__}, {1, 2, n__LR__}, {2, 2, n__LR__}, {3, 2, n__LR__}, {4, 2, n__LR__},
                                 {5, 2, n__L___}},
                                {0, 2, "U"}, {5, 2, "U"});
  const std::vector<std::string> solutions = Solve(run);
  ASSERT_EQ(solutions.size(), 1u);
  EXPECT_EQ(MoveCount(solutions[0]), 5);
  EXPECT_EQ(minimisePath(run, solutions[0]), "R");
  // A goal in the middle of the line still ends with its letter; a one-move path gives one letter.
  LevelRecord middle = run;
  middle.goal = {3, 2, "U"};
  EXPECT_EQ(minimisePath(middle, Solve(middle).at(0)), "R");
  EXPECT_EQ(minimisePath(run, "23Ux_24UR_"), "R");
  EXPECT_EQ(minimisePath(run, "23Ux_"), "");
  // Arrivals in corners and junctions keep their letters.
  EXPECT_EQ(minimisePath(run, "20Ux_21URR_22xLUR_23UR_"), "RRR");
}

TEST(PathSolver, PlaneTextOfTheRestingCube) {
  LevelRecord r = EmptyEditorRecord();
  r.map[1][1] = n_B___D;  // arm B
  r.map[1][2] = n___R__;
  r.map[2][2] = xFB_LR;
  struct Case {
    int x;
    int y;
    int lolo;
    int visible;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, 5, 2, "BU"},     // move D on plane B, into a corner when two directions show
      {1, 1, 5, 3, "B"},      // more directions: on the face
      {2, 1, 5, 2, "B"},      // no arm toward the plane
      {2, 1, 23, 2, "U"},     // move R on U
      {2, 2, 23, 2, "xLU"},   // cross: the network holding (L, U)
      {2, 2, 2, 4, "FBxU"},   // move F on U: (B, U)
      {2, 2, 7, 2, ""},       // move U on F enters through D: no such border place
      {1, 1, 0, 2, ""},
      {1, 1, 25, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(arrow2Face(r, c.x, c.y, c.lolo, c.visible), c.text) << c.lolo;
}

TEST(PathSolver, CubeCellFromItsRestingPlace) {
  struct Case {
    double x;
    double y;
    SolverCell cell;
  };
  const Case cases[] = {
      {446, 600, {2, 2}},    // on a point
      {250, 470, {0, 2}},    // near one
      {393, 570, {1, 2}},    // as near (2,1) as (2,2): the earlier one counts
      {650, 790, {4, 2}},    // 70 px below (4,2), the only point within 100
      {2000, 2000, {0, 0}},  // far from every point
      {850, 480, {0, 0}},    // exactly 200 from (4,0): not near enough
  };
  for (const Case& c : cases) EXPECT_EQ(CubeCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(PathSolver, EyeButtonReplaysFromWhereTheCubeRests) {
  const LevelRecord r = WorkedExample();
  // Before the first roll: from the start plane.
  EXPECT_EQ(calculateShortestPath(r, -1, 240, 480, 2), "RU");
  // Resting on (2,2) after rolling R on F (case 10): only the U run is left.
  EXPECT_EQ(calculateShortestPath(r, 10, 446, 600, 2), "U");
  // Off every point: cell (0, 0) is empty and gives nothing.
  EXPECT_EQ(calculateShortestPath(r, 10, 2000, 2000, 2), std::nullopt);
}

TEST(PathSolver, TextHelpers) {
  EXPECT_EQ(cellBinary(48), "110000");
  EXPECT_EQ(cellBinary(0), "000000");
  EXPECT_EQ(cellBinary(3), "000011");
  EXPECT_EQ(cellBinary(69), "1000101");
  EXPECT_EQ(patternOccurrences("_", "20Fx_21FR_"), 2);
  EXPECT_EQ(patternOccurrences("aa", "aaaa"), 2);
  EXPECT_EQ(MoveCount("20Fx_"), 0);
}

}  // namespace
}  // namespace tirvo
