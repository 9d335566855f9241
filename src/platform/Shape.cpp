// Shape: runs its drawing code under the full matrix so vectors are rasterised at target size.
#include "platform/Shape.h"

#include <cmath>

namespace tirvo {

Shape::Shape(DrawFn draw, Rect bounds) : m_Draw(std::move(draw)), m_Bounds(bounds) {}

void Shape::SetDraw(DrawFn draw, Rect bounds) {
  m_Draw = std::move(draw);
  m_Bounds = bounds;
  m_Cache.reset();
  Invalidate();
}

void Shape::SetCached(bool on) {
  if (on == m_Cached) return;
  m_Cached = on;
  m_Cache.reset();
  Invalidate();
}

void Shape::DrawCached(Canvas& canvas, const Matrix& m, double alpha) const {
  const Matrix& c = m_CacheMatrix;
  const bool sameScale = m_Cache && m.a == c.a && m.b == c.b && m.c == c.c && m.d == c.d;
  if (!sameScale) {
    const Rect b = m_Bounds.Transformed(m);
    if (b.Empty()) return;
    m_CacheMatrix = m;
    m_CacheOrigin = {std::floor(b.x) - 1, std::floor(b.y) - 1};
    m_Cache = std::make_shared<Picture>(int(std::ceil(b.x + b.width) - m_CacheOrigin.x) + 1,
                                        int(std::ceil(b.y + b.height) - m_CacheOrigin.y) + 1);
    Canvas inner(*m_Cache);
    inner.Transform(Matrix::Translate(-m_CacheOrigin.x, -m_CacheOrigin.y) * m);
    m_Draw(inner);
  }
  const double x = m_CacheOrigin.x + std::round(m.tx - c.tx), y = m_CacheOrigin.y + std::round(m.ty - c.ty);
  canvas.DrawPicture(*m_Cache, Matrix::Translate(x, y), false, alpha);
}

void Shape::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool) const {
  if (!m_Draw) return;
  if (m_Cached) {
    DrawCached(canvas, toTarget, alpha);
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
