// Shape: runs its drawing code under the full matrix so vectors are rasterised at target size.
#include "platform/Shape.h"

namespace tirvo {

Shape::Shape(DrawFn draw, Rect bounds) : m_Draw(std::move(draw)), m_Bounds(bounds) {}

void Shape::SetDraw(DrawFn draw, Rect bounds) {
  m_Draw = std::move(draw);
  m_Bounds = bounds;
  Invalidate();
}

void Shape::DrawContent(Canvas& canvas, const Matrix& toTarget, double, bool) const {
  if (!m_Draw) return;
  canvas.Save();
  canvas.NewPath();
  canvas.Transform(toTarget);
  m_Draw(canvas);
  canvas.NewPath();
  canvas.Restore();
}

}  // namespace tirvo
