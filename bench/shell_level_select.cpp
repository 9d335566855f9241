// Frame cost of the level list while it scrolls, and of the campaign background while it drifts.
#include <benchmark/benchmark.h>

#include "art/CampaignArt.h"
#include "art/LevelSelectArt.h"
#include "platform/Compositor.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Stage.h"

namespace {

using namespace tirvo;

constexpr double PIXEL_SCALE = 2;  // a 640 x 1136 frame

// One display frame of a gliding list at a fresh position each time: the whole window redraws.
void BM_ListScrollFrame(benchmark::State& state) {
  Runtime runtime;
  LevelSelectArt art = MakeLevelSelectArt();
  art.levelMenu->SetX(0);
  for (int n = 1; n <= 60; ++n) art.lvlBtn[n]->GotoAndStop(n);
  runtime.GetStage().AddChild(art.levelMenu);
  auto area = std::make_shared<Container>();
  area->SetY(115);
  art.levelMenu->AddChildAt(area, 0);
  ScrollView view(runtime, area, art.modeList, {0, 0, 320, 438}, {0, 0, 320, 453}, 3275);
  Compositor compositor;
  Picture frame(640, 1136);
  compositor.Compose(frame, runtime.GetStage(), PIXEL_SCALE, 0xFFE0DFDF);
  double y = 0;
  for (auto _ : state) {
    y = y >= 2800 ? 0 : y + 37;
    view.ScrollTo({0, y});
    benchmark::DoNotOptimize(compositor.Compose(frame, runtime.GetStage(), PIXEL_SCALE, 0xFFE0DFDF));
  }
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMillisecond);

// One frame of the background drifting while the cube rolls (it repaints the whole view).
void BM_BackgroundDriftFrame(benchmark::State& state) {
  CampaignArt art = MakeCampaignArt();
  Container root;
  auto holder = std::make_shared<Container>();
  holder->AddChild(art.bg);
  root.AddChild(holder);
  Compositor compositor;
  Picture frame(640, 1136);
  int f = 1;
  for (auto _ : state) {
    f = f % 100 + 1;
    art.bg->GotoAndStop(f);
    benchmark::DoNotOptimize(compositor.Compose(frame, root, PIXEL_SCALE, 0xFFE0DFDF));
  }
}
BENCHMARK(BM_BackgroundDriftFrame)->Unit(benchmark::kMillisecond);

}  // namespace
