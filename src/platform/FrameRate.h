// The rate a camera delivers now, from the times its frames came: those of the last second,
// and none once a second has passed without one (a stalled stream reads as stopped).
#pragma once

#include <cstdint>
#include <deque>

namespace tirvo {

class FrameRate final {
 public:
  void Count(int64_t nowMs);
  double PerSecond(int64_t nowMs) const;
  void Reset() { m_Times.clear(); }

 private:
  std::deque<int64_t> m_Times;  // arrival times within the last second
};

}  // namespace tirvo
