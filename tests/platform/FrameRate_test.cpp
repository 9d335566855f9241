#include "platform/FrameRate.h"

#include <gtest/gtest.h>

namespace tirvo {
namespace {

TEST(FrameRate, CountsTheLastSecondAndFallsToNoneWhenFramesStop) {
  FrameRate rate;
  EXPECT_EQ(rate.PerSecond(0), 0);
  for (int64_t t = 0; t <= 2000; t += 40) rate.Count(t);  // 25 a second for two seconds
  // The frame at 1000 ms is exactly a second old: it still counts.
  EXPECT_EQ(rate.PerSecond(2000), 26);
  EXPECT_EQ(rate.PerSecond(3000), 26);
  EXPECT_EQ(rate.PerSecond(3001), 0);
  // A stream that comes back after a stall is counted from its new frames only.
  rate.Count(5000);
  EXPECT_EQ(rate.PerSecond(5000), 1);
  rate.Reset();
  EXPECT_EQ(rate.PerSecond(5000), 0);
}

}  // namespace
}  // namespace tirvo
