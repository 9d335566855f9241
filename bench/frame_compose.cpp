// Frame costs of the level window at 2x: full compose, a cube-only frame, the third build tick, memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "art/CubeFrames.h"
#include "engine/BuiltinLevels.h"
#include "engine/BlockCodes.h"
#include "engine/Direction.h"
#include "platform/Compositor.h"
#include "platform/Stage.h"
#include "shell/LevelWindowApp.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 640, H = 1136;
constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;

const CubePictureSet& Cubes() {
  static const CubePictureSet cubes = std::make_shared<const std::vector<PicturePtr>>(WriteCube());
  return cubes;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct PlayingApp {
  LevelWindowApp app{DemoLevel(), Cubes()};
  int64_t now = 0;
  PlayingApp() {
    app.Resize(W, H);
    while (!app.Playing() && now < 10000) app.tick(now += FRAME_MS);
    app.tick(now += 2 * FRAME_MS);
  }
  // Keeps the cube rolling: a swipe in each direction in turn until one starts a roll.
  void KeepRolling() {
    static constexpr AppKey KEYS[] = {AppKey::DirR, AppKey::DirL, AppKey::DirU, AppKey::DirD, AppKey::DirF, AppKey::DirB};
    const Player& p = *app.Stage().m_Player;
    if (p.Rolling() || p.moving) return;
    for (int i = 0; i < 6 && !p.Rolling(); ++i) {
      app.KeyDown(KEYS[(m_Next++) % 6]);
      app.GetRuntime().AdvanceTo(now += FRAME_MS);
    }
  }
  int m_Next = 0;
};

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> a(static_cast<size_t>(W) * H, 0xFFE0DFDF), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

// Everything redrawn: what a resize or the first frame costs.
void BM_FullPlayFrame(benchmark::State& state) {
  PlayingApp p;
  Picture frame(W, H);
  Compositor compositor;
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  for (auto _ : state) {
    compositor.InvalidateAll();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(compositor.Compose(frame, p.app.GetRuntime().GetStage(), 2.0, GROUND_COLOUR));
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_FullPlayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One 30 Hz frame while the cube rolls and nothing else moves: the compose alone ...
void BM_CubeFrameCompose(benchmark::State& state) {
  PlayingApp p;
  Picture frame(W, H);
  Compositor compositor;
  compositor.Compose(frame, p.app.GetRuntime().GetStage(), 2.0, GROUND_COLOUR);
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  int64_t pixels = 0, rolling = 0;
  for (auto _ : state) {
    p.KeepRolling();
    p.app.GetRuntime().AdvanceTo(p.now += FRAME_MS);
    rolling += p.app.Stage().m_Player->Rolling();
    const auto t0 = Clock::now();
    const IntRect d = compositor.Compose(frame, p.app.GetRuntime().GetStage(), 2.0, GROUND_COLOUR);
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    total += s;
    pixels += static_cast<int64_t>(d.width) * d.height;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = total / n / memcpy;
  state.counters["damaged_px"] = static_cast<double>(pixels) / n;
  state.counters["rolling_share"] = static_cast<double>(rolling) / n;
}
BENCHMARK(BM_CubeFrameCompose)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ... and the whole tick as the window runs it (stage update, cube masks, compose).
void BM_CubeFrameTick(benchmark::State& state) {
  PlayingApp p;
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  for (auto _ : state) {
    p.KeepRolling();
    const auto t0 = Clock::now();
    p.app.tick(p.now += FRAME_MS);
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    total += s;
    p.app.TakeDamage();
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_CubeFrameTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A tick with the cube at rest and nothing playing: what an idle level window costs per frame.
void BM_RestingFrameTick(benchmark::State& state) {
  PlayingApp p;
  for (int i = 0; i < 30; ++i) p.app.tick(p.now += FRAME_MS);
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    p.app.tick(p.now += FRAME_MS);
    const double s = Seconds(t0);
    state.SetIterationTime(s);
    total += s;
    pixels += p.app.TakeDamage().Area();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = total / n / memcpy;
  state.counters["damaged_px"] = static_cast<double>(pixels) / n;
}
BENCHMARK(BM_RestingFrameTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The build's third tick: both block pictures snapshotted, blurred for the backdrop, and the overlay.
void BM_ThirdBuildTick(benchmark::State& state) {
  for (auto _ : state) {
    LevelWindowApp app(DemoLevel(), Cubes());
    app.GetRuntime().AdvanceTo(2 * PuzzleStage::BUILD_TICK_MS + 1);
    const auto t0 = Clock::now();
    app.GetRuntime().AdvanceTo(3 * PuzzleStage::BUILD_TICK_MS);
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_ThirdBuildTick)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every one of the editor board's 29 cells a block linked to all its neighbours: the most a
// build draws, snapshots and blurs.
LevelRecord FullBoard() {
  LevelRecord r = EmptyEditorRecord();
  for (const BoardCell& c : BOARD_ORDER)
    for (int d = 0; d < DIR_NUM; ++d)
      if (IsBoardCell(c.column + DIR_GRID_STEP[d].dx, c.row + DIR_GRID_STEP[d].dy)) r.map[c.row][c.column] |= DIR_FLAG[d];
  r.start = {2, 0, "U"};
  r.goal = {2, 6, "U"};
  return r;
}

void BM_ThirdBuildTickFullBoard(benchmark::State& state) {
  const LevelRecord board = FullBoard();
  for (auto _ : state) {
    LevelWindowApp app(board, Cubes());
    app.GetRuntime().AdvanceTo(2 * PuzzleStage::BUILD_TICK_MS + 1);
    const auto t0 = Clock::now();
    app.GetRuntime().AdvanceTo(3 * PuzzleStage::BUILD_TICK_MS);
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_ThirdBuildTickFullBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory with a level built and playing at 2x (cube pictures, block pictures, frame).
void BM_ResidentMemory(benchmark::State& state) {
  PlayingApp p;
  double mb = 0;
  for (auto _ : state) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmRSS:", 0) == 0) mb = std::stod(line.substr(6)) / 1024.0;
  }
  state.counters["VmRSS_MB"] = mb;
}
BENCHMARK(BM_ResidentMemory)->Iterations(1);

}  // namespace
}  // namespace tirvo
