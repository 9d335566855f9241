// The swipe solver: small levels with known answers, and agreement with the real stage on random boards.
#include "engine/SwipeSolver.h"

#include <gtest/gtest.h>

#include <random>

#include "PuzzleStageFixture.h"
#include "engine/BlockCodes.h"
#include "engine/HeadlessStage.h"
#include "engine/Player.h"

namespace tirvo {
namespace {

using testing::Level;

struct KnownCase {
  const char* what;
  LevelRecord level;
  bool solved;
  int swipes;
  const char* path;
  int reachable;
  int dead;
};

TEST(SwipeSolver, SmallLevelsHaveTheirKnownAnswers) {
  const KnownCase cases[] = {
      // One run of twelve rolls passes the middle face centre without stopping.
      {"straight along B", testing::ThreeCellsAlongB(), true, 1, "B", 1, 0},
      // From the middle the start can never be reached again; the F face is another surface.
      {"corridor, unreachable goal", testing::CorridorLR(), false, -1, "", 3, 3},
      {"corridor, goal at the right end", Level({{n___R__, n__LR__, n__L___}}, {1, 0, "U"}, {2, 0, "U"}), true, 1,
       "R", 2, 0},
      // An L turn: the run toward R stops at the corner although the rotation could go on up.
      {"bend stops the run", Level({{n_____D, 0}, {n___RU_, n__L___}}, {1, 1, "U"}, {0, 0, "R"}), true, 2, "LU", 2,
       0},
      {"start on the goal", testing::TwoCellsAlongR({0, 0, "U"}), true, 0, "", 1, 0},
  };
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.what);
    SwipeSolver solver;
    const auto got = solver.Solve(c.level);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->solved, c.solved);
    EXPECT_EQ(got->swipes, c.swipes);
    EXPECT_EQ(got->path, c.path);
    EXPECT_EQ(got->reachable, c.reachable);
    EXPECT_EQ(got->dead, c.dead);
  }
}

TEST(SwipeSolver, RefusesPointsThatAreNoFaceCentre) {
  SwipeSolver solver;
  EXPECT_FALSE(solver.Solve(Level({{n___R__, xFB_LR}}, {1, 0, "U"}, {0, 0, "U"})).has_value());
  EXPECT_FALSE(solver.Solve(Level({{n___R__, n__L___}}, {0, 0, "U"}, {5, 5, "U"})).has_value());
}

