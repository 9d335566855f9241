// FocusRingArt: the dark line with its light inner edge, rounded to suit pills, tiles and round buttons.
#include "art/FocusRingArt.h"

#include <algorithm>

#include "art/UiStyle.h"

namespace tirvo {

namespace {
constexpr double TILE_CORNER = 12;
// Up to this size a square control is a round button or a hexagon, and gets a round ring.
constexpr double ROUND_SIZE = 72;
constexpr double OUTSET = FOCUS_RING_GAP + FOCUS_RING_LINE;
}  // namespace

Rect FocusRingArea(double width, double height) {
  // Half a unit more for the antialiased edge.
  const double out = OUTSET + 0.5;
  return {-out, -out, width + 2 * out, height + 2 * out};
}

void DrawFocusRing(Canvas& canvas, double width, double height) {
  const double shortSide = std::min(width, height), longSide = std::max(width, height);
  const bool pill = longSide >= 2 * shortSide;
  const bool round = longSide <= ROUND_SIZE && longSide - shortSide < 4;
  const double corner = pill || round ? shortSide / 2 : std::min(TILE_CORNER, shortSide / 2);
  const double mid = FOCUS_RING_GAP + FOCUS_RING_LINE / 2;
  canvas.RoundedRectangle(-mid, -mid, width + 2 * mid, height + 2 * mid, corner + mid);
  canvas.Stroke(art::FOCUS_RING, FOCUS_RING_LINE);
  const double edge = FOCUS_RING_GAP - FOCUS_RING_EDGE_LINE / 2;
  canvas.RoundedRectangle(-edge, -edge, width + 2 * edge, height + 2 * edge, corner + edge);
  canvas.Stroke(art::FOCUS_RING_EDGE, FOCUS_RING_EDGE_LINE);
}

}  // namespace tirvo
