// A display object drawn by vector code in its own coordinates, so it stays sharp at any scale.
#pragma once

#include <functional>

#include "platform/DisplayObject.h"

namespace tirvo {

class Shape final : public DisplayObject {
 public:
  using DrawFn = std::function<void(Canvas&)>;

  Shape() = default;
  // `bounds` must hold everything the drawing touches; it is the hit area and repaint area.
  Shape(DrawFn draw, Rect bounds);
  void SetDraw(DrawFn draw, Rect bounds);

  Rect ContentBounds() const override { return m_Bounds; }
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 private:
  DrawFn m_Draw;
  Rect m_Bounds;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace tirvo
