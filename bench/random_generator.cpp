// Time to generate one accepted random level, over 10000 seeds: median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/RandomSource.h"
#include "random/Generator.h"

namespace {

constexpr int SEEDS = 10000;

void BM_GenerateOneLevel(benchmark::State& state) {
  std::vector<double> micros;
  micros.reserve(SEEDS);
  double shapes = 0, tests = 0;
  for (auto _ : state) {
    micros.clear();
    // Each seed gets its own source and generator, so no level depends on those before it and the
    // same seeds recur each run. Building them stays outside the timed span.
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
      tirvo::SeededRandomSource source(seed);
      tirvo::Generator generator(source);
      const auto t0 = std::chrono::steady_clock::now();
      const tirvo::GeneratedLevel level = generator.Generate();
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(level.difficulty);
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      shapes += level.shapes;
      tests += level.tests;
    }
    double total = 0;
    for (double m : micros) total += m;
    // Manual time is given in seconds, so the summed microseconds are divided by 1e6; only
    // Generate() counts.
    state.SetIterationTime(total / 1e6);
  }
  std::sort(micros.begin(), micros.end());
  // Needs sorted, non-empty data. The index is truncated: with 10000 samples, 0.5 gives 4999 and
  // 0.99 gives 9899.
  auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
  // micros holds just the last iteration, while shapes and tests add up over all of them, hence
  // iterations times SEEDS.
  const double runs = static_cast<double>(state.iterations()) * SEEDS;
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["shapes_per_level"] = shapes / runs;
  state.counters["tests_on_last_shape"] = tests / runs;
}

BENCHMARK(BM_GenerateOneLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
