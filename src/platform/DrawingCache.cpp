// DrawingCache: draws once per scale (and fraction, when asked), then blends the picture.
#include "platform/DrawingCache.h"

#include <cmath>

#include "platform/DisplayObject.h"

namespace tirvo {

void DrawingCache::Draw(Canvas& canvas, const Matrix& m, double alpha, const Rect& bounds, const DrawFn& draw,
                        Moves moves) {
  const Matrix& c = m_Matrix;
  const double dx = m.tx - c.tx, dy = m.ty - c.ty;
  const bool sameScale = !m_Stale && m.a == c.a && m.b == c.b && m.c == c.c && m.d == c.d;
  const bool sameFraction = moves == Moves::WholePixels || (dx == std::round(dx) && dy == std::round(dy));
  if (!sameScale || !sameFraction) {
    const Rect b = bounds.Transformed(m);
    if (b.Empty()) return;
    m_Matrix = m;
    m_Origin = {std::floor(b.x) - 1, std::floor(b.y) - 1};
    const int w = int(std::ceil(b.x + b.width) - m_Origin.x) + 1, h = int(std::ceil(b.y + b.height) - m_Origin.y) + 1;
    // An animation draws every frame: its picture is cleared and used again, not made anew.
    if (m_Picture && m_Picture->Width() == w && m_Picture->Height() == h)
      m_Picture->Clear();
    else
      m_Picture = std::make_shared<Picture>(w, h);
    m_Stale = false;
    Canvas inner(*m_Picture);
    inner.Transform(Matrix::Translate(-m_Origin.x, -m_Origin.y) * m);
    draw(inner);
  }
  const double x = m_Origin.x + std::round(m.tx - c.tx), y = m_Origin.y + std::round(m.ty - c.ty);
  canvas.DrawPicture(*m_Picture, Matrix::Translate(x, y), false, alpha);
}

}  // namespace tirvo
