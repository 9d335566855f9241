// Pixel operations of Picture and the drawing of Canvas.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {
namespace {

// Exercises pictures directly and through a canvas: compositing under a mask, finding visible
// bounds, blurring, converting to and from PNG and RGBA, and drawing shapes and text. Pixels are
// 32-bit words with alpha in the top byte, then red, green and blue, the colours premultiplied by
// alpha. Most tests paint a small picture by hand and read single pixels back, so the expected
// values can be worked out on paper. The helper here adds up alpha in 64 bits, so the blur test
// can compare the total before and after.
uint64_t TotalAlpha(const Picture& p) {
  uint64_t sum = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) sum += p.Pixel(x, y) >> 24;
  return sum;
}

TEST(Picture, CopyMaskedKeepsOnlyWhatTheMaskCoversAndBlendsOver) {
  Picture dest(8, 8);
  dest.Fill(0xFF0000FF);  // opaque blue
  Picture src(4, 4);
  src.Fill(0xFFFF0000);  // opaque red
  // Mask is 4 x 4 at (3, 3): left column opaque, next column half, the rest transparent.
  Picture mask(4, 4);
  mask.FillRect({0, 0, 1, 4}, 0xFF000000);
  mask.FillRect({1, 0, 1, 4}, 0x80000000);
  // The source covers 2 to 5 on both axes and the mask 3 to 6, so only 3 to 5 can change. There
  // the mask is opaque at x = 3, half at x = 4 and clear at x = 5.
  dest.CopyMasked(src, 2, 2, mask, 3, 3);

  EXPECT_EQ(dest.Pixel(2, 2), 0xFF0000FFu) << "src outside the mask is dropped";
  EXPECT_EQ(dest.Pixel(3, 3), 0xFFFF0000u) << "opaque mask passes src";
  EXPECT_EQ(dest.Pixel(3, 2), 0xFF0000FFu) << "row above the mask";
  const uint32_t half = dest.Pixel(4, 3);
  EXPECT_EQ(half >> 24, 0xFFu);
  // Mask alpha 0x80 leaves 128 of the red 255 and lets 127 of the blue below show through. One
  // unit of slack allows for rounding.
  EXPECT_NEAR(int((half >> 16) & 0xFF), 0x80, 1);
  EXPECT_NEAR(int(half & 0xFF), 0x7F, 1);
  EXPECT_EQ(dest.Pixel(5, 3), 0xFF0000FFu) << "transparent mask";
  EXPECT_EQ(dest.Pixel(6, 6), 0xFF0000FFu) << "beyond src";
}

TEST(Picture, CopyMaskedClipsAtEveryEdge) {
  Picture dest(5, 5);
  Picture src(4, 4);
  src.Fill(0xFF00FF00);
  Picture mask(10, 10);
  mask.Fill(0xFF000000);
  // The source spans x -2 to 1 and y 3 to 6, and the mask reaches from -5 to 4. Clipped to the 5 x
  // 5 target, that leaves x 0 to 1 and y 3 to 4.
  dest.CopyMasked(src, -2, 3, mask, -5, -5);
  EXPECT_EQ(dest.BoundsOfVisible(), (IntRect{0, 3, 2, 2}));
  dest.CopyMasked(src, 100, -100, mask, 0, 0);  // wholly outside: no effect, no crash
  EXPECT_EQ(dest.BoundsOfVisible(), (IntRect{0, 3, 2, 2}));
}

TEST(Picture, CopyMaskedFindsLonePixelsInWideClearRows) {
  Picture src(21, 1), mask(21, 1), dest(21, 1);
  mask.Fill(0xFF000000);
  // These places are both ends of the row and both sides of each multiple of eight, where a scan
  // that skips clear pixels in groups could lose one.
  for (int x : {0, 7, 8, 15, 16, 20}) src.SetPixel(x, 0, 0xFF0000FF);
  dest.CopyMasked(src, 0, 0, mask, 0, 0);
  for (int x = 0; x < 21; ++x) EXPECT_EQ(dest.Pixel(x, 0), src.Pixel(x, 0)) << x;
}

TEST(Picture, BoundsOfVisible) {
  Picture p(10, 6);
  EXPECT_TRUE(p.BoundsOfVisible().Empty());
  p.SetPixel(7, 1, 0x01000000);  // barely visible still counts
  p.SetPixel(2, 4, 0xFF112233);
  // The two pixels are opposite corners and both count: x 2 to 7 is 6 wide, y 1 to 4 is 4 high.
  EXPECT_EQ(p.BoundsOfVisible(), (IntRect{2, 1, 6, 4}));
  EXPECT_TRUE(Picture().BoundsOfVisible().Empty());
}

