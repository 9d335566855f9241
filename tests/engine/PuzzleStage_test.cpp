// The stage: staged build, runs and stop rules, touches, replays, completion calls and MAP.
#include "engine/PuzzleStage.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <random>

#include "engine/BuiltinLevels.h"
#include "engine/HeadlessStage.h"
#include "engine/LevelValidation.h"
#include "platform/Compositor.h"
#include "PuzzleStageFixture.h"

namespace tirvo {
namespace {

using testing::Level;

TEST(PuzzleStageCompletion, OneSwipeRollsTwelveTimesAndTheModeDecidesTheCall) {
  struct Row {
    int mode;
    const char* replay;  // nullptr: swiped by the player
    const char* call;    // nullptr: no completion call
  };
  const Row rows[] = {
      {PuzzleStage::MODE_EDITOR, nullptr, "editorLevelCompleted"},
      {PuzzleStage::MODE_SHARED, nullptr, "codeLevelCompleted"},
      {PuzzleStage::MODE_RANDOM, nullptr, "randomLevelCompleted(false)"},
      {PuzzleStage::MODE_RANDOM, "B", "randomLevelCompleted(true)"},
      {3, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + (row.replay ? " replay" : ""));
    HeadlessStage run;
    ASSERT_TRUE(run.Play(testing::ThreeCellsAlongB(), row.mode));
    if (row.replay) run.Stage().animateSolution(row.replay);
    run.Frame();
    if (!row.replay) run.Stage().Swipe(testing::ANGLE_B);
    RecordingHost& host = run.Host();
    run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 500);
    EXPECT_EQ(host.stepSounds, 12);
    EXPECT_EQ(host.startStopMoves, std::vector<bool>{true});  // never stopped on the way
    EXPECT_TRUE(host.completions.empty());
    run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS + 50);
    if (!row.call) {
      EXPECT_TRUE(host.completions.empty());
      continue;
    }
    ASSERT_EQ(host.completions, std::vector<std::string>{row.call});
    EXPECT_EQ(host.completionMs - host.lastStepMs, PuzzleStage::COMPLETION_DELAY_MS);
    // The cube goes; blocks and marker stay.
    EXPECT_EQ(run.Stage().m_Layer_BlockF->Parent(), nullptr);
    EXPECT_NE(run.Stage().m_Layer_BackGroundB->Parent(), nullptr);
  }
}

