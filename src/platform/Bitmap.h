// A display object showing a picture with its top-left corner at the local origin.
#pragma once

#include <cstdint>

#include "platform/DisplayObject.h"
#include "platform/Picture.h"

namespace tirvo {

class Bitmap final : public DisplayObject {
 public:
  Bitmap() = default;
  explicit Bitmap(PicturePtr picture, bool smoothing = false);

  const PicturePtr& GetPicture() const { return m_Picture; }
  void SetPicture(PicturePtr picture);

  bool Smoothing() const { return m_Smoothing; }
  void SetSmoothing(bool on);

  // When on, only pixels with alpha above 0 count as hits; otherwise the whole rectangle.
  bool PixelHitTest() const { return m_PixelHit; }
  void SetPixelHitTest(bool on) { m_PixelHit = on; }

  Rect ContentBounds() const override;
  void DrawContent(Canvas& canvas, const Matrix& toTarget, double alpha, bool smoothing) const override;

 protected:
  bool ContentHit(Point local) const override;
  bool TakeContentChange() override;
  bool AppliesAlpha() const override { return true; }

 private:
  // The part of a large picture that has any ink, found again whenever the picture changes.
  const IntRect* InkedPart() const;

  PicturePtr m_Picture;
  bool m_Smoothing = false;
  mutable uint64_t m_InkedVersion = 0;
  mutable const Picture* m_InkedPicture = nullptr;
  mutable IntRect m_Inked;
  bool m_PixelHit = false;
  uint64_t m_SeenVersion = 0;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace tirvo
