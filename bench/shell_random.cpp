// Random mode in a 720 x 1280 window: the "new level" tap (generation and preview in the handler)
// and the worst tick + compose from the panel through the intro and an eye replay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "BenchSupport.h"
#include "app/GameParts.h"
#include "shell/AppShell.h"
#include "random/RandomModeScreen.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 720, H = 1280;
constexpr int64_t DISPLAY_MS = 16;

struct RandomApp {
  OfflineServices services;
  SeededRandomSource random{2024};
  AppShell shell{services.With(random), PlugGameParts};
  int64_t now = 0;
  double worst = 0, total = 0;
  int frames = 0;

  RandomApp() {
    shell.Resize(W, H);
    while (shell.CurrentScreen() != ScreenId::MainMenu && now < 20000) shell.tick(now += DISPLAY_MS);
    shell.MoveTo(ScreenId::RandomMode);
    Run(2200, false);
  }
  RandomModeScreen* Screen() { return dynamic_cast<RandomModeScreen*>(shell.CurrentScreenObject()); }
  void Run(int64_t ms, bool timed = true) {
    for (const int64_t end = now + ms; now < end;) {
      const auto t0 = Clock::now();
      shell.tick(now += DISPLAY_MS);
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      if (!timed) continue;
      worst = std::max(worst, s);
      total += s;
      ++frames;
    }
  }
};

void BM_RandomNewLevelTap(benchmark::State& state) {
  RandomApp app;
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    app.Screen()->createForMe();
    worst = std::max(worst, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_RandomNewLevelTap)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One round: a new level, its 2 s intro, the eye's replay to the goal and the return to the panel.
void BM_RandomLevelFrames(benchmark::State& state) {
  RandomApp app;
  for (auto _ : state) {
    app.Screen()->createForMe();
    app.Run(300);
    app.Screen()->playRandomLevel();
    app.Run(2200);
    app.Screen()->calculateShortestPath();
    for (int i = 0; i < 1000 && app.shell.sw->FrameLoopRunning(); ++i) app.Run(DISPLAY_MS);
    app.Run(1300);
  }
  state.counters["worst_frame_ms"] = app.worst * 1000;
  state.counters["mean_frame_ms"] = app.frames ? app.total / app.frames * 1000 : 0;
  state.counters["frames"] = app.frames;
}
BENCHMARK(BM_RandomLevelFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tirvo
