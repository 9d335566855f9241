// Runtime: frame events, timers, clips and tweens on the virtual clock.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Clip.h"
#include "platform/Container.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace tirvo {
namespace {

// Drives a runtime by hand along a virtual millisecond clock and checks what runs, when and in
// what order. One advance passes through the due moments on its way, running display frames at 30
// a second, timers and tweens, and a callback sees the time at which it was due. The clock ignores
// a call that lies behind it or comes from inside a callback. Clips on the stage move with display
// frames, tweens move with time, and deferred work waits for the end of the running step.
TEST(Runtime, ThirtyFramesInEveryVirtualSecondWhateverTheSteps) {
  // Some steps, such as 7 and 34, do not divide 2000, so the loop cuts the last one short to land
  // exactly on the end. A step of 1000 must still run all 30 frames inside it.
  for (int64_t step : {1, 7, 16, 33, 34, 250, 1000}) {
    Runtime rt;
    int frames = 0;
    rt.OnFrame([&] { ++frames; });
    while (rt.NowMs() < 2000) rt.AdvanceTo(std::min<int64_t>(2000, rt.NowMs() + step));
    EXPECT_EQ(frames, 60) << "step " << step;
  }
  Runtime rt;
  rt.AdvanceTo(999);
  // Frame n is due at n * 1000 / 30, rounded up to a whole millisecond: frame 29 at 967 and frame
  // 30 at 1000.
  EXPECT_EQ(rt.FrameCount(), 29);
  rt.AdvanceTo(1000);
  EXPECT_EQ(rt.FrameCount(), 30);
  rt.AdvanceTo(500);  // time never goes back
  EXPECT_EQ(rt.NowMs(), 1000);
}

// "f34": what ran, and when. Appended, not `"f" + std::to_string(ms)`, which GCC 12 at -O3 takes
// for an overlapping copy (a false -Wrestrict).
std::string Mark(char what, int64_t ms) {
  std::string out(1, what);
  out += std::to_string(ms);
  return out;
}

TEST(Runtime, TimersFireInTimeOrderWithFramesBetween) {
  Runtime rt;
  std::vector<std::string> log;
  rt.OnFrame([&] { log.push_back(Mark('f', rt.NowMs())); });
  rt.Every(50, [&] { log.push_back(Mark('e', rt.NowMs())); });
  rt.After(40, [&] { log.push_back(Mark('a', rt.NowMs())); });
  rt.After(40, [&] { log.push_back(Mark('b', rt.NowMs())); });
  rt.AdvanceTo(110);
  // Frames due at 33.3 and 66.7 run at 34 and 67. Timers due together run in the order they were
  // made, and at 100 the frame comes before the timer.
  const std::vector<std::string> want = {"f34", "a40", "b40", "e50", "f67", "f100", "e100"};
  EXPECT_EQ(log, want);
}

TEST(Runtime, StoppingATimerInsideACallbackTakesEffectAtOnce) {
  Runtime rt;
  int ticks = 0, other = 0;
  TimerId second = 0;
  // The callback holds both ids by reference, because neither is known yet when it is created. It
  // first runs inside AdvanceTo, when both are set.
  TimerId self = rt.Every(500, [&] {
    if (++ticks == 3) rt.StopTimer(self);
    rt.StopTimer(second);  // due at the same instant, later in order
  });
  second = rt.Every(500, [&] { ++other; });
  rt.AdvanceTo(10'000);
  EXPECT_EQ(ticks, 3);
  // Both timers are due at 500. The first runs first and stops the second, which must then be
  // skipped although its time has already come.
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(rt.TimerRunning(self));

  int once = 0;
  const TimerId shot = rt.After(100, [&] { ++once; });
  EXPECT_TRUE(rt.TimerRunning(shot));
  rt.AdvanceBy(1000);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(rt.TimerRunning(shot));
}

TEST(Runtime, PlayingClipsOnTheStageAdvanceOneFramePerDisplayFrame) {
  Runtime rt;
  auto clip = std::make_shared<Clip>(5);
  auto parked = std::make_shared<Clip>(5);  // not on the stage
  auto holder = std::make_shared<Container>();
  holder->AddChild(clip);
  rt.GetStage().AddChild(holder);
  std::vector<int> seen;
  clip->SetFrameScript([&](Clip&, int f) { seen.push_back(f); });
  int reached = 0;
  const ListenerId stopAt4 = clip->OnFrameReached(4, [&] {
    ++reached;
    clip->Stop();
  });
  clip->Play();
  parked->Play();
  rt.AdvanceTo(1000);
  // The script also runs for frame 1, where the clip starts. Stopping from the listener on frame 4
  // holds the clip there for the rest of the second.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(parked->CurrentFrame(), 1);

  // If frame 4 were entered afresh, its listener would stop the clip again and frame 5 would not
  // be reached.
  clip->GotoAndPlay(4);  // already there: nothing runs again
  // Each 34 ms advance here holds exactly one frame: frame 31 at 1034, then frame 32 at 1067.
  rt.AdvanceBy(34);
  EXPECT_EQ(clip->CurrentFrame(), 5);
  rt.AdvanceBy(34);
  EXPECT_EQ(clip->CurrentFrame(), 1) << "loops";
  // With the listener still in place the clip would stop at 4 and not show what happens at its
  // last frame without looping.
  clip->OffFrameReached(stopAt4);
  clip->SetLoop(false);
  rt.AdvanceBy(1000);
  EXPECT_EQ(clip->CurrentFrame(), 5);
  EXPECT_FALSE(clip->IsPlaying());
  // A frame past the end is clamped to the last one.
  clip->GotoAndStop(99);
  EXPECT_EQ(clip->CurrentFrame(), 5);
}

// What the window loop may sleep until: nothing, a timer, a delayed tween, a playing clip.
TEST(Runtime, NextDueIsTheEarliestThingWaitingForTheClock) {
  Runtime rt;
  constexpr int64_t NEVER = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(rt.NextDueMs(), NEVER);
  rt.AdvanceTo(100);
  const TimerId timer = rt.After(400, [] {});
  EXPECT_EQ(rt.NextDueMs(), 500);
  double value = 0;
  TweenOptions later;
  // Delays are in seconds: 0.25 s from 100 makes the tween due at 350, ahead of the timer at 500.
  later.delay = 0.25;
  rt.Tween(value, 1, 0.5, later);
  EXPECT_EQ(rt.NextDueMs(), 350);
  rt.AdvanceTo(360);
  EXPECT_EQ(rt.NextDueMs(), 360) << "a running tween moves on every step";
  // The tween runs from 350 to 850 and the timer fires at 500, so both are over by now.
  rt.AdvanceTo(900);
  EXPECT_EQ(rt.NextDueMs(), NEVER) << "the timer fired and the tween ended";

  auto clip = std::make_shared<Clip>(5);
  rt.GetStage().AddChild(clip);
  clip->Play();
  // Frame 27 fell exactly on 900 and the next is due at 933.3, rounded up. Frames count as
  // something to wait for only while a clip on the stage plays or a frame listener exists.
  EXPECT_EQ(rt.NextDueMs(), 934) << "frame 28 of the 30 Hz clock";
  clip->Stop();
  EXPECT_EQ(rt.NextDueMs(), NEVER);
  const ListenerId frames = rt.OnFrame([] {});
  EXPECT_EQ(rt.NextDueMs(), 934);
  rt.OffFrame(frames);
  rt.StopTimer(timer);
  EXPECT_EQ(rt.NextDueMs(), NEVER);
}

TEST(Ease, StandardCurvesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    double mid;
  };
  // The exponential curve is 2^(10(t - 1)), so half way gives 2^-5 = 1/32. BackOut is at about
  // 1.088 there, since it overshoots the end value before coming back.
  const Case cases[] = {
      {Ease::Linear, 0.5},     {Ease::QuadIn, 0.25},      {Ease::QuadOut, 0.75},
      {Ease::QuadInOut, 0.5},  {Ease::ExpoIn, 1.0 / 32},  {Ease::ExpoOut, 1 - 1.0 / 32}, {Ease::ExpoInOut, 0.5},
      {Ease::BackOut, 1 + 0.25 * (1.70158 - 2.70158 / 2)},
  };
  for (const Case& c : cases) {
    // The ends must be exact: the plain exponential formula would give 1/1024 at the start, and a
    // tween would begin with a small jump.
    EXPECT_DOUBLE_EQ(ApplyEase(c.ease, 0), 0) << int(c.ease);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5), c.mid, 1e-12) << int(c.ease);
    EXPECT_DOUBLE_EQ(ApplyEase(c.ease, 1), 1) << int(c.ease);
  }
  // An in-out curve is the in curve at half size, then its mirror image: at 0.25 that is 0.5 *
  // 0.5^2 = 0.125.
  EXPECT_NEAR(ApplyEase(Ease::QuadInOut, 0.25), 0.125, 1e-12);
  EXPECT_NEAR(ApplyEase(Ease::QuadInOut, 0.75), 0.875, 1e-12);
  EXPECT_NEAR(ApplyEase(Ease::ExpoInOut, 0.25), 1.0 / 64, 1e-12);
  EXPECT_NEAR(ApplyEase(Ease::ExpoInOut, 0.75), 1 - 1.0 / 64, 1e-12);
}

