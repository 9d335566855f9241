// Typing into the play-by-code field at 2x: one character's edit and redraw (as a ratio to a frame
// memcpy), for a level code and for a field filled to its limit, and placing the caret by a press.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "art/PlayByCodeArt.h"
#include "codes/LevelCode.h"
#include "platform/Compositor.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 640, H = 1136;

// The code box at rest with its field focused, holding `text`.
struct CodeBox {
  Runtime runtime;
  PlayByCodeArt art = MakePlayByCodeArt();
  Picture frame{W, H};
  Compositor compositor;
  explicit CodeBox(const std::string& text) {
    art.levelCodeMc->SetX(CODE_BOX_CENTRE_X);
    runtime.GetStage().AddChild(art.levelCodeMc);
    art.levelCodeTxt->SetText(text);
    runtime.GetStage().SetFocus(art.levelCodeTxt.get());
    compositor.Compose(frame, runtime.GetStage(), 2.0, 0xFFE0DFDF);
  }
};

std::string LevelCode() { return "tirvo://" + encode("03B04R5;2;SP1Cpt>1Zb>9!robin"); }

// Typing one character and erasing it again, each followed by the frame's compose.
void BM_TypeOneCharacter(benchmark::State& state) {
  CodeBox box(state.range(0) ? std::string(CODE_FIELD_MAX_CHARS - 1, 'W') : LevelCode());
  Stage& stage = box.runtime.GetStage();
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  bool erase = false;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (erase) stage.TextBackspace();
    else stage.TextInput("x");
    benchmark::DoNotOptimize(box.compositor.Compose(box.frame, stage, 2.0, 0xFFE0DFDF));
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    erase = !erase;
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_TypeOneCharacter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A press in the field finds the caret place nearest to it.
void BM_PressPlacesTheCaret(benchmark::State& state) {
  CodeBox box(state.range(0) ? std::string(CODE_FIELD_MAX_CHARS, 'W') : LevelCode());
  const Point p = box.art.levelCodeTxt->LocalToStage({100, 8});
  for (auto _ : state) {
    box.runtime.GetStage().PointerDown(p.x, p.y);
    box.runtime.GetStage().PointerUp(p.x, p.y);
    benchmark::DoNotOptimize(box.art.levelCodeTxt->Caret());
  }
}
BENCHMARK(BM_PressPlacesTheCaret)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
