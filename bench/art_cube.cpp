// Speed of pre-rendering the 6 x 180 rolling-cube pictures at start-up.
#include <benchmark/benchmark.h>

#include "art/CubeFrames.h"

namespace {

void BM_WriteCube(benchmark::State& state) {
  tirvo::WriteCube();  // first call also builds the frame geometry once
  for (auto _ : state) {
    auto pictures = tirvo::WriteCube();
    benchmark::DoNotOptimize(pictures.data());
  }
  state.SetItemsProcessed(state.iterations() * tirvo::CUBE_FRAME_COUNT * 6);
}
BENCHMARK(BM_WriteCube)->Unit(benchmark::kMillisecond);

void BM_DrawCubeFrame(benchmark::State& state) {
  tirvo::Picture picture(tirvo::CUBE_ART_SIZE, tirvo::CUBE_ART_SIZE);
  tirvo::Canvas canvas(picture);
  int frame = 0;
  for (auto _ : state) {
    tirvo::DrawCubeFrame(canvas, frame % tirvo::CUBE_FRAME_COUNT + 1);
    ++frame;
  }
}
BENCHMARK(BM_DrawCubeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
