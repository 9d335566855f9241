// Worst tick + compose of the main menu's animations in a 720 x 1280 window: opening, a page, closing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "app/GameParts.h"
#include "platform/Stage.h"
#include "shell/AppShell.h"
#include "shell/MainMenuScreen.h"
#include "shell/PlayGamesWindows.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 720, H = 1280;
// The display's own rate: every tick composes, as a 60 Hz screen asks for frames.
constexpr int64_t DISPLAY_MS = 16;

struct MenuApp {
  OfflineServices services;
  Half random;
  AppShell shell{services.With(random), PlugGameParts};
  int64_t now = 0;
  double worst = 0, total = 0;
  int frames = 0;

  MenuApp() {
    shell.Resize(W, H);
    while (shell.CurrentScreen() != ScreenId::MainMenu && now < 20000) shell.tick(now += DISPLAY_MS);
  }
  MainMenuScreen* Menu() { return dynamic_cast<MainMenuScreen*>(shell.CurrentScreenObject()); }
  // Runs `ms` of display frames, timing each tick (which composes the frame); the worst of them.
  double Run(int64_t ms) {
    double phaseWorst = 0;
    for (const int64_t end = now + ms; now < end;) {
      const auto t0 = Clock::now();
      shell.tick(now += DISPLAY_MS);
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      worst = std::max(worst, s);
      phaseWorst = std::max(phaseWorst, s);
      total += s;
      ++frames;
    }
    return phaseWorst;
  }
  void TapNamed(const char* name) {
    DisplayObjectPtr o = shell.GetRuntime().GetStage().FindChild(name);
    if (!o) return;
    const Rect b = o->LocalBounds();
    const Point p = o->LocalToStage({b.x + b.width / 2, b.y + b.height / 2});
    shell.PointerDown(p.x, p.y);
    shell.PointerUp(p.x, p.y);
  }
};

// One whole round: the menu slides in and opens, the settings page opens and closes, the menu
// opens again. Reported: the worst and the mean frame.
void BM_MenuAnimations(benchmark::State& state) {
  MenuApp app;
  PlayGamesWindows windows(app.shell.DialogLayer(), app.shell.GetRuntime());
  std::vector<AchievementRow> rows;
  for (int k = 1; k <= ACHIEVEMENT_COUNT; ++k)
    rows.push_back({std::to_string(10 * k) + " levels opened", k < 4 ? std::optional<int64_t>(1) : std::nullopt});
  double opening = 0, page = 0, reopening = 0, window = 0;
  for (auto _ : state) {
    app.shell.menuEntryX = -400;
    app.shell.MoveTo(ScreenId::MainMenu);
    opening = std::max(opening, app.Run(3200));
    app.TapNamed("btn5");
    page = std::max(page, app.Run(1800));
    app.TapNamed("closeBtn");
    reopening = std::max(reopening, app.Run(2800));
    // The achievements window fading in over the whole view, then closed.
    windows.ShowAchievementsWindow(rows);
    window = std::max(window, app.Run(400));
    windows.Close();
    window = std::max(window, app.Run(50));
  }
  state.counters["worst_frame_ms"] = app.worst * 1000;
  state.counters["worst_opening_ms"] = opening * 1000;
  state.counters["worst_page_ms"] = page * 1000;
  state.counters["worst_reopening_ms"] = reopening * 1000;
  state.counters["worst_window_ms"] = window * 1000;
  state.counters["mean_frame_ms"] = app.frames ? app.total / app.frames * 1000 : 0;
  state.counters["frames"] = app.frames;
}
BENCHMARK(BM_MenuAnimations)->Unit(benchmark::kMillisecond)->Iterations(5);

// The opening only, from the first entry after start-up (the cold case: nothing drawn before).
void BM_MenuOpeningFirstEntry(benchmark::State& state) {
  double worst = 0;
  for (auto _ : state) {
    MenuApp app;
    app.Run(3200);
    worst = std::max(worst, app.worst);
  }
  state.counters["worst_frame_ms"] = worst * 1000;
}
BENCHMARK(BM_MenuOpeningFirstEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tirvo