TEST(SwipeSolver, ReportsTheIndicatorsAndRotationsTheStageShows) {
  // The U face centre of a block with only B set: rotation X_M leads B (indicator 3), nothing else.
  SwipeSolver solver;
  ASSERT_TRUE(solver.Solve(Level({{n_B____}}, {0, 0, "U"}, {0, 0, "F"})).has_value());
  std::array<int, 7> amount{-1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(SwipeSolver::ShownIndicators(solver.Places().front(), amount), 1u << 3);
  EXPECT_EQ(amount[3], Player::ROT_X_M);
}

// Random structures on the editor board: random joins between board cells, some straight
// crossings turned into cross blocks, start and goal on random closed faces.

LevelRecord RandomBoard(std::mt19937& rng) {
  LevelRecord r = EmptyEditorRecord();
  std::uniform_real_distribution<double> coin(0, 1);
  const double joinChance = 0.3 + 0.3 * coin(rng);
  for (const BoardCell& c : BOARD_ORDER)
    for (int dir : {DIR_R, DIR_D, DIR_B}) {
      const int nx = c.column + DIR_GRID_STEP[dir].dx, ny = c.row + DIR_GRID_STEP[dir].dy;
      if (!IsBoardCell(nx, ny) || coin(rng) > joinChance) continue;
      r.map[c.row][c.column] |= DIR_FLAG[dir];
      r.map[ny][nx] |= DIR_FLAG[OppositeDir(dir)];
    }
  const unsigned crosses[3][3] = {{FLAG_F | FLAG_B | FLAG_L | FLAG_R, xFB_LR, xLR_FB},
                                  {FLAG_F | FLAG_B | FLAG_U | FLAG_D, xFB_UD, xUD_FB},
                                  {FLAG_L | FLAG_R | FLAG_U | FLAG_D, xLR_UD, xUD_LR}};
  for (auto& row : r.map)
    for (unsigned& code : row)
      for (const auto& x : crosses)
        if (code == x[0] && coin(rng) < 0.7) code = coin(rng) < 0.5 ? x[1] : x[2];
  std::vector<BoardCell> blocks;
  for (const BoardCell& c : BOARD_ORDER)
    if (IsOrdinaryBlock(r.map[c.row][c.column])) blocks.push_back(c);
  auto point = [&](bool goal) {
    for (;;) {
      const BoardCell c = blocks[std::uniform_int_distribution<size_t>(0, blocks.size() - 1)(rng)];
      const int dir = goal ? std::array{DIR_U, DIR_R, DIR_F}[rng() % 3] : static_cast<int>(rng() % 6);
      if (!(r.map[c.row][c.column] & DIR_FLAG[dir])) return LevelPoint{c.column, c.row, std::string(1, DirLetter(dir))};
    }
  };
  if (blocks.empty()) {
    r.map[3][2] = n___R__;
    blocks.push_back({3, 2});
  }
  r.start = point(false);
  r.goal = point(true);
  return r;
}

// The cube has come to rest: no roll, and no target or one that leads nowhere from here.
bool AtRest(HeadlessStage& run) {
  const Player& p = run.Cube();
  Connection* next = nullptr;
  return !p.Rolling() && (p.Target() < 0 || !Player::FindCase(p.m_Connection_Next, p.Target(), next));
}

constexpr double SECTOR_MIDDLE[7] = {0, 210, 270, 330, 30, 90, 150};

TEST(SwipeSolver, AgreesWithTheStageOnRandomBoards) {
  std::mt19937 rng(20261223);
  int solvedBoards = 0, swipesCompared = 0, stuckSeen = 0;
  for (int board = 0; board < 300; ++board) {
    SCOPED_TRACE(board);
    LevelRecord level = RandomBoard(rng);
    SwipeSolver solver;
    // Most boards get their goal on a visible face centre the cube can rest on, so that most
    // answers are paths to replay; the rest keep their random goal, reachable or not.
    ASSERT_TRUE(solver.Solve(level).has_value());
    if (board % 4 != 0) {
      std::vector<LevelPoint> goals;
      for (const Connection* c : solver.Places())
        for (int dir : {DIR_U, DIR_R, DIR_F})
          if (c->m_HexMap->m_BaseConnection[dir] == c && c != solver.Places().front())
            goals.push_back({c->m_HexMap->posX, c->m_HexMap->posY, std::string(1, DirLetter(dir))});
      if (!goals.empty()) level.goal = goals[rng() % goals.size()];
    }
    const auto answer = solver.Solve(level);
    ASSERT_TRUE(answer.has_value());

    // The minimal path, replayed letter by letter, solves the level unless a run sticks on its way
    // (a replay waits for that run to end); then the player's swipes must still get there.
    if (answer->solved && answer->swipes > 0) {
      ++solvedBoards;
      HeadlessStage replay;
      ASSERT_TRUE(replay.Play(level));
      replay.Stage().animateSolution(answer->path);
      replay.RunUntil([&] { return replay.Completed(); }, 200 * (answer->swipes + 1) * 10);
      replay.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS + 10);
      if (answer->stuckRuns == 0) {
        EXPECT_TRUE(replay.Completed()) << answer->path;
      }
    }

    // A walk of random swipes: after each one the cube rests where the solver says, the goal ends
    // the level exactly when the solver says so.
    HeadlessStage run;
    ASSERT_TRUE(run.Play(level));
    run.Frame();
    const Connection* at = SwipeSolver::FaceCentre(run.Stage().m_Grid, level.start);
    const Connection* goal = SwipeSolver::FaceCentre(run.Stage().m_Grid, level.goal);
    if (at == goal) continue;
    for (int step = 0; step < 12; ++step) {
      std::vector<int> choices;
      for (int k = 1; k <= 6; ++k) {
        const SwipeRun r = SwipeSolver::Run(at, k, goal);
        if (r.rolls > 0 && !r.endless) choices.push_back(k);
      }
      std::vector<int> shown = run.Host().ShownIndicators();
      std::array<int, 7> amount{};
      unsigned mask = 0;
      for (int k : shown) mask |= 1u << k;
      ASSERT_EQ(SwipeSolver::ShownIndicators(at, amount), mask);
      if (choices.empty()) break;
      const int k = choices[rng() % choices.size()];
      const SwipeRun expect = SwipeSolver::Run(at, k, goal);
      stuckSeen += expect.stuck;
      ++swipesCompared;
      run.Stage().Swipe(SECTOR_MIDDLE[k]);
      run.RunUntil([&] { return run.Completed() || !run.Stage().FrameLoopRunning() || AtRest(run); }, 2000);
      ASSERT_EQ(!run.Stage().FrameLoopRunning(), expect.reachedGoal) << "swipe " << k;
      ASSERT_EQ(run.Cube().m_Connection_Next, expect.end) << "swipe " << k;
      if (expect.reachedGoal) break;
      at = expect.end;
      run.Frame();
    }
  }
  // The boards must exercise both answers, not only one.
  EXPECT_GT(solvedBoards, 150);
  EXPECT_GT(swipesCompared, 1000);
  RecordProperty("stuck_runs_seen", stuckSeen);
}

}  // namespace
}  // namespace tirvo