TEST(PuzzleStageCompletion, RandomModeHidesTheEyeButtonDuringARunUnlessReplaying) {
  HeadlessStage run;
  ASSERT_TRUE(run.Play(testing::TwoCellsAlongR(), PuzzleStage::MODE_RANDOM));
  run.Frame();
  run.Stage().Swipe(testing::ANGLE_R);
  run.RunUntilIdle();
  run.RunFrames(3);
  EXPECT_EQ(run.Host().eyeBtn, (std::vector<bool>{false, true}));
  EXPECT_EQ(run.Host().playBtnHides, 1);

  HeadlessStage replay;
  ASSERT_TRUE(replay.Play(testing::TwoCellsAlongR(), PuzzleStage::MODE_RANDOM));
  replay.Stage().animateSolution("RL");
  replay.RunFrames(200);
  EXPECT_EQ(replay.Host().startStopMoves, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(replay.Host().eyeBtn.empty());
}

TEST(PuzzleStageStopRules, TheCubeStopsAtABendAndShowsTheNewDirection) {
  // Arms R and U on the left cell: rolling L along the top reaches the inner corner.
  HeadlessStage run;
  ASSERT_TRUE(run.Play(Level({{n___RU_, n__L___}}, {1, 0, "U"}, {0, 0, "F"})));
  run.Frame();
  EXPECT_EQ(run.Host().ShownIndicators(), std::vector<int>{1});
  run.Stage().Swipe(testing::ANGLE_L);
  run.RunUntilIdle();
  Player& cube = run.Cube();
  const Connection* corner = cube.m_Connection_Next;
  EXPECT_EQ(corner->m_BaseDir, DIR_NONE);
  EXPECT_EQ(corner->m_PlaneDir, DIR_NONE);
  EXPECT_EQ(corner->m_HexMap, run.Stage().m_Grid.At(0, 0));
  // The same rotation would go on, up the U arm.
  EXPECT_NE(cube.GetNextConnection(cube.m_Connection_Next, Player::ROT_Z_P), nullptr);
  EXPECT_EQ(run.Host().ShownIndicators(), (std::vector<int>{2, 4}));
  EXPECT_EQ(run.Host().startStopMoves, (std::vector<bool>{true, false}));
}

struct TouchRow {
  const char* what;
  double pressDx, pressDy;  // from the cube, stage pixels
  double releaseDx, releaseDy;
  int indicator;  // 0: no move
};

TEST(PuzzleStageTouch, SwipesAndTapsInAnLRCorridor) {
  const TouchRow rows[] = {
      {"swipe down goes to the next open sector, L", 60, 40, 60, 90, 1},
      {"swipe up has no open sector left", 60, 90, 60, 40, 0},
      {"swipe toward R", -80, 0, -20, 35, 4},
      {"tap below-right means toward it", 40, 20, 42, 21, 4},
      {"tap above-left", -40, -25, -40, -25, 1},
      {"release on the cube after a long drag", -150, 0, 6, -7, 0},
      {"release just outside the dead zone", -150, 0, 10, 0, 4},
  };
  for (const TouchRow& row : rows) {
    SCOPED_TRACE(row.what);
    HeadlessStage run;
    ASSERT_TRUE(run.Play(testing::CorridorLR()));
    run.Frame();
    ASSERT_EQ(run.Host().ShownIndicators(), (std::vector<int>{1, 4}));
    const Point cube = run.Stage().CubeStagePosition();
    const double top = STAGE_TOP;
    run.Press(cube.x + row.pressDx, cube.y + top + row.pressDy);
    run.Release(cube.x + row.releaseDx, cube.y + top + row.releaseDy);
    EXPECT_EQ(run.Stage().currentButton, row.indicator);
    const int expected = row.indicator ? run.Stage().btnAmount[row.indicator] : -1;
    EXPECT_EQ(run.Cube().Target(), expected);
    if (row.indicator) {
      run.RunUntilIdle();
      const Connection* rest = run.Cube().m_Connection_Next;
      EXPECT_EQ(rest->m_HexMap, run.Stage().m_Grid.At(row.indicator == 1 ? 0 : 2, 0));
    }
  }
}

// A press on the play area holds the pointer: the release counts where it really is, even above
// the stage or past the window's edge; a press outside the play area holds nothing.
TEST(PuzzleStageTouch, APressOnThePlayAreaHoldsThePointerUntilItsRelease) {
  struct Row {
    const char* what;
    double pressX, pressY;  // view coordinates, relative to the cube's view position
    double releaseX, releaseY;
    int indicator;
  };
  const Row rows[] = {
      {"released far past the right edge, 30 degrees down", -20, -10, 600, 350, 4},
      {"released above the window, straight up-left", 20, 10, -400, -600, 1},
      {"pressed in the top band, released past the edge", 0, -1000, 600, 350, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HeadlessStage run;
    ASSERT_TRUE(run.Play(testing::CorridorLR()));
    run.Frame();
    const Point cube = run.Stage().CubeStagePosition();
    const double top = STAGE_TOP;
    const double pressY = row.pressY < -500 ? 10 : cube.y + top + row.pressY;
    run.Press(cube.x + row.pressX, pressY);
    run.Release(cube.x + row.releaseX, cube.y + top + row.releaseY);
    EXPECT_EQ(run.Stage().currentButton, row.indicator);
  }
}

TEST(PuzzleStageTouch, TouchesDuringAReplayAreIgnored) {
  HeadlessStage run;
  ASSERT_TRUE(run.Play(testing::CorridorLR()));
  run.Stage().animateSolution("Z");
  run.Frame();
  const Point cube = run.Stage().CubeStagePosition();
  run.Press(cube.x - 80, cube.y + 50);
  run.Release(cube.x, cube.y + 50 + 40);
  run.Stage().Swipe(testing::ANGLE_R);
  EXPECT_EQ(run.Stage().currentButton, 0);
  EXPECT_EQ(run.Cube().Target(), -1);
}

TEST(PuzzleStageReplay, ALetterWhoseDirectionNeverShowedStallsTheReplay) {
  HeadlessStage run;
  ASSERT_TRUE(run.Play(testing::CorridorLR()));
  run.Stage().animateSolution("UR");
  run.RunFrames(100);
  EXPECT_EQ(run.Stage().animateStep, 0);
  EXPECT_FALSE(run.Cube().commandable);
  EXPECT_EQ(run.Host().stepSounds, 0);
  EXPECT_EQ(run.Cube().m_Connection_Next, run.Stage().m_Grid.At(1, 0)->m_BaseConnection[DIR_U]);
}

TEST(PuzzleStageReplay, EachLetterIsOneRun) {
  HeadlessStage run;
  ASSERT_TRUE(run.Play(testing::CorridorLR()));
  run.Stage().animateSolution("RLL");
  run.RunFrames(400);
  EXPECT_EQ(run.Stage().animateStep, 2);  // the last L leads nowhere: the replay rests
  // R to the end of the bar (six rolls), back across (twelve), then L finds nothing more.
  EXPECT_EQ(run.Host().stepSounds, 18);
  EXPECT_EQ(run.Cube().m_Connection_Next, run.Stage().m_Grid.At(0, 0)->m_BaseConnection[DIR_U]);
}

// A guarded replay that can go no further ends by itself, once, and the cube is the player's again;
// one that keeps moving is never cut short.
TEST(PuzzleStageReplay, AGuardedReplayThatStallsEndsAndHandsTheCubeBack) {
  struct Row {
    LevelRecord level;
    const char* path;
    int rolls;  // before the stall, or to the goal
    bool stalls;
  };
  const Row rows[] = {
      {testing::CorridorLR(), "UR", 0, true},    // U never showed: nothing moves
      {testing::CorridorLR(), "R", 6, true},     // the path ends off the goal
      {testing::CorridorLR(), "RLL", 18, true},  // the last L leads nowhere
      {testing::ThreeCellsAlongB(), "B", 12, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    HeadlessStage run;
    ASSERT_TRUE(run.Play(row.level));
    int stalls = 0;
    int64_t stalledAtFrame = -1;
    run.Stage().animateSolution(row.path, [&] {
      ++stalls;
      stalledAtFrame = run.Clock().FrameCount();
    });
    const int64_t startFrame = run.Clock().FrameCount();
    run.RunFrames(300);
    EXPECT_EQ(stalls, row.stalls ? 1 : 0);
    EXPECT_EQ(run.Host().stepSounds, row.rolls);
    if (!row.stalls) {
      run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS);
      EXPECT_EQ(run.Host().completions.size(), 1u);
      continue;
    }
    // A letter that moves nothing is given up after the stall's frames, no sooner.
    if (row.rolls == 0) {
      EXPECT_EQ(stalledAtFrame - startFrame, PuzzleStage::REPLAY_STALL_FRAMES);
    }
    EXPECT_FALSE(run.Stage().animated);
    EXPECT_TRUE(run.Cube().commandable);
    EXPECT_EQ(run.Cube().Target(), -1);
    // Swipes count again.
    for (double angle : {testing::ANGLE_R, testing::ANGLE_L}) {
      run.Stage().Swipe(angle);
      run.RunUntilIdle();
    }
    EXPECT_GT(run.Host().stepSounds, row.rolls);
  }
}

// levelClear at any point of a build, over a level on show: that build puts nothing back on
// screen, calls nothing and makes no snapshot later, and the next build is whole.
TEST(PuzzleStageBuild, LevelClearCancelsABuildInProgress) {
  for (int clearAtMs : {100, 700, 1200}) {
    SCOPED_TRACE(clearAtMs);
    HeadlessStage run(true);
    PuzzleStage& stage = run.Stage();
    const LevelRecord shown = testing::CorridorLR(), next = testing::TwoCellsAlongR();
    ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &shown));
    stage.makeLevel(PuzzleStage::MODE_CAMPAIGN, nullptr, 0);
    run.Clock().AdvanceBy(clearAtMs);
    stage.levelClear();
    const size_t creatorNames = run.Host().creatorNames.size();
    EXPECT_FALSE(stage.BuildRunning());
    run.Clock().AdvanceBy(3 * HeadlessStage::BUILD_MS);
    EXPECT_EQ(stage.View()->NumChildren(), 0);
    EXPECT_EQ(stage.sprGL2->NumChildren(), 0);
    EXPECT_FALSE(stage.Built());
    EXPECT_EQ(run.Host().creatorNames.size(), creatorNames);
    stage.showButtons();
    run.RunFrames(3);
    EXPECT_TRUE(run.Host().ShownIndicators().empty());
    stage.Finish();

    ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &next));
    EXPECT_EQ(stage.View()->NumChildren(), 1);
    EXPECT_EQ(stage.sprGL2->NumChildren(), 1);
  }
}

