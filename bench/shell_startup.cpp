// Start-up of the shell: the first loading frame, the heavy step after it, the sound synthesis.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/GameParts.h"
#include "art/SoundSynth.h"
#include "desktop/SqliteStore.h"
#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/QrCodec.h"
#include "platform/RandomSource.h"
#include "platform/Sound.h"
#include "platform/WebService.h"
#include "platform/OfflinePlayServices.h"
#include "shell/AppShell.h"

namespace {

using namespace tirvo;
namespace fs = std::filesystem;

struct Services {
  Services() : dir(fs::temp_directory_path() / ("tirvo-bench-start-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir);
    store = std::make_unique<desktop::SqliteStore>(dir / "tirvo.db");
  }
  ~Services() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  AppServices Get() { return {*store, sound, web, clipboard, signIn, games, random, qr, cameraRoll}; }

  fs::path dir;
  std::unique_ptr<desktop::SqliteStore> store;
  QuietSoundDevice sound;
  OfflineWebService web;
  MemoryClipboard clipboard;
  ScriptedQrCodec qr;
  MemoryCameraRoll cameraRoll;
  OfflineSignInService signIn;
  OfflineGamesService games;
  SeededRandomSource random{7};
};

constexpr int PIXEL_W = 720, PIXEL_H = 1278;

// Construction, the window's size and the two frames before the first one it presents.
void BM_FirstLoadingFrame(benchmark::State& state) {
  Services services;
  for (auto _ : state) {
    AppShell shell(services.Get(), PlugGameParts);
    shell.Resize(PIXEL_W, PIXEL_H);
    shell.tick(0);
    shell.tick(33);
    benchmark::DoNotOptimize(shell.Frame().Pixel(1, 1));
  }
}
BENCHMARK(BM_FirstLoadingFrame)->Unit(benchmark::kMillisecond);

// The tick after it, which does the rest of start-up (sounds come from the process-wide cache
// after the first run; the first run's synthesis is reported separately below).
void BM_StartupStep(benchmark::State& state) {
  Services services;
  for (auto _ : state) {
    state.PauseTiming();
    auto shell = std::make_unique<AppShell>(services.Get(), PlugGameParts);
    shell->Resize(PIXEL_W, PIXEL_H);
    shell->tick(0);
    shell->tick(33);
    state.ResumeTiming();
    shell->tick(66);
    benchmark::DoNotOptimize(shell->sss.size());
    state.PauseTiming();
    shell.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupStep)->Unit(benchmark::kMillisecond);

// What the first start-up step of a process adds: synthesising the five sounds.
void BM_SoundSynthesis(benchmark::State& state) {
  for (auto _ : state)
    for (SoundId id : {SoundId::Music, SoundId::Selected, SoundId::Dropped, SoundId::Close, SoundId::Step})
      benchmark::DoNotOptimize(art::SynthesizeSound(id).samples.size());
}
BENCHMARK(BM_SoundSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace
