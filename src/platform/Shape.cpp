// Shape: runs its drawing code under the full matrix so vectors are rasterised at target size.
#include "platform/Shape.h"

namespace tirvo {

Shape::Shape(DrawFn draw, Rect bounds) : m_Draw(std::move(draw)), m_Bounds(bounds) {}

void Shape::SetDraw(DrawFn draw, Rect bounds) {
  m_Draw = std::move(draw);
  m_Bounds = bounds;
  m_Cache.Reset();
  Invalidate();
}

void Shape::SetCached(bool on) {
  if (on == m_Cached) return;
  m_Cached = on;
  m_Cache.Reset();
  Invalidate();
}

void Shape::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool) const {
  if (!m_Draw) return;
  if (m_Cached) {
    m_Cache.Draw(canvas, toTarget, alpha, m_Bounds, m_Draw, DrawingCache::Moves::WholePixels);
    return;
  }
  canvas.Save();
  canvas.NewPath();
  canvas.Transform(toTarget);
  m_Draw(canvas);
  canvas.NewPath();
  canvas.Restore();
}

}  // namespace tirvo
