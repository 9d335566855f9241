// The six direction indicators btn_1..btn_6 and the "solved" banner, drawn in code.
#pragma once

#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace tirvo {

// Indicator k (1..6) points along screen angle INDICATOR_ANGLE[k] (degrees from +x toward +y):
// 1 L 210, 2 U 270, 3 B 330, 4 R 30, 5 D 90, 6 F 150.
inline constexpr double INDICATOR_ANGLE[7] = {0, 210, 270, 330, 30, 90, 150};

inline constexpr int INDICATOR_ART_SIZE = 40;       // square, in view units; chevron centred
inline constexpr int SOLVED_BANNER_W = 150;         // view units
inline constexpr int SOLVED_BANNER_H = 48;

// The chevron for indicator k at pixelScale pixels per view unit (a picture of
// INDICATOR_ART_SIZE * pixelScale square, rounded up). k outside 1..6 gives an empty picture.
Picture DrawIndicator(int k, double pixelScale);

// Centre of indicator k in the 320 x 568 view: L, U, B above the play area, F, D, R below, each
// on its own direction's side of the play area's centre and clear of every built-in structure.
// k outside 1..6 gives that centre.
Point IndicatorPosition(int k);

// "solved" in Comfortaa on a soft rounded panel, SOLVED_BANNER_W x SOLVED_BANNER_H view units.
Picture DrawSolvedBanner(double pixelScale);

}  // namespace tirvo
