// Small numeric helpers shared by the engine.
#pragma once

namespace tirvo {

struct Util final {
  static constexpr double Lerp(double a, double b, double t) { return a * (1.0 - t) + b * t; }
};

}  // namespace tirvo
