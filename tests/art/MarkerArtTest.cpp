// Goal marker variants and arrival, direction indicators and their layout, the solved banner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "art/GoalMarkerArt.h"
#include "art/IndicatorArt.h"

namespace tirvo {
namespace {

constexpr double PI = 3.14159265358979323846;

int Alpha(uint32_t p) { return int(p >> 24); }

struct Spot {
  double x = 0, y = 0;
  int count = 0;
};

// Centre of the marked pixels.
Spot Centroid(const Picture& p, int minAlpha) {
  Spot s;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (Alpha(p.Pixel(x, y)) >= minAlpha) {
        s.x += x + 0.5;
        s.y += y + 0.5;
        ++s.count;
      }
  if (s.count) s.x /= s.count, s.y /= s.count;
  return s;
}

bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

TEST(GoalMarkerArt, EachVariantLiesOnItsOwnFaceBehindTheGoalPlace) {
  // The face centre is half a block width back along its normal from the place (60, 60):
  // F face up-right of it, U face below, R face up-left.
  struct Case {
    int variant;
    double dx, dy;
  } cases[] = {{GOAL_VARIANT_F, 13, -7.5}, {GOAL_VARIANT_U, 0, 15}, {GOAL_VARIANT_R, -13, -7.5}};
  for (const Case& c : cases) {
    const Picture p = DrawGoalMarker(c.variant, 0);
    ASSERT_EQ(p.Width(), GOAL_ART_SIZE);
    ASSERT_EQ(p.Height(), GOAL_ART_SIZE);
    const Spot s = Centroid(p, 1);
    ASSERT_GT(s.count, 100) << c.variant;
    EXPECT_NEAR(s.x, 60 + c.dx, 1.5) << c.variant;
    EXPECT_NEAR(s.y, 60 + c.dy, 1.5) << c.variant;
  }
  EXPECT_FALSE(SamePixels(DrawGoalMarker(1, 0), DrawGoalMarker(2, 0)));
  EXPECT_FALSE(SamePixels(DrawGoalMarker(2, 0), DrawGoalMarker(3, 0)));
  EXPECT_FALSE(SamePixels(DrawGoalMarker(1, 0), DrawGoalMarker(3, 0)));
}

TEST(GoalMarkerArt, ArrivalSpreadsThenSettlesBackToRest) {
  for (int v = 1; v <= 3; ++v) {
    const Picture rest = DrawGoalMarker(v, 0);
    const IntRect restBox = rest.BoundsOfVisible();
    const IntRect midBox = DrawGoalMarker(v, GOAL_ARRIVAL_FRAMES / 2).BoundsOfVisible();
    EXPECT_GT(midBox.width * midBox.height, 2 * restBox.width * restBox.height) << v;
    EXPECT_GE(midBox.x, 0);
    EXPECT_LE(midBox.x + midBox.width, GOAL_ART_SIZE);
    // The rings have faded by the last frame; later frames hold it.
    const Picture last = DrawGoalMarker(v, GOAL_ARRIVAL_FRAMES);
    const IntRect lastBox = last.BoundsOfVisible();
    EXPECT_NEAR(lastBox.width, restBox.width, 2) << v;
    EXPECT_NEAR(lastBox.height, restBox.height, 2) << v;
    EXPECT_TRUE(SamePixels(last, DrawGoalMarker(v, GOAL_ARRIVAL_FRAMES + 9))) << v;
    EXPECT_TRUE(SamePixels(rest, DrawGoalMarker(v, -4))) << v;
  }
}

TEST(GoalMarkerArt, HiddenFaceVariantsAreTransparent) {
  for (int v : {0, 4, -1, 99}) {
    const Picture p = DrawGoalMarker(v, 3);
    EXPECT_EQ(p.Width(), GOAL_ART_SIZE);
    EXPECT_TRUE(p.BoundsOfVisible().Empty()) << v;
  }
}

TEST(IndicatorArt, EachArrowPointsAlongItsDirection) {
  const double scale = 2;
  for (int k = 1; k <= 6; ++k) {
    const Picture p = DrawIndicator(k, scale);
    ASSERT_EQ(p.Width(), int(std::ceil(INDICATOR_ART_SIZE * scale)));
    ASSERT_EQ(p.Height(), p.Width());
    const double a = INDICATOR_ANGLE[k] * PI / 180, c = p.Width() / 2.0;
    // along the arrow, and across it (to its right on screen)
    auto ink = [&](double along, double across) {
      const double x = c + scale * (along * std::cos(a) - across * std::sin(a));
      const double y = c + scale * (along * std::sin(a) + across * std::cos(a));
      const uint32_t px = p.Pixel(int(x), int(y));
      return Alpha(px) > 0xC0 && int((px >> 16) & 0xFF) * 2 < Alpha(px);  // dark ink, not the light disc
    };
    EXPECT_TRUE(ink(5.5, 0)) << "tip of indicator " << k;
    EXPECT_TRUE(ink(-4.5, 0)) << "shaft of indicator " << k;
    // The head's two arms sweep back from the tip; nothing of the kind stands at the tail.
    EXPECT_TRUE(ink(3, 3.5) && ink(3, -3.5)) << "head of indicator " << k;
    EXPECT_FALSE(ink(-3, 3.5) || ink(-3, -3.5)) << "tail of indicator " << k;
  }
}

TEST(IndicatorArt, PositionsSurroundThePlayAreaOnTheirOwnSides) {
  const Point centre = IndicatorPosition(0);  // no indicator: the play area's centre
  for (int k = 1; k <= 6; ++k) {
    const Point p = IndicatorPosition(k);
    EXPECT_GT(p.x, INDICATOR_ART_SIZE / 2.0);
    EXPECT_LT(p.x, 320 - INDICATOR_ART_SIZE / 2.0);
    EXPECT_GT(p.y, 50 + INDICATOR_ART_SIZE / 2.0);  // below the stage's top edge
    EXPECT_LT(p.y, 568 - INDICATOR_ART_SIZE / 2.0);
    // On its own direction's side: left or right, above or below.
    const double a = INDICATOR_ANGLE[k] * PI / 180;
    EXPECT_GT((p.x - centre.x) * std::cos(a), -1e-6) << k;
    EXPECT_GT((p.y - centre.y) * std::sin(a), 0) << k;
    if (std::abs(std::cos(a)) > 0.5) {
      EXPECT_GT(std::abs(p.x - centre.x), 40) << k;
    }
    // No two discs touch.
    for (int j = 1; j < k; ++j) {
      const Point q = IndicatorPosition(j);
      EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), INDICATOR_ART_SIZE) << k << " " << j;
    }
  }
}

TEST(IndicatorArt, SolvedBannerHasTextOnARoundedPanel) {
  const Picture p = DrawSolvedBanner(2);
  ASSERT_EQ(p.Width(), 2 * SOLVED_BANNER_W);
  ASSERT_EQ(p.Height(), 2 * SOLVED_BANNER_H);
  EXPECT_EQ(Alpha(p.Pixel(1, 1)), 0);  // rounded corner
  EXPECT_GT(Alpha(p.Pixel(12, p.Height() / 2)), 200);  // panel
  int dark = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) dark += Alpha(p.Pixel(x, y)) > 200 && int((p.Pixel(x, y) >> 16) & 0xFF) * 2 < Alpha(p.Pixel(x, y));
  EXPECT_GT(dark, 200);  // the word itself
}

TEST(IndicatorArt, BadArgumentsGiveEmptyPictures) {
  for (int k : {0, 7, -1}) EXPECT_TRUE(DrawIndicator(k, 1).IsEmpty()) << k;
  for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(DrawIndicator(3, scale).IsEmpty()) << scale;
    EXPECT_TRUE(DrawSolvedBanner(scale).IsEmpty()) << scale;
  }
}

}  // namespace
}  // namespace tirvo