TEST(Picture, BlurSpreadsAndKeepsTotalAlpha) {
  Picture p(40, 40);
  p.FillRect({18, 18, 4, 4}, 0xFFFFFFFF);
  const uint64_t before = TotalAlpha(p);
  p.Blur(3, 3, 3);
  EXPECT_GT(p.Pixel(14, 20) >> 24, 0u) << "spread beyond the square";
  EXPECT_LT(p.Pixel(19, 19) >> 24, 255u) << "centre softened";
  EXPECT_EQ(p.Pixel(2, 2), 0u) << "far corner untouched";
  // The square starts with 16 x 255 = 4080 alpha, so rounding may shift the total by about 122.
  EXPECT_NEAR(double(TotalAlpha(p)), double(before), before * 0.03);
  // Premultiplied stays valid: no colour channel above alpha.
  const uint32_t px = p.Pixel(15, 20);
  EXPECT_LE((px >> 16) & 0xFF, px >> 24);
}

TEST(Picture, BlurAlongOneAxisOnly) {
  Picture p(21, 21);
  p.SetPixel(10, 10, 0xFF000000);
  // One pass of radius 4 reaches x = 14 but not 15, and radius 0 leaves the other rows alone.
  p.Blur(4, 0, 1);
  EXPECT_GT(p.Pixel(14, 10) >> 24, 0u);
  EXPECT_EQ(p.Pixel(15, 10), 0u);
  EXPECT_EQ(p.Pixel(10, 11), 0u);
}

TEST(Picture, PngRoundTrip) {
  Picture p(7, 5);
  p.FillRect({1, 1, 3, 2}, 0xFF336699);
  p.SetPixel(6, 4, 0x80402010);  // half transparent, premultiplied
  const Picture back = Picture::DecodePng(p.EncodePng());
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const uint32_t a = p.Pixel(x, y), b = back.Pixel(x, y);
      // PNG stores colours not multiplied by alpha, so the half transparent pixel is divided and
      // multiplied again and may come back one off.
      for (int c = 0; c < 32; c += 8) EXPECT_NEAR(int((a >> c) & 0xFF), int((b >> c) & 0xFF), 1) << x << "," << y;
    }
}

TEST(Picture, DecodePngRejectsBadBytes) {
  std::vector<uint8_t> png = Picture(3, 3).EncodePng();
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<uint8_t>(png.begin(), png.begin() + 40),  // truncated after the header
  };
  for (const auto& bytes : bad) EXPECT_TRUE(Picture::DecodePng(bytes).IsEmpty());
  // A header claiming a giant size is refused before any decoding.
  std::vector<uint8_t> huge = png;
  // Byte 16 follows the 8-byte signature, the chunk length and its type, so it is the top byte of
  // the big-endian width: 3 becomes 0x7F000003.
  huge[16] = 0x7F;
  EXPECT_TRUE(Picture::DecodePng(huge).IsEmpty());
}

TEST(Picture, FromRgbaPremultiplies) {
  const uint8_t rgba[] = {255, 0, 0, 128, 0, 0, 255, 255};
  const Picture p = Picture::FromRgba(rgba, 2, 1);
  EXPECT_EQ(p.Pixel(0, 0), 0x80800000u);
  EXPECT_EQ(p.Pixel(1, 0), 0xFF0000FFu);
}

TEST(Canvas, FillsPolygonsAndDrawsTransformedPictures) {
  Picture target(20, 20);
  {
    Canvas c(target);
    c.FillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0xFFFF0000);
    Picture dot(2, 2);
    dot.Fill(0xFF00FF00);
    // The scale applies first: 2 x 2 grows to 6 x 6, then moves to cover 12 to 17. In the other
    // order the offset would be tripled too.
    c.DrawPicture(dot, Matrix::Translate(12, 12) * Matrix::Scale(3, 3), false);
  }
  EXPECT_EQ(target.Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(target.Pixel(11, 11), 0u);
  EXPECT_EQ(target.Pixel(17, 17), 0xFF00FF00u);
  EXPECT_EQ(target.Pixel(18, 18), 0u);
}

TEST(Canvas, TextIsDrawnAndMeasuredEvenFromBadUtf8) {
  TextStyle style;
  style.size = 20;
  const double w = Canvas::MeasureText("level", style);
  EXPECT_GT(w, 20);
  EXPECT_GT(Canvas::MeasureText("levels", style), w);
  Picture target(100, 30);
  Canvas c(target);
  EXPECT_GT(c.Text("a\xFF\xC3", 2, 22, style), 0);  // malformed bytes must not poison the context
  c.Text("ok", 40, 22, style);
  c.FillPolygon({{90, 0}, {100, 0}, {100, 10}}, 0xFF000000);
  EXPECT_FALSE(target.BoundsOfVisible().Empty());
  EXPECT_EQ(target.Pixel(99, 2) >> 24, 255u);
}

}  // namespace
}  // namespace tirvo
