// DamageRegion: joining touching rectangles and, past the limit, the least wasteful pair.
#include "platform/DamageRegion.h"

#include <algorithm>

namespace tirvo {
namespace {

// Keeps damage as a short list of rectangles. Every Add appends the non-empty ones and runs
// Simplify, which joins touching pairs until none remain, then joins the cheapest pair while the
// list exceeds MAX_RECTS. A join is a bounding box, so the region can cover more than was added
// but not less.
IntRect Join(const IntRect& a, const IntRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Inclusive comparisons: a shared edge or corner counts, so x 0 with width 10 touches x 10.
bool Touch(const IntRect& a, const IntRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

int64_t AreaOf(const IntRect& r) { return int64_t(r.width) * r.height; }

void Simplify(std::vector<IntRect>& rects) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size() && !joined; ++j)
        if (Touch(rects[i], rects[j])) {
          rects[i] = Join(rects[i], rects[j]);
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          // Restart the scan, since the larger box may now touch rectangles already passed.
          joined = true;
        }
  }
  while (rects.size() > DamageRegion::MAX_RECTS) {
    size_t bi = 0, bj = 1;
    int64_t best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        // Pixels covered needlessly: two 10x10 squares 10 apart in a row join to 30x10, wasting
        // 100. Nothing overlaps by now, so waste is never negative and -1 can mean no pair yet.
        const int64_t waste = AreaOf(Join(rects[i], rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    rects[bi] = Join(rects[bi], rects[bj]);
    rects.erase(rects.begin() + std::ptrdiff_t(bj));
    Simplify(rects);
  }
}

}  // namespace

void DamageRegion::Add(const IntRect& r) {
  if (r.Empty()) return;
  m_Rects.push_back(r);
  Simplify(m_Rects);
}

void DamageRegion::Add(const std::vector<IntRect>& rects) {
  for (const IntRect& r : rects)
    if (!r.Empty()) m_Rects.push_back(r);
  Simplify(m_Rects);
}

void DamageRegion::Add(const DamageRegion& other) { Add(other.m_Rects); }

IntRect DamageRegion::Bounds() const {
  if (m_Rects.empty()) return {};
  IntRect all = m_Rects.front();
  for (const IntRect& r : m_Rects) all = Join(all, r);
  return all;
}

// A plain sum counts no pixel twice, because Simplify leaves no overlaps.
int64_t DamageRegion::Area() const {
  int64_t a = 0;
  for (const IntRect& r : m_Rects) a += AreaOf(r);
  return a;
}

}  // namespace tirvo