TEST(PuzzleStageBuild, TheLevelIsBuiltOnTheSecondTickAndTheOverlayHiddenOnTheThird) {
  HeadlessStage run(true);
  const LevelRecord level = testing::CorridorLR();
  PuzzleStage& stage = run.Stage();
  stage.makeLevel(PuzzleStage::MODE_SHARED, &level, 0);
  run.Clock().AdvanceBy(PuzzleStage::BUILD_TICK_MS);
  EXPECT_FALSE(stage.Built());
  run.Clock().AdvanceBy(PuzzleStage::BUILD_TICK_MS);
  ASSERT_TRUE(stage.Built());
  ASSERT_NE(stage.m_Layer_Root->Parent(), nullptr);
  const std::vector<ContainerPtr> order = {stage.sprGL2,         stage.m_Layer_BlockB, stage.m_Layer_BackGroundB,
                                           stage.m_Layer_BlockC, stage.m_Layer_BackGroundF, stage.m_Layer_BlockF,
                                           stage.sprGL3};
  ASSERT_EQ(stage.m_Layer_Game->NumChildren(), static_cast<int>(order.size()));
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(stage.m_Layer_Game->ChildAt(static_cast<int>(i)), order[i]);
  EXPECT_EQ(stage.m_Layer_Game->ScaleX(), 0.5);
  EXPECT_EQ(stage.m_Layer_Game->X(), level.properties.x);

  stage.sprGL3->SetVisible(true);
  run.Clock().AdvanceBy(PuzzleStage::BUILD_TICK_MS);
  EXPECT_FALSE(stage.sprGL3->Visible());
  EXPECT_FALSE(stage.BuildRunning());

  // The overlay is a snapshot of both block pictures, cut to the blocks and placed where they lay;
  // the backdrop is the same, blurred, with room for the blur.
  ASSERT_EQ(stage.sprGL3->NumChildren(), 1);
  const auto sharp = std::dynamic_pointer_cast<Bitmap>(stage.sprGL3->ChildAt(0));
  const auto overlay = sharp->GetPicture();
  EXPECT_EQ(overlay->BoundsOfVisible(), (IntRect{0, 0, overlay->Width(), overlay->Height()}));
  EXPECT_LT(overlay->Width(), PuzzleStage::SNAPSHOT_SIZE);
  const HexBlock* middle = stage.m_Grid.At(1, 0);
  // The top face of the middle block, just above its centre.
  const int px = middle->m_CenterX, py = middle->m_CenterY - stage.m_Grid.Geometry().BLOCK_W / 2;
  const int ox = static_cast<int>(sharp->X()), oy = static_cast<int>(sharp->Y());
  EXPECT_NE(overlay->Pixel(px - ox, py - oy), 0u);
  EXPECT_EQ(overlay->Pixel(px - ox, py - oy), stage.m_Picture_BackGroundB->Pixel(px, py));
  const auto blurred = std::dynamic_pointer_cast<Bitmap>(stage.sprGL2->ChildAt(0));
  const int spread = static_cast<int>(std::ceil(PuzzleStage::BACKDROP_BLUR)) * PuzzleStage::BACKDROP_BLUR_QUALITY + 1;
  EXPECT_EQ(blurred->X(), sharp->X() - spread);
  EXPECT_EQ(blurred->GetPicture()->Width(), overlay->Width() + 2 * spread);
}

