// The focus ring: it reads at 3:1 or better beside the panels and controls, and keeps off the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/FocusRingArt.h"
#include "art/UiStyle.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {
namespace {

double Channel(uint32_t c, int shift) {
  const double v = ((c >> shift) & 0xFF) / 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t c) { return 0.2126 * Channel(c, 16) + 0.7152 * Channel(c, 8) + 0.0722 * Channel(c, 0); }
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(FocusRingArt, ReadsAtThreeToOneBesidePanelsAndControls) {
  // The dark line beside the panels and light controls, the light edge beside the red and dark
  // ones (the game's ground is probed in the frame itself, by the shell's tests).
  for (uint32_t ground : {art::CARD, art::TILE, art::WELL, art::PRESSED})
    EXPECT_GE(Contrast(art::FOCUS_RING, ground), 3.0) << std::hex << ground;
  for (uint32_t control : {art::BUTTON_RED, art::BUTTON_RED_PRESSED, art::RED, art::CUBE_LEFT})
    EXPECT_GE(Contrast(art::FOCUS_RING_EDGE, control), 3.0) << std::hex << control;
}

TEST(FocusRingArt, DrawsAroundTheControlInsideItsArea) {
  struct Case {
    double w, h;
  } cases[] = {{200, 44}, {62, 62}, {110, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Rect area = FocusRingArea(c.w, c.h);
    constexpr int PAD = 4;
    Picture picture(static_cast<int>(area.width) + 2 * PAD, static_cast<int>(area.height) + 2 * PAD);
    const double ox = PAD - area.x, oy = PAD - area.y;
    {
      Canvas canvas(picture);
      canvas.Transform(Matrix::Translate(ox, oy));
      DrawFocusRing(canvas, c.w, c.h);
    }
    auto alpha = [&](double x, double y) {
      return picture.Pixel(static_cast<int>(std::floor(ox + x)), static_cast<int>(std::floor(oy + y))) >> 24;
    };
    // The control itself shows through untouched (the ring's corners are rounded, so only the
    // box's own corners may be crossed).
    for (double x = 1; x < c.w - 1; x += 1) ASSERT_EQ(alpha(x, c.h / 2), 0u) << x;
    for (double y = 1; y < c.h - 1; y += 1) ASSERT_EQ(alpha(c.w / 2, y), 0u) << y;
    // The dark line on all four sides, at the middle of each.
    const double line = -(FOCUS_RING_GAP + FOCUS_RING_LINE / 2);
    for (const Point p : {Point{c.w / 2, line}, Point{c.w / 2, c.h - line}, Point{line, c.h / 2}, Point{c.w - line, c.h / 2}}) {
      const uint32_t px = picture.Pixel(static_cast<int>(ox + p.x), static_cast<int>(oy + p.y));
      EXPECT_EQ(px >> 24, 0xFFu) << p.x << "," << p.y;
      EXPECT_EQ(px & 0xFFFFFF, art::FOCUS_RING & 0xFFFFFF);
    }
    // Nothing outside the area it gives for its repaints.
    for (int x = 0; x < picture.Width(); ++x)
      for (int y = 0; y < picture.Height(); ++y) {
        const bool outside = x < PAD - 1 || y < PAD - 1 || x > picture.Width() - PAD || y > picture.Height() - PAD;
        if (outside) {
          ASSERT_EQ(picture.Pixel(x, y) >> 24, 0u) << x << "," << y;
        }
      }
  }
}

}  // namespace
}  // namespace tirvo
