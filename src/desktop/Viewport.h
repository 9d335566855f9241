// Where the portrait view sits in a window of any size: letterboxing and pointer mapping.
#pragma once

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo::desktop {

struct Viewport {
  IntRect frame;           // the view's rectangle in window pixels (the rest is ground)
  double pixelScale = 1;   // window pixels per view unit

  // The largest view that fits, centred. A window smaller than one pixel per unit still
  // gets a frame of at least 1 x 1 so the app always has a picture to draw into.
  static Viewport Fit(int pixelWidth, int pixelHeight);

  // A point in window pixels to view units (may lie outside the view, in the ground).
  Point ToView(double pixelX, double pixelY) const;
};

}  // namespace tirvo::desktop
