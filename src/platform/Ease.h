// Easing curves for tweens (the standard Penner formulas), progress 0 .. 1 to eased 0 .. 1.
#pragma once

namespace tirvo {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, ExpoIn, ExpoOut, ExpoInOut, BackOut };

double ApplyEase(Ease ease, double t);

}  // namespace tirvo
