// The changed parts of a frame as a few rectangles, so a present sends what changed and no more.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Canvas.h"

namespace tirvo {

class DamageRegion final {
 public:
  // Past this many, the pair of rectangles whose join wastes least is joined.
  static constexpr size_t MAX_RECTS = 8;

  DamageRegion() = default;
  DamageRegion(const IntRect& r) { Add(r); }  // NOLINT: a rectangle is a region

  // Touching rectangles are joined, so no two of Rects() touch.
  void Add(const IntRect& r);
  void Add(const DamageRegion& other);
  void Add(const std::vector<IntRect>& rects);
  void Clear() { m_Rects.clear(); }

  bool Empty() const { return m_Rects.empty(); }
  const std::vector<IntRect>& Rects() const { return m_Rects; }
  IntRect Bounds() const;
  int64_t Area() const;

 private:
  std::vector<IntRect> m_Rects;
};

}  // namespace tirvo
