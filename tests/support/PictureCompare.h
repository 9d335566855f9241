// Comparing two frames: how many pixels differ by more than blend rounding.
#pragma once

#include <cstdlib>

#include "platform/Picture.h"

namespace tirvo::testing {

// Counts pixels of two equally sized pictures that differ by more than one in any channel:
// pixman's wide and narrow blending paths may round a faded group one step apart, depending
// on the extent drawn, so that much is not a fault.
inline int Differences(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
      bool off = false;
      for (int c = 0; c < 32; c += 8) off = off || std::abs(int((p >> c) & 0xFF) - int((q >> c) & 0xFF)) > 1;
      n += off;
    }
  return n;
}

}  // namespace tirvo::testing
