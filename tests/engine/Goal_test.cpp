// The goal marker: its variant and scale, and the goal test after every roll.
#include "engine/Goal.h"

#include <gtest/gtest.h>

#include "art/GoalMarkerArt.h"
#include "engine/HeadlessStage.h"
#include "PuzzleStageFixture.h"

namespace tirvo {
namespace {

// Builds small levels on a headless stage and checks the goal marker against the grid and the
// recorded host calls. The first test only builds a stage and compares the marker with the
// connection on the goal's face. The second plays a level: one frame runs the goal test on the
// start position, a swipe sets the cube rolling, and the frame loop stops once the goal is
// reached. The completion code is expected after the clock has moved on by the completion delay.
TEST(GoalMarker, StandsOnTheGoalPlaceScaledToTheBlockWidth) {
  struct Row {
    const char* plane;
    int blockW;
    int variant;
  };
  for (const Row& row : {Row{"F", 20, GOAL_VARIANT_F}, Row{"U", 24, GOAL_VARIANT_U}, Row{"R", 30, GOAL_VARIANT_R},
                         Row{"D", 26, 0}}) {
    SCOPED_TRACE(row.plane);
    HeadlessStage run(true);
    const LevelRecord level = testing::Level({{n_B____}}, {0, 0, "U"}, {0, 0, row.plane}, row.blockW);
    ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &level));
    const Goal& goal = *run.Stage().m_Goal;
    const Connection* place = run.Stage().m_Grid.At(0, 0)->m_BaseConnection[DirFromLetter(row.plane)];
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(goal.m_Connection, place);
    EXPECT_EQ(goal.Variant(), row.variant);
    // Full size belongs to block width 30, so width 20 gives 20 / 30, about 0.667, and width 24
    // gives 0.8.
    EXPECT_DOUBLE_EQ(goal.ani()->ScaleX(), row.blockW / 30.0);
    EXPECT_DOUBLE_EQ(goal.ani()->X(), place->m_CenterX);
    EXPECT_DOUBLE_EQ(goal.ani()->Y(), place->m_CenterY);
    EXPECT_EQ(goal.ani()->Parent(), run.Stage().m_Layer_BackGroundB.get());
    const auto shown = std::dynamic_pointer_cast<Bitmap>(goal.ani()->ChildAt(0))->GetPicture();
    // Face D has variant 0: the marker is still placed and scaled, but its picture has no visible
    // pixel.
    EXPECT_EQ(shown->BoundsOfVisible().Empty(), row.variant == 0);
  }
}

TEST(GoalTest, TheLevelEndsTheFirstTimeTheCubeRestsOnTheGoal) {
  struct Row {
    const char* what;
    LevelRecord level;
    int rolls;
  };
  const Row rows[] = {
      {"start on the goal", testing::ThreeCellsAlongB({0, 2, "U"}), 0},
      {"a run passing over the goal ends there", testing::ThreeCellsAlongB({1, 1, "U"}), 6},
      {"goal at the end of the run", testing::ThreeCellsAlongB({2, 0, "U"}), 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HeadlessStage run;
    ASSERT_TRUE(run.Play(row.level));
    run.Frame();
    // With the start on the goal, the single frame above must already have stopped the loop, so
    // that row gets no swipe and expects no step sound.
    if (row.rolls > 0) {
      EXPECT_TRUE(run.Stage().FrameLoopRunning());
      run.Stage().Swipe(testing::ANGLE_B);
      run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 300);
    }
    EXPECT_FALSE(run.Stage().FrameLoopRunning());
    EXPECT_EQ(run.Host().stepSounds, row.rolls);
    EXPECT_TRUE(run.Stage().m_Goal->Arrived());
    EXPECT_TRUE(run.Stage().m_Goal->ani()->IsPlaying());
    run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS);
    EXPECT_EQ(run.Host().completions, std::vector<std::string>{"codeLevelCompleted"});
  }
}

}  // namespace
}  // namespace tirvo