TEST(Tween, TimeBasedWithDelayDefaultEaseAndCompletion) {
  Runtime rt;
  double v = 10;
  int done = 0;
  rt.Tween(v, 20, 1.0, {.delay = 0.5, .onComplete = [&] { ++done; }});
  rt.AdvanceTo(400);
  EXPECT_EQ(v, 10);
  v = 0;  // the start value is read when the delay ends
  rt.AdvanceTo(1000);
  // From the new start 0 this is 15. Had the start been read when the tween was made, it would be
  // 17.5.
  EXPECT_NEAR(v, 20 * 0.75, 1e-9);  // quadratic out at half way
  rt.AdvanceTo(1499);
  EXPECT_EQ(done, 0);
  rt.AdvanceTo(5000);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rt.TweenCount(), 0u);
}

TEST(Tween, DisplayPropertiesTakeOverAndKilledOnesStaySilent) {
  Runtime rt;
  auto obj = std::make_shared<Container>();
  int firstDone = 0, secondDone = 0;
  rt.Tween(obj, {.x = 100, .alpha = 0}, 1.0, {.ease = Ease::Linear, .onComplete = [&] { ++firstDone; }});
  rt.AdvanceTo(500);
  EXPECT_NEAR(obj->X(), 50, 1e-9);
  rt.Tween(obj, {.x = -100}, 1.0, {.ease = Ease::Linear, .onComplete = [&] { ++secondDone; }});
  rt.AdvanceTo(1000);
  // The second tween takes x over at 50 and covers -150 in a second, so half way it stands at -25.
  EXPECT_NEAR(obj->X(), 50 - 150 * 0.5, 1e-9);
  EXPECT_EQ(obj->Alpha(), 0) << "alpha still belongs to the first tween";
  EXPECT_EQ(firstDone, 1);
  rt.KillTweensOf(obj.get());
  EXPECT_FALSE(rt.IsTweening(obj.get()));
  rt.AdvanceTo(3000);
  EXPECT_EQ(secondDone, 0);

  // A tween of a destroyed object ends quietly.
  auto gone = std::make_shared<Container>();
  rt.Tween(gone, {.y = 5}, 1.0, {.onComplete = [&] { ++secondDone; }});
  // The tween must not keep its target alive. If it did, it would run to its end and call
  // onComplete.
  gone.reset();
  rt.AdvanceTo(5000);
  EXPECT_EQ(secondDone, 0);
  EXPECT_EQ(rt.TweenCount(), 0u);
}

