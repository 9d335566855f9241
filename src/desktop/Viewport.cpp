// Letterboxing: keeps the view's aspect ratio and maps window pixels back to view units.
#include "desktop/Viewport.h"

#include <algorithm>
#include <cmath>

#include "shell/App.h"

namespace tirvo::desktop {

Viewport Viewport::Fit(int pixelWidth, int pixelHeight) {
  Viewport v;
  const double sx = static_cast<double>(std::max(pixelWidth, 1)) / APP_VIEW_W;
  const double sy = static_cast<double>(std::max(pixelHeight, 1)) / APP_VIEW_H;
  const double scale = std::min(sx, sy);
  // Whole pixels, so the frame is never stretched by a fraction of a pixel.
  v.frame.width = std::max(1, static_cast<int>(std::lround(APP_VIEW_W * scale)));
  v.frame.height = std::max(1, static_cast<int>(std::lround(APP_VIEW_H * scale)));
  v.frame.width = std::min(v.frame.width, std::max(pixelWidth, 1));
  v.frame.height = std::min(v.frame.height, std::max(pixelHeight, 1));
  v.frame.x = (pixelWidth - v.frame.width) / 2;
  v.frame.y = (pixelHeight - v.frame.height) / 2;
  v.pixelScale = static_cast<double>(v.frame.width) / APP_VIEW_W;
  return v;
}

Point Viewport::ToView(double pixelX, double pixelY) const {
  return {(pixelX - frame.x) / pixelScale, (pixelY - frame.y) / pixelScale};
}

}  // namespace tirvo::desktop
