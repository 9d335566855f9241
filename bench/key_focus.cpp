// Cost of a focus step on the level list (120 open levels): finding the stops, and the frame after.
#include <benchmark/benchmark.h>

#include "art/LevelSelectArt.h"
#include "platform/Compositor.h"
#include "platform/FocusChain.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Stage.h"
#include "shell/KeyFocus.h"

namespace {

using namespace tirvo;

constexpr double PIXEL_SCALE = 2;  // a 640 x 1136 frame

struct OpenList {
  Runtime runtime;
  LevelSelectArt art = MakeLevelSelectArt();
  std::shared_ptr<Container> area = std::make_shared<Container>();
  std::unique_ptr<ScrollView> view;
  OpenList() {
    art.levelMenu->SetX(0);
    for (int n = 1; n <= LEVEL_BUTTON_COUNT; ++n) {
      art.lvlBtn[n]->GotoAndStop(n);
      art.lvlBtn[n]->SetEnabled(true);
      art.lvlBtn[n]->OnTap([] {});
    }
    art.quitBtn2->OnTap([] {});
    runtime.GetStage().AddChild(art.levelMenu);
    area->SetY(LEVEL_HEADER_H);
    art.levelMenu->AddChildAt(area, 0);
    view = std::make_unique<ScrollView>(runtime, area, art.modeList, Rect{0, 0, 320, 438}, Rect{0, 0, 320, 453}, 3275);
  }
  Stage& GetStage() { return runtime.GetStage(); }
};

// The list with the key focus over it, its frame composed once.
struct FocusedList : OpenList {
  KeyFocus focus{GetStage(), [this]() -> DisplayObject& { return GetStage(); }};
  Compositor compositor;
  Picture frame{640, 1136};
  explicit FocusedList(int tabs) {
    for (int i = 0; i < tabs; ++i) focus.Key(AppKey::Tab);
    Compose();
  }
  IntRect Compose() {
    focus.Sync();
    return compositor.Compose(frame, GetStage(), PIXEL_SCALE, 0xFFE0DFDF);
  }
};

// Collecting the stops in reading order: what every Tab or arrow does first.
void BM_FocusChainOfTheList(benchmark::State& state) {
  OpenList list;
  const std::vector<const DisplayObject*> scrolled{list.art.modeList.get()};
  for (auto _ : state)
    benchmark::DoNotOptimize(CollectFocusChain(list.runtime.GetStage(), Rect{0, 0, 320, 568}, scrolled));
}
BENCHMARK(BM_FocusChainOfTheList)->Unit(benchmark::kMicrosecond);

// One Down (or Up at the list's ends) and the frame it brings: the ring moves and, past the
// window's edge, the list scrolls one row.
void BM_FocusStepAndFrame(benchmark::State& state) {
  FocusedList list(2);
  int row = 0;
  bool down = true;
  for (auto _ : state) {
    list.focus.Key(down ? AppKey::Down : AppKey::Up);
    row += down ? 1 : -1;
    if (row == LEVEL_BUTTON_COUNT / LEVEL_COLUMNS - 1 || row == 0) down = !down;
    benchmark::DoNotOptimize(list.Compose());
  }
}
BENCHMARK(BM_FocusStepAndFrame)->Unit(benchmark::kMillisecond);

// A frame while the ring shows and nothing moves: what it costs to keep following its button.
void BM_RingAtRestFrame(benchmark::State& state) {
  FocusedList list(1);
  for (auto _ : state) benchmark::DoNotOptimize(list.Compose());
}
BENCHMARK(BM_RingAtRestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
