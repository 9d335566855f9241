// The level intro: its steps at their times, and Stop at any point ending all that remains.
#include "shell/LevelIntro.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/HeadlessStage.h"

namespace tirvo {
namespace {

// The clip starts at 320 in these tests and has to end exactly here, so its settling is a move
// upward.
constexpr double TOP_Y = 43;

class Intro : public ::testing::Test {
 protected:
  Intro() {
    clip->SetY(320);
    backdrop->SetAlpha(0);
    h.Stage().makeLevel(0, nullptr, 0);
  }

  // Exactly one of clip and backdrop is handed over and the other stays null, which is how a test
  // picks the variant. The two callbacks only count, so a step that runs twice shows up as well as
  // one that is missing.
  void Start(bool withClip) {
    LevelIntro::Steps steps;
    if (withClip) {
      steps.clip = clip;
      steps.topY = TOP_Y;
    } else {
      steps.backdrop = backdrop;
    }
    steps.settling = [this] { ++settled; };
    steps.shown = [this] { ++shown; };
    intro.Start(h.Stage(), std::move(steps));
  }
  // Takes a time on the clock and not a duration, so a test that runs several intros must add its
  // own starting time.
  void AdvanceTo(int64_t ms) { h.Clock().AdvanceTo(ms); }
  double StageAlpha() { return h.Stage().View()->Alpha(); }

  // Must stay declared before the intro, which is constructed with this stage's clock.
  HeadlessStage h;
  LevelIntro intro{h.Clock()};
  ClipPtr clip = std::make_shared<Clip>(LevelIntro::CLIP_FRAMES);
  ContainerPtr backdrop = std::make_shared<Container>();
  int settled = 0;
  int shown = 0;
};

TEST_F(Intro, ClipRunsThreeSecondsThenTheStageFadesInAsTheClipSettlesThenPlay) {
  Start(true);
  EXPECT_EQ(StageAlpha(), 0);
  AdvanceTo(1500);
  EXPECT_GT(clip->CurrentFrame(), 1);
  EXPECT_LT(clip->CurrentFrame(), LevelIntro::CLIP_FRAMES);
  AdvanceTo(2990);
  EXPECT_EQ(settled, 0);
  AdvanceTo(3000);
  EXPECT_EQ(clip->CurrentFrame(), LevelIntro::CLIP_FRAMES);
  EXPECT_EQ(settled, 1);
  AdvanceTo(3490);  // the fade waits half a second, the clip settles at once
  EXPECT_EQ(StageAlpha(), 0);
  EXPECT_LT(clip->Y(), 320);
  EXPECT_LT(clip->ScaleX(), 1);
  // The wait ends at 3500 and the fade takes the next 500 ms, so play begins at 4000, one second
  // after settling was reported. 3990 is the last check before that boundary.
  AdvanceTo(3990);
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(h.Stage().FrameLoopRunning());
  AdvanceTo(4000);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(h.Stage().FrameLoopRunning());
  EXPECT_EQ(StageAlpha(), 1);
  EXPECT_EQ(clip->Y(), TOP_Y);
  EXPECT_DOUBLE_EQ(clip->ScaleX(), LevelIntro::SETTLED_SCALE);
  EXPECT_DOUBLE_EQ(clip->ScaleY(), LevelIntro::SETTLED_SCALE);
  EXPECT_EQ(intro.CurrentStep(), LevelIntro::Step::Done);
}

TEST_F(Intro, BackdropInPlaceOfTheClipFadesInOverOneSecond) {
  Start(false);
  AdvanceTo(990);
  EXPECT_LT(backdrop->Alpha(), 1);
  EXPECT_EQ(settled, 0);
  AdvanceTo(1000);
  EXPECT_EQ(backdrop->Alpha(), 1);
  EXPECT_EQ(settled, 1);
  AdvanceTo(1990);
  EXPECT_EQ(shown, 0);
  AdvanceTo(2000);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(h.Stage().FrameLoopRunning());
}

// Stopped at each of its steps, nothing of the intro runs afterwards: no callback, no fade, no
// settling of the clip and no play.
TEST_F(Intro, StoppedAtAnyStepNoneOfItsRemainingStepsRuns) {
  struct Case {
    int64_t stopMs;
    bool withClip;
  };
  const Case cases[] = {{0, true},    {1500, true},  {3000, true}, {3250, true}, {3700, true},
                        {0, false},   {500, false},  {1000, false}, {1600, false}};
  // Clock time at which the current case starts, since one clock serves them all. The first case
  // ends at 0 + 6000; the second starts there, is stopped at 7500 and ends at 13500.
  int64_t t = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopped at " << c.stopMs << (c.withClip ? " ms, clip" : " ms, backdrop"));
    // The cases share one fixture, so everything a former run moved, faded or counted goes back to
    // its start before the next one.
    h.Stage().Finish();
    clip->GotoAndStop(1);
    clip->SetY(320);
    clip->SetScale(1);
    backdrop->SetAlpha(0);
    settled = shown = 0;
    Start(c.withClip);
    AdvanceTo(t + c.stopMs);
    intro.Stop();
    EXPECT_FALSE(intro.Running());
    // Settling may rightly have been reported before the stop (a clip stopped at 3250 has a count
    // of 1), so the count is compared with its value at the stop. Each stop comes before play
    // would begin, so shown must be 0.
    const int settledAtStop = settled;
    const int frame = clip->CurrentFrame();
    const double alpha = StageAlpha(), clipY = clip->Y(), scale = clip->ScaleX(), backdropAlpha = backdrop->Alpha();
    // The further 6000 ms outlast the whole four-second intro, so a step left scheduled would have
    // run by the checks below.
    AdvanceTo(t += c.stopMs + 6000);
    EXPECT_EQ(settled, settledAtStop);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(h.Stage().FrameLoopRunning());
    EXPECT_EQ(StageAlpha(), alpha);
    EXPECT_EQ(clip->CurrentFrame(), frame);
    EXPECT_EQ(clip->Y(), clipY);
    EXPECT_EQ(clip->ScaleX(), scale);
    EXPECT_EQ(backdrop->Alpha(), backdropAlpha);
  }
}

TEST_F(Intro, StartingAgainReplacesTheIntroUnderWay) {
  Start(true);
  AdvanceTo(3200);
  // Counts the shown callback of the second intro; the fixture's own counter belongs to the one
  // being replaced and must stay at 0.
  int firstShown = 0;
  LevelIntro::Steps again;
  again.backdrop = backdrop;
  again.shown = [&] { ++firstShown; };
  intro.Start(h.Stage(), std::move(again));
  EXPECT_EQ(StageAlpha(), 0);
  AdvanceTo(3200 + 2000);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(firstShown, 1);
}

}  // namespace
}  // namespace tirvo
