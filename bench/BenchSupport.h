// Setup shared by the benches: the frame-memcpy yardstick and a fixed random source.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/RandomSource.h"

namespace tirvo {

// Seconds for one memcpy of a whole frame, measured now, so each figure has its own yardstick.
inline double MemcpySeconds(int width, int height) {
  std::vector<uint32_t> a(static_cast<size_t>(width) * height, 0xFFE0DFDF), b(a.size());
  constexpr int REPS = 200;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < REPS; ++i) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / REPS;
}

class Half final : public RandomSource {
 public:
  double Next() override { return 0.5; }
};

}  // namespace tirvo
