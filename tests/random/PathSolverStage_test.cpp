// The solver's swipes, replayed on the real stage, bring the cube to the goal: from the start and
// from wherever a few random swipes left it (the eye button's case).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/HeadlessStage.h"
#include "platform/RandomSource.h"
#include "random/Generator.h"
#include "random/PathSolver.h"

namespace tirvo {
namespace {

constexpr int REPLAY_FRAME_CAP = 30 * 120;
// Screen angles of the indicators 1..6 (L, U, B, R, D, F).
constexpr double INDICATOR_ANGLE[7] = {0, 210, 270, 330, 30, 90, 150};

std::string Describe(const LevelRecord& r) {
  std::ostringstream s;
  for (const auto& row : r.map) {
    for (unsigned c : row) s << c << ' ';
    s << "| ";
  }
  s << "start " << r.start.x << "," << r.start.y << r.start.plane << " goal " << r.goal.x << "," << r.goal.y
    << r.goal.plane;
  return s.str();
}

bool Replay(HeadlessStage& stage, const std::string& letters) {
  stage.Stage().animateSolution(letters);
  stage.RunUntil([&] { return stage.Completed(); }, REPLAY_FRAME_CAP);
  return stage.Completed();
}

TEST(PathSolverOnStage, ShortestSolutionReplaysToTheGoal) {
  SeededRandomSource source(12);
  Generator generator(source);
  std::mt19937 rng(1);
  int eyeSearches = 0;
  for (int i = 0; i < 1500; ++i) {
    const GeneratedLevel level = generator.Generate();
    const std::string letters = minimisePath(level.record, level.solutions.at(*ShortestIndex(level.solutions)));
    {
      HeadlessStage stage;
      ASSERT_TRUE(stage.Play(level.record, PuzzleStage::MODE_RANDOM));
      // One letter short must not do: the replay has to be what reaches the goal.
      if (i % 10 == 0) {
        EXPECT_FALSE(Replay(stage, letters.substr(0, letters.size() - 1))) << Describe(level.record);
        continue;
      }
      EXPECT_TRUE(Replay(stage, letters)) << Describe(level.record) << " letters " << letters;
    }
    HeadlessStage stage;
    ASSERT_TRUE(stage.Play(level.record, PuzzleStage::MODE_RANDOM));
    const int swipes = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int s = 0; s < swipes && !stage.Completed(); ++s) {
      const std::vector<int> shown = stage.Host().ShownIndicators();
      if (shown.empty()) break;
      stage.Stage().Swipe(INDICATOR_ANGLE[shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng)]]);
      stage.RunUntilIdle(3000);
    }
    if (stage.Completed()) continue;
    const Player& cube = stage.Cube();
    const std::optional<std::string> eye =
        calculateShortestPath(level.record, cube.lolo, cube.m_Connection_Next->m_CenterX,
                              cube.m_Connection_Next->m_CenterY, static_cast<int>(stage.Host().ShownIndicators().size()));
    ++eyeSearches;
    ASSERT_TRUE(eye.has_value()) << Describe(level.record) << " lolo " << cube.lolo;
    EXPECT_TRUE(Replay(stage, *eye)) << Describe(level.record) << " lolo " << cube.lolo << " letters " << *eye;
  }
  EXPECT_GT(eyeSearches, 1000);
}

}  // namespace
}  // namespace tirvo