TEST(Tween, ClipFramesAndVolume) {
  Runtime rt;
  auto clip = std::make_shared<Clip>(240);
  std::vector<int> frames;
  clip->SetFrameScript([&](Clip&, int f) { frames.push_back(f); });
  rt.TweenFrame(clip, 240, 3.0, {.ease = Ease::Linear});
  double volume = -1;
  rt.TweenVolume([&](double v) { volume = v; }, 1, 0, 2.0, {.ease = Ease::Linear});
  rt.AdvanceTo(1500);
  EXPECT_NEAR(clip->CurrentFrame(), 120, 1);
  // Volume has its own length of 2 s, so at 1500 it is three quarters down, while the 3 s clip
  // tween is half way.
  EXPECT_NEAR(volume, 0.25, 1e-9);
  for (int t = 1500; t <= 3000; t += 16) rt.AdvanceTo(t);
  rt.AdvanceTo(3000);
  EXPECT_EQ(clip->CurrentFrame(), 240);
  EXPECT_EQ(volume, 0);
  // A 16 ms step moves about 1.3 clip frames, so frames may be skipped, but none may run twice or
  // go back.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i], frames[i - 1]);
}

TEST(Runtime, AdvancingFromInsideACallbackIsIgnored) {
  Runtime rt;
  double v = 0;
  rt.Tween(v, 1, 0.5, {.onComplete = [&] { rt.AdvanceTo(60'000); }});
  rt.After(10, [&] { rt.AdvanceTo(90'000); });
  rt.AdvanceTo(1000);
  // Had either nested call been obeyed, the clock would stand at 60000 or 90000.
  EXPECT_EQ(rt.NowMs(), 1000);
  EXPECT_EQ(rt.FrameCount(), 30);
  EXPECT_EQ(v, 1);
}

TEST(Runtime, KillAllLeavesNothingRunning) {
  Runtime rt;
  int calls = 0;
  double v = 0;
  rt.OnFrame([&] { ++calls; });
  rt.Every(10, [&] { ++calls; });
  rt.Tween(v, 1, 1.0, {.onComplete = [&] { ++calls; }});
  rt.KillAll();
  rt.AdvanceTo(5000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(v, 0);
}

// Deferred work waits for the end of the step that asked for it (the whole tween pass, frame,
// timer or dispatched event), then runs before anything else is due, in the order asked.
TEST(Runtime, DeferredWorkRunsWhenTheStepAskingForItIsOver) {
  Runtime rt;
  std::vector<std::string> log;
  double a = 0, b = 0;
  TweenOptions first;
  first.onComplete = [&] {
    log.push_back("a done");
    rt.Defer([&] {
      log.push_back("deferred by a");
      rt.Defer([&] { log.push_back("deferred by the deferred"); });
    });
  };
  TweenOptions second;
  second.onComplete = [&] { log.push_back("b done"); };
  rt.Tween(a, 1, 0.1, first);
  rt.Tween(b, 1, 0.1, second);
  rt.After(100, [&] { log.push_back("timer"); });
  rt.AdvanceTo(200);
  // Both tweens and the timer are due at 100. The tween pass finishes first, then the deferred
  // queue empties, including work added while it empties, and only then does the timer run.
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "b done", "deferred by a", "deferred by the deferred", "timer"}));

  log.clear();
  rt.OnFrame([&] {
    // The log is empty only for the first frame, so the work is deferred once. The advance from
    // 200 to 234 holds a single frame.
    if (log.empty()) rt.Defer([&] { log.push_back("after the frame"); });
    log.push_back("frame");
  });
  rt.AdvanceBy(34);
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "after the frame"}));

  log.clear();
  rt.Dispatch([&] {
    rt.Defer([&] { log.push_back("after the event"); });
    log.push_back("event");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"event", "after the event"}));
  // Outside a step there is nothing to wait for, so the work runs before Defer returns.
  rt.Defer([&] { log.push_back("at once"); });
  EXPECT_EQ(log.back(), "at once");
}

}  // namespace
}  // namespace tirvo
