// Speed of the swipe solver on the built-in level with the most reachable places.
#include <benchmark/benchmark.h>

#include "engine/BuiltinLevels.h"
#include "engine/SwipeSolver.h"

namespace {

using namespace tirvo;

// The hardest level for the search: the most resting places to expand.
const LevelRecord& Hardest() {
  static const LevelRecord* hardest = [] {
    const LevelRecord* best = &BuiltinLevels().front();
    int most = -1;
    for (const LevelRecord& r : BuiltinLevels()) {
      SwipeSolver solver;
      const auto s = solver.Solve(r);
      if (s && s->reachable > most) {
        most = s->reachable;
        best = &r;
      }
    }
    return best;
  }();
  return *hardest;
}

// Graph built once; only the search.
void BM_SolveBuiltGraph(benchmark::State& state) {
  SwipeSolver solver;
  const LevelRecord& r = Hardest();
  solver.Solve(r);
  const Connection* start = SwipeSolver::FaceCentre(solver.Grid(), r.start);
  const Connection* goal = SwipeSolver::FaceCentre(solver.Grid(), r.goal);
  for (auto _ : state) benchmark::DoNotOptimize(solver.Solve(start, goal));
  state.SetLabel(r.name + ", " + std::to_string(solver.Places().size()) + " places");
}
BENCHMARK(BM_SolveBuiltGraph)->Unit(benchmark::kMicrosecond);

// From the record: the graph-only grid is rebuilt every time, as the tools do per level.
void BM_SolveRecord(benchmark::State& state) {
  SwipeSolver solver;
  for (auto _ : state) benchmark::DoNotOptimize(solver.Solve(Hardest()));
}
BENCHMARK(BM_SolveRecord)->Unit(benchmark::kMicrosecond);

// The whole campaign, one solve per level.
void BM_SolveCampaign(benchmark::State& state) {
  SwipeSolver solver;
  for (auto _ : state)
    for (const LevelRecord& r : BuiltinLevels()) benchmark::DoNotOptimize(solver.Solve(r));
}
BENCHMARK(BM_SolveCampaign)->Unit(benchmark::kMillisecond);

}  // namespace