TEST(PuzzleStageBuild, MapKeepsBuiltinsFirstAndAppendsEveryHandedInRecord) {
  HeadlessStage run;
  PuzzleStage& stage = run.Stage();
  const size_t builtins = BuiltinLevels().size();
  ASSERT_EQ(stage.MAP.size(), builtins);
  LevelRecord first = testing::CorridorLR();
  LevelRecord second = testing::TwoCellsAlongR();
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_RANDOM, &first));
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_RANDOM, &second));
  ASSERT_EQ(stage.MAP.size(), builtins + 2);
  EXPECT_EQ(stage.s_MapIter, static_cast<int>(builtins) + 1);
  EXPECT_EQ(stage.MAP[builtins], first);
  EXPECT_EQ(stage.CurrentRecord(), second);
  // The stage plays its own copy: changing the caller's record changes nothing shown.
  second.properties.x = 999;
  EXPECT_NE(stage.CurrentRecord().properties.x, 999);

  ASSERT_TRUE(run.Build(PuzzleStage::MODE_CAMPAIGN, nullptr, 0));
  EXPECT_EQ(stage.MAP.size(), builtins + 2);
  EXPECT_EQ(stage.s_MapIter, 0);
}

TEST(PuzzleStageBuild, OnlyCampaignLevelsWriteTheCreatorName) {
  HeadlessStage run;
  LevelRecord code = testing::CorridorLR();
  code.creator = "someone";
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &code));
  EXPECT_TRUE(run.Host().creatorNames.empty());
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_CAMPAIGN, nullptr, 0));
  EXPECT_EQ(run.Host().creatorNames, std::vector<std::optional<std::string>>{BuiltinLevels()[0].creator});
  EXPECT_TRUE(run.Stage().fromMyList);
}

