// Text-heavy frames at 2x: thirty lines of the game's own texts, or of players' names in other
// scripts, drawn into the frame (as ratios to a frame memcpy); and names never measured before
// cut to a button's width, which measures each one several times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "art/UiStyle.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

#include "BenchSupport.h"

namespace tirvo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int W = 640, H = 1136, LINES = 30;

const std::vector<std::string> GAME_TEXTS = {"play", "level select", "random level", "make a level",
                                             "who made this level?", "share the code or save the card",
                                             "roll the cube onto the goal", "sound", "music", "back"};
// Eight entries against thirty lines: the first six are drawn four times a frame and the last two
// three times. One entry mixes Latin and Arabic letters, so a single line runs in both directions.
const std::vector<std::string> NAMES = {"\u674E\u5C0F\u9F99", "\u0645\u062D\u0645\u062F \u0639\u0644\u064A",
                                        "\u0926\u0947\u0935\u0928\u093E\u0917\u0930\u0940", "Zo\u00EB Kowalski",
                                        "\u7530\u4E2D \u3072\u308D\u3057", "\u05E8\u05D5\u05EA \u05DB\u05D4\u05DF",
                                        "sign in as \u0631\u0646\u0627", "\uD55C\uAD6D\uC5B4"};

// Argument 0 picks the game's texts and 1 the names; the rest is the same for both, so their
// results compare directly.
void BM_TextLinesFrame(benchmark::State& state) {
  const std::vector<std::string>& texts = state.range(0) ? NAMES : GAME_TEXTS;
  const TextStyle style = MakeStyle(15, art::INK, TextAlign::Centre);
  Picture frame(W, H);
  const double memcpy = MemcpySeconds(W, H);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      // The canvas lives in its own block so that it is destroyed before the clock is read, and
      // whatever it finishes on the way out counts as drawing time.
      Canvas canvas(frame);
      canvas.Transform(Matrix::Scale(2, 2));
      // x is in view units: W / 4 = 160 is the middle of the 320-unit width, which the centred
      // style needs.
      for (int i = 0; i < LINES; ++i) canvas.Text(texts[i % texts.size()], W / 4.0, 20 + i * 18, style);
    }
    benchmark::DoNotOptimize(frame.Data());
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
  }
  // Mean seconds per frame divided by one memcpy's: 0.4 s over 100 iterations is 4 ms, and against
  // a 2 ms memcpy that reports 2.
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_TextLinesFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FitNewNames(benchmark::State& state) {
  const TextStyle style = MakeStyle(15, art::INK);
  const std::string base = state.range(0) ? "\u0645\u062D\u0645\u062F \u0639\u0644\u064A \u0627\u0644\u0641\u0627\u0631\u0633\u064A "
                                          : "Maximiliana Abercrombie ";
  const double memcpy = MemcpySeconds(W, H);
  int serial = 0;
  double total = 0;
  for (auto _ : state) {
    // The growing serial makes each name in the loop differ from the ones before it, so a result
    // remembered for an earlier whole name can't answer for this one. It is built before the clock
    // starts, which keeps the string work out of the time.
    const std::string name = base + std::to_string(serial++);
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(FitToWidth(name, style, 120));
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
  }
  state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpy;
}
BENCHMARK(BM_FitNewNames)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tirvo
