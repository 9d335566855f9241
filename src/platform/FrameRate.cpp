/*
 * Counting a frame also trims the sliding window, so the rate is just the number of times left.
 */
#include "platform/FrameRate.h"

namespace tirvo {
namespace {

constexpr int64_t WINDOW_MS = 1000;

}  // namespace

void FrameRate::Count(int64_t nowMs) {
  // Added before trimming: its own age is 0, so the loop stops before the deque runs empty.
  m_Times.push_back(nowMs);
  while (nowMs - m_Times.front() > WINDOW_MS) m_Times.pop_front();
}

double FrameRate::PerSecond(int64_t nowMs) const {
  if (m_Times.empty() || nowMs - m_Times.back() > WINDOW_MS) return 0;
  return static_cast<double>(m_Times.size());
}

}  // namespace tirvo
