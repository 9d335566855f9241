/*
 * Converts the picture to grey once, then hands it to the caller's reader at falling reductions
 * and returns at the first pass that yields texts. If none does, the smallest non-empty copy is
 * inverted in place and read once more. The ordering of found symbols stands apart: the passes
 * return the reader's texts in the order it gave them.
 */
#include "platform/QrStillPasses.h"

#include <algorithm>

namespace tirvo {

GreyPicture Grey(const Picture& picture) {
  GreyPicture g;
  g.width = picture.Width();
  g.height = picture.Height();
  g.pixels.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  const uint32_t* data = picture.Data();
  const int stride = picture.StridePixels();
  for (int y = 0; y < g.height; ++y) {
    const uint32_t* row = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    uint8_t* out = g.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    for (int x = 0; x < g.width; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // The weights add up to 256, so white stays 255 after the shift. Colour is already scaled by
      // alpha, so adding 255 - a supplies the white behind: black at alpha 128 gives 0 + 127 =
      // 127.
      const uint32_t luma = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
      out[x] = static_cast<uint8_t>(std::min<uint32_t>(255, luma + (255 - a)));
    }
  }
  return g;
}

GreyPicture Shrink(const GreyPicture& in, int factor) {
  GreyPicture out;
  if (factor <= 0) return out;
  out.width = in.width / factor;
  out.height = in.height / factor;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  const int area = factor * factor;
  // One running sum per output column, so the source is read row by row.
  std::vector<uint32_t> sums(static_cast<size_t>(out.width));
  for (int y = 0; y < out.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int dy = 0; dy < factor; ++dy) {
      const uint8_t* row = in.pixels.data() + static_cast<size_t>(y * factor + dy) * static_cast<size_t>(in.width);
      for (int x = 0; x < out.width; ++x)
        for (int dx = 0; dx < factor; ++dx) sums[static_cast<size_t>(x)] += row[x * factor + dx];
    }
    uint8_t* o = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    for (int x = 0; x < out.width; ++x) o[x] = static_cast<uint8_t>(sums[static_cast<size_t>(x)] / area);
  }
  return out;
}

std::vector<int> StillPassFactors(int width, int height) {
  // A photo's symbol is large, and a pass on a reduced copy is many times quicker; half size and
  // the whole picture follow for the symbols a reduction blurs away.
  const int longSide = std::max(width, height);
  std::vector<int> factors;
  // Rounds up, so the long side ends at or below the target: 4000 gives 5199 / 1200 = 4, hence 4,
  // 2, 1. For 2000 this is already 2, which the next line must not repeat.
  if (longSide > STILL_PASS_SIDE * 3 / 2) factors.push_back((longSide + STILL_PASS_SIDE - 1) / STILL_PASS_SIDE);
  if (longSide > STILL_PASS_SIDE && (factors.empty() || factors.back() > 2)) factors.push_back(2);
  factors.push_back(1);
  return factors;
}

std::vector<std::string> ReadStillPasses(const Picture& picture, const GreyReader& read) {
  if (picture.IsEmpty()) return {};
  const GreyPicture full = Grey(picture);
  GreyPicture smallest;
  for (const int factor : StillPassFactors(full.width, full.height)) {
    GreyPicture reduced = factor == 1 ? GreyPicture{} : Shrink(full, factor);
    const GreyPicture& image = factor == 1 ? full : reduced;
    if (std::vector<std::string> texts = read(image, false); !texts.empty()) return texts;
    // Moving is safe only after the read, since `image` refers to `reduced`. A very thin picture
    // can shrink to no pixels; the next pass then fills this instead.
    if (smallest.pixels.empty()) smallest = factor == 1 ? full : std::move(reduced);
  }
  // A card on a dark-mode screen; the smallest copy is enough.
  for (uint8_t& p : smallest.pixels) p = static_cast<uint8_t>(255 - p);
  return read(smallest, true);
}

std::vector<std::string> InReadingOrder(std::vector<FoundSymbol> found) {
  const auto before = [](const FoundSymbol& a, const FoundSymbol& b) {
    // Touching spans count as overlapping: 0 to 10 and 10 to 20 are ordered by x.
    if (a.top <= b.bottom && b.top <= a.bottom) return a.x < b.x;
    return a.y < b.y;
  };
  std::stable_sort(found.begin(), found.end(), before);
  std::vector<std::string> texts;
  for (FoundSymbol& f : found)
    if (!f.text.empty() && std::find(texts.begin(), texts.end(), f.text) == texts.end()) texts.push_back(std::move(f.text));
  return texts;
}

}  // namespace tirvo
