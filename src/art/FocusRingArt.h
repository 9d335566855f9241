// The key focus ring: a rounded outline a little outside the focused control's bounds.
#pragma once

#include "platform/Canvas.h"
#include "platform/DisplayObject.h"

namespace tirvo {

// How far the ring stands off the control, and how wide its dark line is (view units).
inline constexpr double FOCUS_RING_GAP = 2;
inline constexpr double FOCUS_RING_LINE = 2.5;
inline constexpr double FOCUS_RING_EDGE_LINE = 1.5;

// Everything the ring around a width x height control draws, with the control's top-left at
// the origin.
Rect FocusRingArea(double width, double height);
// Draws that ring.
void DrawFocusRing(Canvas& canvas, double width, double height);

}  // namespace tirvo
