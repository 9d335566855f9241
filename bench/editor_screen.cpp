// The editor in a 640 x 1136 window: entering it (29 cells drawn), one tap's redraw, each as a
// ratio to a frame memcpy, and the solver's line per board change on the hardest board found.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/GameParts.h"
#include "editor/EditorReadout.h"
#include "editor/EditorScreen.h"
#include "engine/BlockCodes.h"
#include "random/Generator.h"
#include "shell/AppShell.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 640, H = 1136;
constexpr int64_t FRAME_MS = 1000 / Runtime::FRAME_RATE;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct EditorApp {
  OfflineServices services;
  SeededRandomSource random{7};
  AppShell shell{services.With(random), PlugGameParts};
  int64_t now = 0;

  EditorApp() {
    shell.Resize(W, H);
    while (shell.CurrentScreen() != ScreenId::MainMenu && now < 20000) shell.tick(now += FRAME_MS);
  }
  EditorScreen& Editor() { return *dynamic_cast<EditorScreen*>(shell.CurrentScreenObject()); }
  void Run(int64_t ms) {
    for (const int64_t end = now + ms; now < end;) shell.tick(now += FRAME_MS);
  }
  void TapAt(const DisplayObjectPtr& o) {
    const Point p = o->LocalToStage({0, 0});
    shell.PointerDown(p.x, p.y);
    shell.PointerUp(p.x, p.y);
  }
};

// The screen made and its first frame composed, cells still faint; then the frame with every
// cell in (the fades over) on a full board.
void BM_EnterEditor(benchmark::State& state) {
  EditorApp app;
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    app.shell.MoveTo(ScreenId::Editor);
    app.shell.tick(app.now += FRAME_MS);
    total += Since(t0);
    state.PauseTiming();
    app.Run(100);
    state.ResumeTiming();
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_EnterEditor)->Unit(benchmark::kMillisecond);

void BM_FullBoardFrame(benchmark::State& state) {
  EditorApp app;
  app.shell.MoveTo(ScreenId::Editor);
  app.Run(3500);
  // Every cell with a block, so all 29 draw.
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    app.TapAt(app.Editor().BoardView().CellView(i));
    for (int k : {1, 4}) app.TapAt(app.Editor().BoardView().Toggle(i, k));
  }
  app.shell.PointerDown(312, 200);
  app.shell.PointerUp(312, 200);
  app.Run(100);
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  for (auto _ : state) {
    app.shell.Resize(W + 1, H);
    app.shell.Resize(W, H);  // the next compose redraws everything
    const auto t0 = Clock::now();
    app.shell.tick(app.now += FRAME_MS);
    total += Since(t0);
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMillisecond);

// A tap on an arm toggle of the selected cell and the frame that shows it.
void BM_TapRedraw(benchmark::State& state) {
  EditorApp app;
  app.shell.MoveTo(ScreenId::Editor);
  app.Run(3500);
  const int cell = EditorBoard::IndexOf(3, 2);
  app.TapAt(app.Editor().BoardView().CellView(cell));
  app.Run(100);
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  int side = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    app.TapAt(app.Editor().BoardView().Toggle(cell, side % 6 + 1));
    app.shell.tick(app.now += FRAME_MS);
    total += Since(t0);
    ++side;
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_TapRedraw)->Unit(benchmark::kMicrosecond);

// The board of the generated level whose search reaches the most places, built cell by cell.
struct HardBoard {
  EditorBoard board;
  LevelRecord record = EmptyEditorRecord();
  int places = 0;
};

HardBoard MakeHardBoard() {
  HardBoard best;
  SeededRandomSource source(99);
  Generator generator(source);
  for (int n = 0; n < 200; ++n) {
    const GeneratedLevel level = generator.Generate();
    HardBoard h;
    h.record.start = level.record.start;
    h.record.goal = level.record.goal;
    for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
      const unsigned code = level.record.At(BOARD_ORDER[i].column, BOARD_ORDER[i].row);
      if (!code) continue;
      h.board.Select(i);
      for (int k = 1; k <= EDITOR_SIDES; ++k) {
        const bool wanted = IsCrossCode(code) ? false : (code & EDITOR_SIDE[k - 1].flag) != 0;
        if (wanted) h.board.openCloseDir(k);
      }
    }
    LevelRecord converted = h.record;
    h.board.ConvertInto(converted);
    SwipeSolver solver;
    const auto s = solver.Solve(converted);
    if (s && s->reachable > best.places) {
      h.places = s->reachable;
      best = h;
    }
  }
  return best;
}

void BM_ReadoutPerChange(benchmark::State& state) {
  HardBoard h = MakeHardBoard();
  EditorReadout readout;
  // A change on an empty cell away from the structure: the whole search runs every time.
  int spare = -1;
  for (int i = 0; i < BOARD_CELL_COUNT && spare < 0; ++i)
    if (!h.board.Cell(i).HasArm()) spare = i;
  h.board.Select(spare);
  std::string line;
  for (auto _ : state) {
    h.board.openCloseDir(1);
    line = readout.Describe(h.board, h.record, true, true);
    benchmark::DoNotOptimize(line);
  }
  state.SetLabel(line + ", " + std::to_string(h.places) + " resting places reachable");
}
BENCHMARK(BM_ReadoutPerChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
