// Speed of composing, encoding and reading level codes, and of the JSON record round trip.
#include <benchmark/benchmark.h>

#include "engine/LevelRecord.h"
#include "codes/LevelCode.h"
#include "codes/LevelRecordJson.h"

namespace {

using namespace tirvo;

// Every board cell filled with a distinct block: the longest cell list a code can hold.
LevelRecord FullBoard() {
  LevelRecord r = EmptyEditorRecord();
  unsigned code = 1;
  for (const BoardCell& c : BOARD_ORDER) r.map[c.row][c.column] = code++;
  r.start = {2, 0, "D"};
  r.goal = {2, 6, "U"};
  return r;
}

void BM_ComposeAndEncode(benchmark::State& state) {
  const LevelRecord r = FullBoard();
  for (auto _ : state) benchmark::DoNotOptimize(encode(ComposeLevelText(r, "level maker")));
}
BENCHMARK(BM_ComposeAndEncode);

void BM_ReadLevelCode(benchmark::State& state) {
  const std::string link = "tirvo://" + encode(ComposeLevelText(FullBoard(), "level maker"));
  for (auto _ : state) {
    LevelRecord record = EmptyEditorRecord();
    std::string line, message;
    benchmark::DoNotOptimize(ReadLevelCode(link, CodeReader::IncomingPanel, record, line, message));
  }
}
BENCHMARK(BM_ReadLevelCode);

void BM_JsonRoundTrip(benchmark::State& state) {
  const LevelRecord r = FullBoard();
  for (auto _ : state) {
    LevelRecord back;
    std::string error;
    benchmark::DoNotOptimize(LevelRecordFromJson(LevelRecordToJson(r), back, error));
  }
}
BENCHMARK(BM_JsonRoundTrip);

}  // namespace
