// A display object drawn by vector code in its own coordinates, so it stays sharp at any scale.
#pragma once

#include <functional>

#include "platform/DisplayObject.h"
#include "platform/DrawingCache.h"

namespace tirvo {

class Shape final : public DisplayObject {
 public:
  using DrawFn = std::function<void(Canvas&)>;

  Shape() = default;
  // `bounds` must hold everything the drawing touches; it is the hit area and repaint area.
  Shape(DrawFn draw, Rect bounds);
  void SetDraw(DrawFn draw, Rect bounds);

  // Kept as a picture at the target's scale, drawn again only when the drawing or the scale
  // changes; moves land on whole pixels. For art that does not change but moves or sits under
  // things that do.
  void SetCached(bool on);

  Rect ContentBounds() const override { return m_Bounds; }
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  bool AppliesAlpha() const override { return m_Cached; }

 private:
  DrawFn m_Draw;
  Rect m_Bounds;
  bool m_Cached = false;
  mutable DrawingCache m_Cache;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace tirvo