TEST(PuzzleStageBuild, ALevelStartedDuringABuildReplacesIt) {
  HeadlessStage run;
  const LevelRecord a = testing::CorridorLR(), b = testing::TwoCellsAlongR();
  run.Stage().makeLevel(PuzzleStage::MODE_SHARED, &a, 0);
  run.Clock().AdvanceBy(700);
  ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &b));
  EXPECT_EQ(run.Stage().m_Grid.Columns(), 2);
  EXPECT_EQ(run.Stage().View()->NumChildren(), 1);
}

TEST(PuzzleStageBuild, AnUnplayableRecordBuildsWithoutACubePlace) {
  // Start and goal on open faces: nothing to stand on, nothing completes, nothing breaks.
  HeadlessStage run;
  ASSERT_TRUE(run.Play(Level({{n___R__, n__L___}}, {0, 0, "R"}, {1, 0, "L"})));
  run.RunFrames(30);
  run.Stage().Swipe(testing::ANGLE_R);
  run.RunFrames(30);
  EXPECT_TRUE(run.Host().completions.empty());
  EXPECT_TRUE(run.Host().ShownIndicators().empty());
}

}  // namespace
}  // namespace tirvo

namespace tirvo {
namespace {

TEST(PuzzleStageDemo, TheDemoLevelIsSolvedByItsReplayAndSitsCentred) {
  EXPECT_EQ(RefusalReason(DemoLevel()), std::nullopt);
  HeadlessStage run(true);
  ASSERT_TRUE(run.Play(DemoLevel()));
  run.Stage().animateSolution("RFURB");
  run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 3000);
  run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS);
  EXPECT_EQ(run.Host().completions, std::vector<std::string>{"codeLevelCompleted"});
  EXPECT_EQ(run.Host().startStopMoves.size(), 9u);  // five runs, the last ended by the goal

