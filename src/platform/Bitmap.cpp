// Bitmap: draws its picture, notices in-place redraws through the picture's version.
#include "platform/Bitmap.h"

#include <cmath>

namespace tirvo {

Bitmap::Bitmap(PicturePtr picture, bool smoothing) : m_Picture(std::move(picture)), m_Smoothing(smoothing) {
  if (m_Picture) m_SeenVersion = m_Picture->Version();
}

void Bitmap::SetPicture(PicturePtr picture) {
  m_Picture = std::move(picture);
  m_SeenVersion = m_Picture ? m_Picture->Version() : 0;
  Invalidate();
}

void Bitmap::SetSmoothing(bool on) {
  if (on != m_Smoothing) {
    m_Smoothing = on;
    Invalidate();
  }
}

Rect Bitmap::ContentBounds() const {
  if (!m_Picture) return {};
  return {0, 0, double(m_Picture->Width()), double(m_Picture->Height())};
}

void Bitmap::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const {
  if (m_Picture) canvas.DrawPicture(*m_Picture, toTarget, m_Smoothing || smoothing, alpha);
}

bool Bitmap::ContentHit(Point local) const {
  if (!ContentBounds().Contains(local)) return false;
  if (!m_PixelHit) return true;
  return (m_Picture->Pixel(int(std::floor(local.x)), int(std::floor(local.y))) >> 24) != 0;
}

bool Bitmap::TakeContentChange() {
  const uint64_t v = m_Picture ? m_Picture->Version() : 0;
  if (v == m_SeenVersion) return false;
  m_SeenVersion = v;
  return true;
}

}  // namespace tirvo
