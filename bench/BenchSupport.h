// Setup shared by the benches: the frame-memcpy yardstick, a fixed random source and the
// in-memory services a whole game runs on.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/CameraRoll.h"
#include "platform/Clipboard.h"
#include "platform/MemoryStore.h"
#include "platform/OfflinePlayServices.h"
#include "platform/QrCodec.h"
#include "platform/RandomSource.h"
#include "platform/Sound.h"
#include "platform/WebService.h"
#include "shell/AppServices.h"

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

// Every service of a game but its random source, in memory and offline; declare it before the
// shell that borrows it.
struct OfflineServices {
  MemoryStore store;
  QuietSoundDevice sound;
  OfflineWebService web;
  MemoryClipboard clipboard;
  ScriptedQrCodec qr;
  MemoryCameraRoll cameraRoll;
  OfflineSignInService signIn;
  OfflineGamesService games;

  AppServices With(RandomSource& random) {
    return {store, sound, web, clipboard, signIn, games, random, qr, cameraRoll};
  }
};

}  // namespace tirvo
