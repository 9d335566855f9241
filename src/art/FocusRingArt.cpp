// FocusRingArt: the dark line with its light inner edge, rounded to suit pills, tiles and round buttons.
#include "art/FocusRingArt.h"

#include <algorithm>

#include "art/UiStyle.h"

namespace tirvo {

namespace {
constexpr double MAX_CORNER = 14;
constexpr double OUTSET = FOCUS_RING_GAP + FOCUS_RING_LINE;
}  // namespace

Rect FocusRingArea(double width, double height) {
  // Half a unit more for the antialiased edge.
  const double out = OUTSET + 0.5;
  return {-out, -out, width + 2 * out, height + 2 * out};
}

void DrawFocusRing(Canvas& canvas, double width, double height) {
  const double corner = std::min({MAX_CORNER, width / 2, height / 2});
  const double mid = FOCUS_RING_GAP + FOCUS_RING_LINE / 2;
  canvas.RoundedRectangle(-mid, -mid, width + 2 * mid, height + 2 * mid, corner + mid);
  canvas.Stroke(art::FOCUS_RING, FOCUS_RING_LINE);
  const double edge = FOCUS_RING_GAP - FOCUS_RING_EDGE_LINE / 2;
  canvas.RoundedRectangle(-edge, -edge, width + 2 * edge, height + 2 * edge, corner + edge);
  canvas.Stroke(art::FOCUS_RING_EDGE, FOCUS_RING_EDGE_LINE);
}

}  // namespace tirvo
