// Path solver speed: the fast search against the literal one on the hardest of many random levels.
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/random/LiteralPathSolver.cpp"
#include "../tests/random/PathSolverBoards.h"
#include "platform/RandomSource.h"
#include "random/Generator.h"
#include "random/PathSolver.h"

namespace tirvo {
namespace {

// Most solutions from the start (the first of equals): the biggest search of the lot.
struct Hardest {
  LevelRecord record;
  std::size_t solutions = 0;
};

const Hardest& HardestGenerated() {
  static const Hardest hardest = [] {
    Hardest h;
    SeededRandomSource source(2026);
    Generator generator(source);
    for (int i = 0; i < 3000; ++i) {
      GeneratedLevel level = generator.Generate();
      if (level.solutions.size() > h.solutions) h = {level.record, level.solutions.size()};
    }
    return h;
  }();
  return hardest;
}

// Boards with every neighbour pair linked at 0.7, far denser than the generator's shapes.
const Hardest& HardestDenseBoard() {
  static const Hardest hardest = [] {
    Hardest h;
    std::mt19937 rng(2026);
    PathSolver solver;
    for (int i = 0; i < 300; ++i) {
      LevelRecord r;
      if (!testing::RandomBoard(rng, 0.7, 0.0, r)) continue;
      const std::size_t n = solver.Search(r, StartPosition(r)).size();
      if (n > h.solutions) h = {r, n};
    }
    return h;
  }();
  return hardest;
}

void Fast(benchmark::State& state, const Hardest& (*level)()) {
  const Hardest& h = level();
  PathSolver solver;
  for (auto _ : state) benchmark::DoNotOptimize(solver.Search(h.record, StartPosition(h.record)).size());
  state.counters["solutions"] = static_cast<double>(h.solutions);
}

void Literal(benchmark::State& state, const Hardest& (*level)()) {
  const Hardest& h = level();
  for (auto _ : state) benchmark::DoNotOptimize(testing::LiteralSolve(h.record, StartPosition(h.record)).size());
  state.counters["solutions"] = static_cast<double>(h.solutions);
}

BENCHMARK_CAPTURE(Fast, generated, HardestGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Literal, generated, HardestGenerated)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fast, dense_board, HardestDenseBoard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, dense_board, HardestDenseBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tirvo
