// Small builders for tween targets and options; any screen can use them instead of its own copy.
#pragma once

#include <functional>
#include <utility>

#include "platform/Runtime.h"

namespace tirvo {

inline DisplayProps AlphaTo(double alpha) {
  DisplayProps p;
  p.alpha = alpha;
  return p;
}

inline DisplayProps XTo(double x) {
  DisplayProps p;
  p.x = x;
  return p;
}

inline TweenOptions Options(Ease ease, double delay = 0, std::function<void()> then = {}) {
  TweenOptions o;
  o.ease = ease;
  o.delay = delay;
  o.onComplete = std::move(then);
  return o;
}

}  // namespace tirvo
