// Draws a display tree into a picture: whole frames, damaged parts of frames, or one layer.
#pragma once

#include <vector>

#include "platform/Canvas.h"
#include "platform/DamageRegion.h"
#include "platform/DisplayObject.h"
#include "platform/Picture.h"

namespace tirvo {

class Compositor final {
 public:
  // Composes root into frame at pixelScale frame pixels per root unit (the frame is made at
  // the window's pixel size, never upscaled), over the ground colour (straight ARGB; 0 =
  // transparent). Only what changed since the previous call is redrawn: moved, changed, added
  // and removed objects repaint their old and new areas. Returns the bounds of what was redrawn
  // (empty when nothing changed).
  IntRect Compose(Picture& frame, DisplayObject& root, double pixelScale, uint32_t ground = 0);
  // The next Compose redraws everything.
  void InvalidateAll() { m_Full = true; }
  // Areas redrawn by the last Compose, in frame pixels.
  const DamageRegion& LastDamage() const { return m_Damage; }
  // With tracking off every Compose is a full redraw (for comparison).
  void SetDamageTracking(bool on) { m_Tracking = on; }

  // Draws object and its descendants into target with m mapping the object's local coordinates
  // to target pixels; the object's own placement, opacity and visibility are not applied (its
  // children's are). `smoothing` smooths every picture drawn.
  static void DrawInto(Picture& target, const DisplayObject& object, const Matrix& m, bool smoothing = false);

 private:
  // Brings every node's drawn bounds up to date and collects the areas that changed.
  // `spread` is how far blurred ancestors smear this object's pixels.
  static Rect Track(DisplayObject& object, const Matrix& toRoot, bool forced, bool hidden, Point spread,
                    double pixelScale, std::vector<Rect>& damage);
  // Draws object (own placement already in m) at the given opacity; when cull is set, subtrees
  // whose drawn bounds miss every cull rectangle are skipped.
  static void DrawSubtree(Canvas& canvas, const DisplayObject& object, const Matrix& m, double alpha, bool smoothing,
                          const std::vector<Rect>* cull, bool unblurred = false);
  // Draws a blurred object through a picture of its own.
  static void DrawBlurred(Canvas& canvas, const DisplayObject& object, const Matrix& m, double alpha, bool smoothing);

  DamageRegion m_Damage;
  bool m_Full = true;
  bool m_Tracking = true;
  const Picture* m_LastFrame = nullptr;
  int m_LastWidth = 0;
  int m_LastHeight = 0;
  double m_LastScale = 0;
  const DisplayObject* m_LastRoot = nullptr;
};

}  // namespace tirvo
