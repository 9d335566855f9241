// The fast box blur against a plain one: same pixels on random pictures, radii and qualities.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Picture.h"

namespace tirvo {
namespace {

// The blur written as plainly as possible: each 1-D pass out of place, zero outside the picture,
// every channel of every pixel summed over its whole window and divided with rounding.
Picture PlainBlur(const Picture& in, int rx, int ry, int passes) {
  const int w = in.Width(), h = in.Height();
  std::vector<uint32_t> a(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = in.Pixel(x, y);
  auto pass = [&](int radius, int dx, int dy) {
    std::vector<uint32_t> b(a.size());
    const uint32_t window = uint32_t(2 * radius + 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
          uint32_t sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int sx = x + k * dx, sy = y + k * dy;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h) sum += (a[size_t(sy) * w + sx] >> (8 * c)) & 0xFF;
          }
          out |= ((sum + window / 2) / window) << (8 * c);
        }
        b[size_t(y) * w + x] = out;
      }
    a = std::move(b);
  };
  for (int p = 0; p < passes; ++p) {
    if (rx > 0) pass(rx, 1, 0);
    if (ry > 0) pass(ry, 0, 1);
  }
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.SetPixel(x, y, a[size_t(y) * w + x]);
  return out;
}

enum class Fill { Premultiplied, AnyBytes, OpaqueWhite };

Picture RandomPicture(int w, int h, Fill fill, uint32_t seed) {
  std::mt19937 rng(seed);
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = rng();
      if (fill == Fill::OpaqueWhite) v = 0xFFFFFFFF;
      if (fill == Fill::Premultiplied) {
        // Sparse like a block snapshot: mostly clear, some opaque, some soft edges.
        const uint32_t a = (v & 3) == 0 ? 0 : (v & 3) == 1 ? 255 : (v >> 24);
        const uint32_t g = a == 0 ? 0 : (v >> 8) % (a + 1);
        v = (a << 24) | (g << 16) | (g << 8) | (a / 2);
      }
      p.SetPixel(x, y, v);
    }
  return p;
}

struct BlurCase {
  int w, h;
  double rx, ry;
  int quality;
  Fill fill;
  int plainRx, plainRy;  // the whole-pixel radii the blur must use (rounded, then clamped to the side)
};

TEST(PictureBlur, SamePixelsAsThePlainBlur) {
  const BlurCase cases[] = {
      {37, 23, 2, 2, 3, Fill::Premultiplied, 2, 2},     // the backdrop's radius and quality
      {53, 41, 2, 2, 3, Fill::AnyBytes, 2, 2},          // columns beyond whole strips of 16
      {16, 32, 1, 6, 2, Fill::AnyBytes, 1, 6},          // exactly one strip
      {15, 9, 0, 4, 1, Fill::AnyBytes, 0, 4},           // columns only, narrower than a strip
      {40, 18, 7, 0, 2, Fill::Premultiplied, 7, 0},     // rows only
      {1, 1, 1, 1, 3, Fill::AnyBytes, 1, 1},            // a single pixel
      {19, 17, 40, 2.6, 1, Fill::AnyBytes, 19, 3},      // windows beyond the picture; rounded radius
      {300, 5, 140, 1, 1, Fill::OpaqueWhite, 140, 1},   // the largest sums a wide window holds
      {34, 300, 1, 149, 2, Fill::OpaqueWhite, 1, 149},
      {29, 31, 3, 5, 15, Fill::Premultiplied, 3, 5},    // the most passes
      {2100, 2, 2048, 1, 1, Fill::AnyBytes, 2048, 1},   // windows too wide for single precision
      {1, 2100, 0, 2047, 1, Fill::AnyBytes, 0, 2047},   // the widest window single precision takes
  };
  uint32_t seed = 1;
  for (const BlurCase& c : cases) {
    const Picture source = RandomPicture(c.w, c.h, c.fill, seed++);
    Picture fast = source;
    fast.Blur(c.rx, c.ry, c.quality);
    const Picture plain = PlainBlur(source, c.plainRx, c.plainRy, c.quality);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (fast.Pixel(x, y) != plain.Pixel(x, y) && wrong++ < 3)
          ADD_FAILURE() << c.w << "x" << c.h << " r " << c.rx << "," << c.ry << " q " << c.quality << " at (" << x
                        << ", " << y << "): " << std::hex << fast.Pixel(x, y) << " != " << plain.Pixel(x, y);
  }
}

}  // namespace
}  // namespace tirvo
