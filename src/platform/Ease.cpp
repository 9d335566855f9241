// The easing formulas.
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>

namespace tirvo {

// Clamps progress to 0 .. 1, then applies the chosen curve.
double ApplyEase(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return t * (2 - t);
    case Ease::QuadInOut:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::ExpoIn:
      // Without the test, t = 0 would give 2^-10, about 0.001, and not 0.
      return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
    case Ease::ExpoOut:
      return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
    case Ease::ExpoInOut:
      if (t == 0 || t == 1) return t;
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    case Ease::BackOut: {
      if (t == 0) return 0;  // the formula leaves a rounding residue at the start
      const double s = 1.70158;
      const double u = t - 1;
      // Overshoots before settling: t = 0.5 gives u = -0.5 and 0.25 * 0.35079 + 1, about 1.088,
      // while t = 1 gives exactly 1.
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

}  // namespace tirvo
