// Speed of building a 7 x 6 level with cross blocks: pieces, every cell's block and the links.
#include <benchmark/benchmark.h>

#include "engine/BlockCodes.h"
#include "engine/BlockGrid.h"
#include "engine/HexBlock.h"

namespace {

using namespace tirvo;

constexpr int PICTURE_W = 800, PICTURE_H = 1136;

// Every cell filled, a cross block in every third cell, the rest a spread of arm sets.
LevelRecord Level(int blockW) {
  LevelRecord r;
  r.map.assign(7, std::vector<unsigned>(6, 0));
  int i = 0;
  for (auto& row : r.map)
    for (unsigned& c : row) {
      c = i % 3 == 0 ? xFB_LR + unsigned(i / 3) % 6 : 1 + unsigned(i * 23) % 63;
      ++i;
    }
  r.properties.block_w = blockW;
  return r;
}

// A new width every time: the pieces and masks are drawn again, as for the first level at a width.
void BM_BuildWithPicturesNewWidth(benchmark::State& state) {
  const LevelRecord levels[2] = {Level(20), Level(22)};
  Picture back(PICTURE_W, PICTURE_H), front(PICTURE_W, PICTURE_H);
  int n = 0;
  for (auto _ : state) {
    back.Clear();
    front.Clear();
    BlockGrid grid;
    grid.Build(levels[n++ & 1], &back, &front);
    benchmark::DoNotOptimize(grid.At(3, 3));
  }
}
BENCHMARK(BM_BuildWithPicturesNewWidth)->Unit(benchmark::kMillisecond);

// The next level at the same width: the pieces are kept, the cells are drawn and linked.
void BM_BuildWithPicturesSameWidth(benchmark::State& state) {
  const LevelRecord level = Level(20);
  Picture back(PICTURE_W, PICTURE_H), front(PICTURE_W, PICTURE_H);
  BlockGrid first;
  first.Build(level, &back, &front);
  for (auto _ : state) {
    back.Clear();
    front.Clear();
    BlockGrid grid;
    grid.Build(level, &back, &front);
    benchmark::DoNotOptimize(grid.At(3, 3));
  }
}
BENCHMARK(BM_BuildWithPicturesSameWidth)->Unit(benchmark::kMillisecond);

// Graph only, a new grid each time.
void BM_BuildGraphOnly(benchmark::State& state) {
  const LevelRecord level = Level(20);
  for (auto _ : state) {
    BlockGrid grid;
    grid.Build(level, nullptr, nullptr);
    benchmark::DoNotOptimize(grid.At(3, 3));
  }
}
BENCHMARK(BM_BuildGraphOnly)->Unit(benchmark::kMicrosecond);

// Graph only, one grid rebuilt over and over, as a solver does: no allocation after the first.
void BM_RebuildGraphOnly(benchmark::State& state) {
  const LevelRecord level = Level(20);
  BlockGrid grid;
  for (auto _ : state) {
    grid.Build(level, nullptr, nullptr);
    benchmark::DoNotOptimize(grid.At(3, 3));
  }
}
BENCHMARK(BM_RebuildGraphOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
