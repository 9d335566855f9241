// Random mode in a 720 x 1280 window: the "new level" tap (generation and preview in the handler)
// and the worst tick + compose from the panel through the intro and an eye replay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/Clipboard.h"
#include "platform/KeyValueStore.h"
#include "platform/PlayServices.h"
#include "platform/RandomSource.h"
#include "platform/Sound.h"
#include "platform/WebService.h"
#include "shell/AppShell.h"
#include "shell/RandomModeScreen.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 720, H = 1280;
constexpr int64_t DISPLAY_MS = 16;

class MemoryStore final : public KeyValueStore {
 public:
  std::optional<std::string> Read(std::string_view store, std::string_view field) override {
    auto it = m_Fields.find(std::string(store) + "/" + std::string(field));
    return it == m_Fields.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Write(std::string_view store, std::string_view field, std::string_view value) override {
    m_Fields[std::string(store) + "/" + std::string(field)] = std::string(value);
    return true;
  }

 private:
  std::map<std::string, std::string> m_Fields;
};

class NoSignIn final : public SignInService {
 public:
  void Initialise(const SignInOptions&) override {}
  std::optional<PlayAccount> CurrentAccount() const override { return std::nullopt; }
  void SignIn() override {}
  void SignOut() override {}
  std::vector<SignInEvent> TakeEvents() override { return {}; }
};

class NoGames final : public GamesService {
 public:
  void Initialise() override {}
  void SubmitScore(const std::string&, int64_t, const std::string&, bool) override {}
  void UnlockAchievement(const std::string&, bool) override {}
  void ShowAchievements() override {}
  void ShowLeaderboards() override {}
};

struct RandomApp {
  MemoryStore store;
  QuietSoundDevice sound;
  OfflineWebService web;
  MemoryClipboard clipboard;
  NoSignIn signIn;
  NoGames games;
  SeededRandomSource random{2024};
  AppShell shell{AppServices{store, sound, web, clipboard, signIn, games, random}};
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
