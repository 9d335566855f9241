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

const IntRect* Bitmap::InkedPart() const {
  // Stage layers and snapshots are mostly transparent; blending their empty parts costs most of
  // a frame. Small pictures are not worth the scan.
  constexpr int64_t SCAN_FROM_PIXELS = 256 * 256;
  if (int64_t(m_Picture->Width()) * m_Picture->Height() < SCAN_FROM_PIXELS) return nullptr;
  if (m_InkedPicture != m_Picture.get() || m_InkedVersion != m_Picture->Version()) {
    m_InkedPicture = m_Picture.get();
    m_InkedVersion = m_Picture->Version();
    const IntRect b = m_Picture->BoundsOfVisible();
    // A smoothed picture reaches a pixel past its last inked one.
    m_Inked = b.Empty() ? b : IntRect{b.x - 1, b.y - 1, b.width + 2, b.height + 2};
  }
  return &m_Inked;
}

void Bitmap::DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const {
  if (!m_Picture) return;
  const IntRect* part = InkedPart();
  if (part && part->Empty()) return;
  canvas.DrawPicture(*m_Picture, toTarget, m_Smoothing || smoothing, alpha, part);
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
