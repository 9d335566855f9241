// What the whole game's tick costs at 2x for the things that loop or move on their own: the menu's
// turning emblem, a tutorial card over level 1, a rolling cube over the drifting background and a
// level's intro; and what a move between two screens costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/GameParts.h"
#include "engine/PuzzleStage.h"
#include "shell/AppShell.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 640, H = 1136;
constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;

struct Game {
  OfflineServices services;
  Half random;
  AppShell shell{services.With(random), PlugGameParts};
  int64_t now = 0;
  int next = 0;

  Game() {
    shell.Resize(W, H);
    while (shell.CurrentScreen() != ScreenId::MainMenu && now < 20000) shell.tick(now += FRAME_MS);
    Run(4000);  // the menu's opening
  }
  void Run(int64_t ms) {
    for (const int64_t end = now + ms; now < end;) shell.tick(now += FRAME_MS);
    shell.TakeDamage();
  }
  void Play(unsigned level) {
    shell.selectedLevel = level;
    shell.MoveTo(ScreenId::Campaign);
    Run(7000);  // the badge's intro and the stage's fade
  }
  void KeepRolling() {
    static constexpr AppKey KEYS[] = {AppKey::DirR, AppKey::DirL, AppKey::DirU, AppKey::DirD, AppKey::DirF, AppKey::DirB};
    if (!shell.sw || !shell.sw->m_Player) return;
    const Player& p = *shell.sw->m_Player;
    if (p.Rolling() || p.moving) return;
    for (int i = 0; i < 6 && !p.Rolling(); ++i) {
      shell.KeyDown(KEYS[(next++) % 6]);
      shell.GetRuntime().AdvanceTo(now += FRAME_MS);
    }
  }
};

// One 30 Hz tick (clock, screens, compose) as a multiple of a frame memcpy, and what it damaged.
template <typename Before>
void TimeTicks(benchmark::State& state, Game& g, Before before) {
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    before();
    const auto t0 = Clock::now();
    g.shell.tick(g.now += FRAME_MS);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    pixels += g.shell.TakeDamage().Area();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = total / n / memcpy;
  state.counters["damaged_px"] = static_cast<double>(pixels) / n;
}

void BM_MenuAtRestTick(benchmark::State& state) {
  Game g;
  TimeTicks(state, g, [] {});
}
BENCHMARK(BM_MenuAtRestTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TutorialCardTick(benchmark::State& state) {
  Game g;
  g.Play(0);
  TimeTicks(state, g, [] {});
}
BENCHMARK(BM_TutorialCardTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Level 5 has no tutorial card; the background drifts while the cube rolls.
void BM_CampaignRollingTick(benchmark::State& state) {
  Game g;
  g.Play(4);
  TimeTicks(state, g, [&g] { g.KeepRolling(); });
}
BENCHMARK(BM_CampaignRollingTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every tick of level 5's intro, from the badge's run to the first frame of play, again and again.
void BM_CampaignIntroTick(benchmark::State& state) {
  Game g;
  g.shell.selectedLevel = 4;
  g.shell.MoveTo(ScreenId::Campaign);
  TimeTicks(state, g, [&g] {
    if (!g.shell.sw->FrameLoopRunning()) return;
    g.shell.MoveTo(ScreenId::LevelSelect);
    g.shell.selectedLevel = 4;
    g.shell.MoveTo(ScreenId::Campaign);
  });
}
BENCHMARK(BM_CampaignIntroTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Leaving the menu for the level list and back: each screen's Leave and scope, and the next one's
// controls made afresh.
void BM_ScreenMoveThereAndBack(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.shell.MoveTo(ScreenId::LevelSelect);
    g.shell.MoveTo(ScreenId::MainMenu);
  }
}
BENCHMARK(BM_ScreenMoveThereAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
