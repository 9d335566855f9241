// Letterboxing and pointer mapping of the desktop window.
#include "desktop/Viewport.h"

#include <gtest/gtest.h>

#include "shell/App.h"

namespace tirvo::desktop {
namespace {

struct FitCase {
  int w, h;
  IntRect frame;
};

TEST(Viewport, FitsTheViewCentredAndKeepsItsShape) {
  const FitCase cases[] = {
      {320, 568, {0, 0, 320, 568}},      // exact
      {640, 1136, {0, 0, 640, 1136}},    // HiDPI double
      {1000, 1136, {180, 0, 640, 1136}}, // wide: bars left and right
      {640, 1500, {0, 182, 640, 1136}},  // tall: bars above and below
      {160, 284, {0, 0, 160, 284}},      // smaller than the view
      {0, 0, {0, 0, 1, 1}},              // minimised window still gets a picture
  };
  for (const FitCase& c : cases) {
    const Viewport v = Viewport::Fit(c.w, c.h);
    EXPECT_EQ(v.frame, c.frame) << c.w << "x" << c.h;
  }
}

TEST(Viewport, PointerMapsBackToViewUnitsThroughTheBars) {
  const Viewport v = Viewport::Fit(1000, 1136);  // scale 2, 180 px bar on the left
  EXPECT_DOUBLE_EQ(v.pixelScale, 2.0);
  const Point corner = v.ToView(180, 0);
  EXPECT_DOUBLE_EQ(corner.x, 0);
  EXPECT_DOUBLE_EQ(corner.y, 0);
  const Point far = v.ToView(180 + 640, 1136);
  EXPECT_DOUBLE_EQ(far.x, APP_VIEW_W);
  EXPECT_DOUBLE_EQ(far.y, APP_VIEW_H);
  EXPECT_LT(v.ToView(10, 10).x, 0);  // in the bar: outside the view, not clamped
}

}  // namespace
}  // namespace tirvo::desktop