  // Centred in the 320-wide view, in the part of it below the stage's top.
  const PuzzleStage& stage = run.Stage();
  const IntRect b = stage.m_Picture_BackGroundB->BoundsOfVisible();
  const LevelProperties& p = DemoLevel().properties;
  const double cx = (b.x + b.width / 2.0) * p.scale + p.x;
  const double cy = (b.y + b.height / 2.0) * p.scale + p.y;
  EXPECT_NEAR(cx, 160, 4);
  EXPECT_NEAR(cy, (APP_VIEW_H - STAGE_TOP) / 2.0, 4);
}

}  // namespace
}  // namespace tirvo

namespace tirvo {
namespace {

TEST(PuzzleStageRobustness, AnyRecordAndAnySwipesPlayWithoutHarm) {
  // Unchecked records (open faces, cross blocks and empty cells under start or goal, ragged
  // sizes): the stage must build and play them, completing only with the cube on the goal.
  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* planes[] = {"F", "B", "L", "R", "U", "D", "X"};
  HeadlessStage run;
  int moved = 0;
  for (int i = 0; i < 150; ++i) {
    const int rows = 1 + pick(4), cols = 1 + pick(4);
    std::vector<std::vector<unsigned>> map(rows, std::vector<unsigned>(cols));
    for (auto& row : map)
      for (unsigned& c : row) c = static_cast<unsigned>(pick(4) == 0 ? 64 + pick(6) : pick(64));
    const LevelRecord level = Level(map, {pick(cols + 1), pick(rows), planes[pick(7)]},
                                    {pick(cols), pick(rows + 1), planes[pick(7)]}, 20 + 2 * pick(6));
    ASSERT_TRUE(run.Play(level));
    for (int s = 0; s < 6 && run.Stage().FrameLoopRunning(); ++s) {
      run.Stage().Swipe(pick(360));
      run.RunUntilIdle(400);
    }
    run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS);
    if (!run.Host().completions.empty()) {
      EXPECT_EQ(run.Cube().m_Connection_Next, run.Stage().m_Goal->m_Connection);
      EXPECT_NE(run.Cube().m_Connection_Next, nullptr);
    }
    moved += run.Host().stepSounds > 0;
    run.Host().stepSounds = 0;
    run.Host().completions.clear();
    run.Stage().Finish();
  }
  EXPECT_GT(moved, 10);  // the swipes did reach the cube
}

}  // namespace
}  // namespace tirvo

