// Speed of the headless stage: a whole replayed level, and one frame of the drawn cube.
#include <benchmark/benchmark.h>

#include "engine/BuiltinLevels.h"
#include "engine/HeadlessStage.h"

namespace tirvo {
namespace {

// Build (virtual 1.5 s) and replay the demo's five swipes to completion, nothing drawn.
void BM_DemoReplayGraphOnly(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    HeadlessStage run;
    run.Play(DemoLevel());
    run.Stage().animateSolution("RFURB");
    frames += run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 5000);
  }
  state.counters["frames/level"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_DemoReplayGraphOnly)->Unit(benchmark::kMicrosecond);

// The same with blocks, snapshots and the cube's masked copies drawn.
void BM_DemoReplayDrawn(benchmark::State& state) {
  HeadlessStage::SharedCubePictures();
  for (auto _ : state) {
    HeadlessStage run(true);
    run.Play(DemoLevel());
    run.Stage().animateSolution("RFURB");
    run.RunUntil([&] { return !run.Stage().FrameLoopRunning(); }, 5000);
  }
}
BENCHMARK(BM_DemoReplayDrawn)->Unit(benchmark::kMillisecond);

// One display frame of a rolling, drawn cube (movement, stop rules, masks, bounds).
void BM_DrawnFrameWhileRolling(benchmark::State& state) {
  HeadlessStage run(true);
  run.Play(DemoLevel());
  run.Frame();
  int swipe = 0;
  for (auto _ : state) {
    if (!run.Cube().Rolling() && run.Cube().Target() < 0) {
      // Back and forth along the top bar keeps the cube rolling.
      run.Stage().Swipe(swipe++ % 2 ? 210 : 30);
    }
    run.Frame();
  }
}
BENCHMARK(BM_DrawnFrameWhileRolling)->Unit(benchmark::kMicrosecond);

// One display frame of a drawn cube at rest: nothing moves, so nothing should be redrawn.
void BM_DrawnFrameAtRest(benchmark::State& state) {
  HeadlessStage run(true);
  run.Play(DemoLevel());
  run.RunUntilIdle();
  for (auto _ : state) run.Frame();
}
BENCHMARK(BM_DrawnFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
