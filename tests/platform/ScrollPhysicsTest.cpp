// Kinetic scrolling: drags, flings, bounces and the scroll bar on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ScrollPhysics.h"

namespace tirvo {
namespace {

// Drags from y0 to y1 in `steps` moves 10 ms apart, then releases; returns the release time.
int64_t Swipe(ScrollPhysics& s, double y0, double y1, int steps, int64_t t = 0) {
  s.Press(y0, t);
  for (int i = 1; i <= steps; ++i) s.Drag(y0 + (y1 - y0) * i / steps, t += 10);
  // The release has the same time as the last move, so the finger does not rest and the speed of
  // the drag carries into the fling.
  s.Release(t);
  return t;
}

void RunUntilStill(ScrollPhysics& s, int64_t& t) {
  // The cap of 1000 updates, 16 seconds of virtual time, makes a list that never settles fail a
  // check instead of hanging the test. The caller's clock moves along, so it can carry on from
  // there.
  for (int i = 0; i < 1000 && s.IsMoving(); ++i) s.Update(t += 16);
}

TEST(ScrollPhysics, DragFollowsTheFingerWithResistancePastTheEnds) {
  ScrollPhysics s(500, 2000);
  s.Press(400, 0);
  s.Drag(300, 10);
  EXPECT_DOUBLE_EQ(s.Position(), 100);
  s.Drag(600, 20);  // 200 past the top
  // The offset is taken from the press at 400, not from the last move: 600 - 400 puts the list 200
  // past the top, and resistance shortens that.
  EXPECT_DOUBLE_EQ(s.Position(), -200 * ScrollPhysics::DRAG_RESISTANCE);
  EXPECT_EQ(s.DragDistance(), 200);
}

TEST(ScrollPhysics, FlingDeceleratesAndStops) {
  ScrollPhysics s(500, 5000);
  int64_t t = Swipe(s, 400, 300, 5);  // 100 units in 50 ms, upward
  const double released = s.Position();
  EXPECT_TRUE(s.IsMoving());
  double last = released, lastStep = 1e9;
  for (int i = 0; i < 20; ++i) {
    s.Update(t += 16);
    const double step = s.Position() - last;
    EXPECT_GT(step, 0);
    // Each equal slice of time must cover less ground than the one before.
    EXPECT_LT(step, lastStep);
    last = s.Position();
    lastStep = step;
  }
  RunUntilStill(s, t);
  // The release speed is 100 / 50 = 2 units per ms. With exponential decay the whole glide is that
  // speed times the time constant.
  EXPECT_NEAR(s.Position(), released + 2.0 * ScrollPhysics::FLING_TIME_CONSTANT_MS, 1);
}

TEST(ScrollPhysics, EndsBounceBackAndSettleExactly) {
  struct Case {
    const char* name;
    double from, to;
    double content;
    double rest;
    double overshoot;  // furthest distance past the end on the way
  };
  // The first and last rows are already past an end at release, so the dragged distance is their
  // furthest point. The middle row is let go just at its end, 800 - 500 = 300, and its speed
  // carries it out to the limit.
  const Case cases[] = {
      {"pulled down past the top", 100, 400, 2000, 0, 300 * ScrollPhysics::DRAG_RESISTANCE},
      {"flung past the bottom", 400, 100, 800, 300, ScrollPhysics::MAX_OVERSHOOT},
      {"content shorter than the view", 400, 100, 200, 0, 300 * ScrollPhysics::DRAG_RESISTANCE},
  };
  for (const Case& c : cases) {
    ScrollPhysics s(500, c.content);
    int64_t t = Swipe(s, c.from, c.to, 3);
    double furthest = std::abs(s.Position() - c.rest);
    for (int i = 0; i < 1000 && s.IsMoving(); ++i) {
      s.Update(t += 16);
      furthest = std::max(furthest, std::abs(s.Position() - c.rest));
    }
    EXPECT_FALSE(s.IsMoving()) << c.name;
    EXPECT_EQ(s.Position(), c.rest) << c.name;
    EXPECT_NEAR(furthest, c.overshoot, 0.5) << c.name;
  }
}

TEST(ScrollPhysics, BarShowsWhileMovingThenFades) {
  ScrollPhysics s(500, 2000);
  EXPECT_EQ(s.BarAlpha(), 0);
  int64_t t = Swipe(s, 400, 380, 2);
  EXPECT_EQ(s.BarAlpha(), 1);
  RunUntilStill(s, t);
  EXPECT_EQ(s.BarAlpha(), 1);
  // The hold counts from the last moving update, so half the fade time after it the bar is half
  // clear.
  s.Update(t + ScrollPhysics::BAR_HOLD_MS + ScrollPhysics::BAR_FADE_MS / 2);
  EXPECT_NEAR(s.BarAlpha(), 0.5, 1e-9);
  s.Update(t + ScrollPhysics::BAR_HOLD_MS + ScrollPhysics::BAR_FADE_MS);
  EXPECT_EQ(s.BarAlpha(), 0);
  // The bar is to the view as the view is to the content: 500 * 500 / 2000 = 125.
  EXPECT_DOUBLE_EQ(s.BarLength(), 500.0 * 500 / 2000);
}

TEST(ScrollPhysics, WheelStepsEaseThereAddUpAndStopAtTheEnds) {
  ScrollPhysics s(500, 2000);
  int64_t t = 0;
  ASSERT_TRUE(s.ScrollBy(80, t));
  s.Update(t += ScrollPhysics::WHEEL_EASE_MS / 3);
  EXPECT_GT(s.Position(), 0);
  EXPECT_LT(s.Position(), 80) << "eased, not a jump";
  // A second notch before the first arrives goes on from the first one's place.
  ASSERT_TRUE(s.ScrollBy(80, t));
  RunUntilStill(s, t);
  // The second step adds to the first one's target, 80 + 80. Counted from the place reached so
  // far, it would end short of 160.
  EXPECT_EQ(s.Position(), 160);
  EXPECT_EQ(s.BarAlpha(), 1);

  struct Case {
    double start, distance;
    bool moves;
    double rest;
  };
  // The range is 0 to 1500. A step that would leave it is cut at the end, and one that starts at
  // that end reports that nothing moves.
  for (const Case c : {Case{100, -1000, true, 0}, Case{0, -80, false, 0}, Case{1450, 80, true, 1500},
                       Case{1500, 2.5, false, 1500}}) {
    SCOPED_TRACE(c.start + c.distance);
    s.ScrollTo(c.start, t);
    EXPECT_EQ(s.ScrollBy(c.distance, t), c.moves);
    EXPECT_EQ(s.IsMoving(), c.moves);
    RunUntilStill(s, t);
    EXPECT_EQ(s.Position(), c.rest);
  }

  // Past an end a step still lands inside; a held finger keeps the list where it is.
  s.ScrollTo(0, t);
  s.Press(100, t);
  s.Drag(200, t += 10);
  s.Release(t);
  ASSERT_LT(s.Position(), 0);
  // The list is above the top, so even an upward step has somewhere to go: its target is clamped
  // to 0, which lies below.
  EXPECT_TRUE(s.ScrollBy(-80, t));
  RunUntilStill(s, t);
  EXPECT_EQ(s.Position(), 0);
  s.Press(300, t);
  EXPECT_FALSE(s.ScrollBy(80, t));
  EXPECT_EQ(s.Position(), 0);
}

TEST(ScrollPhysics, ScrollToClampsAndStopsMotion) {
  ScrollPhysics s(500, 2000);
  Swipe(s, 400, 100, 3);
  s.ScrollTo(9999, 100);
  EXPECT_FALSE(s.IsMoving());
  EXPECT_EQ(s.Position(), 1500);
  // At the last position the bar's lower edge meets the bottom of the view: 500 - 125 = 375.
  EXPECT_DOUBLE_EQ(s.BarTop(), 500 - s.BarLength());
  s.ScrollTo(-5, 200);
  EXPECT_EQ(s.Position(), 0);
  s.SetSizes(500, 100);
  // Content shorter than the view gives 0, not 100 - 500 = -400, so the range never turns
  // negative.
  EXPECT_EQ(s.MaxPosition(), 0);
}

}  // namespace
}  // namespace tirvo