namespace tirvo {
namespace {

// One stage's part in a two-stage run: its level, one swipe, and every frame it composes.
struct StageScript {
  LevelRecord level;
  double swipe;
};

Picture ComposeView(PuzzleStage& stage) {
  Picture frame(PuzzleStage::VIEW_W, PuzzleStage::VIEW_H);
  Compositor::DrawInto(frame, *stage.View(), Matrix{});
  return frame;
}

bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (!std::equal(a.Data() + y * a.StridePixels(), a.Data() + y * a.StridePixels() + a.Width(),
                    b.Data() + y * b.StridePixels()))
      return false;
  return true;
}

// Six rolls: across the first cell's border, with both copies of the cube drawn.
constexpr int SCRIPT_FRAMES = 65;

std::vector<Picture> PlayAlone(const StageScript& script) {
  HeadlessStage run(true);
  EXPECT_TRUE(run.Play(script.level));
  std::vector<Picture> frames;
  for (int f = 0; f < SCRIPT_FRAMES; ++f) {
    run.Frame();
    // The first frame shows the open directions; the swipe needs them.
    if (f == 0) run.Stage().Swipe(script.swipe);
    frames.push_back(ComposeView(run.Stage()));
  }
  return frames;
}

TEST(PuzzleStageTwoStages, StagesOfDifferentBlockWidthsPlayAsIfEachWereAlone) {
  // The wide level is built first, so the narrow one's build would be the last word on anything
  // the two shared.
  const StageScript scripts[2] = {
      {Level({{n___R__, n__L___}}, {0, 0, "U"}, {1, 0, "F"}, 30), testing::ANGLE_R},
      {testing::ThreeCellsAlongB(), testing::ANGLE_B},
  };
  const std::vector<Picture> alone[2] = {PlayAlone(scripts[0]), PlayAlone(scripts[1])};

  HeadlessStage runs[2] = {HeadlessStage(true), HeadlessStage(true)};
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(runs[i].Play(scripts[i].level));
  for (int f = 0; f < SCRIPT_FRAMES; ++f)
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("stage " + std::to_string(i) + ", frame " + std::to_string(f));
      runs[i].Frame();
      if (f == 0) runs[i].Stage().Swipe(scripts[i].swipe);
      ASSERT_TRUE(SamePixels(ComposeView(runs[i].Stage()), alone[i][static_cast<size_t>(f)]));
    }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(runs[i].Host().stepSounds, 6) << "stage " << i;
}

}  // namespace
}  // namespace tirvo

namespace tirvo {
namespace {

// Paused mid-roll, before the loop starts, or with the completion due: nothing moves, no press is
// heard and no completion comes until the stage resumes, and then all goes on as it would have.
TEST(PuzzleStagePause, APausedStageHoldsItsRollItsLoopAndItsCompletion) {
  enum class When { MidRoll, BeforeTheLoop, CompletionDue };
  for (When when : {When::MidRoll, When::BeforeTheLoop, When::CompletionDue}) {
    SCOPED_TRACE(static_cast<int>(when));
    HeadlessStage run;
    RecordingHost& host = run.Host();
    const LevelRecord level = testing::ThreeCellsAlongB();
    if (when == When::BeforeTheLoop) {
      ASSERT_TRUE(run.Build(PuzzleStage::MODE_SHARED, &level));
      run.Stage().Pause(true);
      run.Stage().showButtons();
    } else {
      ASSERT_TRUE(run.Play(level));
      run.Frame();
      run.Stage().Swipe(testing::ANGLE_B);
      if (when == When::MidRoll) run.RunFrames(5);
      else run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 500);
      run.Stage().Pause(true);
    }
    const int steps = host.stepSounds;
    const Point held = run.Stage().CubeStagePosition();
    run.Press(10, 200);
    run.Release(300, 200);
    run.RunFrames(90);
    EXPECT_FALSE(run.Stage().FrameLoopRunning());
    EXPECT_EQ(host.stepSounds, steps);
    EXPECT_EQ(run.Stage().CubeStagePosition().x, held.x);
    EXPECT_EQ(run.Stage().CubeStagePosition().y, held.y);
    EXPECT_TRUE(host.completions.empty());

    run.Stage().Pause(false);
    if (when == When::BeforeTheLoop) {
      EXPECT_TRUE(run.Stage().FrameLoopRunning());
      run.Frame();
      run.Stage().Swipe(testing::ANGLE_B);
    }
    run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 500);
    run.Clock().AdvanceBy(PuzzleStage::COMPLETION_DELAY_MS + 50);
    EXPECT_EQ(host.stepSounds, 12) << "the run was cut short or rolled twice";
    EXPECT_EQ(host.completions, std::vector<std::string>{"codeLevelCompleted"});
  }
}

}  // namespace
}  // namespace tirvo
