// Store write latency as the shell sees it: one durable transaction per write, on a real file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "desktop/SqliteStore.h"
#include "shell/AppShell.h"
#include "shell/PlayerPrefs.h"

namespace {

using namespace tirvo;
namespace fs = std::filesystem;

class TempDatabase {
 public:
  TempDatabase() : m_Dir(fs::temp_directory_path() / ("tirvo-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(m_Dir);
  }
  ~TempDatabase() {
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }
  fs::path Path() const { return m_Dir / "tirvo.db"; }

 private:
  fs::path m_Dir;
};

// Reports the median and 99th percentile of the single writes timed, in microseconds.
void Report(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
}

template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(write());
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, micros);
}

// A completed level: the whole score list, 180 numbers as JSON, replaced and forced to disk.
void BM_ScoreListWrite(benchmark::State& state) {
  TempDatabase db;
  desktop::SqliteStore store(db.Path());
  std::vector<double> scores(AppShell::SCORE_ENTRIES, 0.0);
  size_t next = 0;
  TimeWrites(state, [&] {
    scores[next++ % 120] = 1;
    return store.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(scores));
  });
}
BENCHMARK(BM_ScoreListWrite)->Iterations(2000);

// A settings change: the seven-field preference record.
void BM_PreferenceRecordWrite(benchmark::State& state) {
  TempDatabase db;
  desktop::SqliteStore store(db.Path());
  prefs::PlayerPrefRecord record;
  TimeWrites(state, [&] {
    ++record.userRandomScore;
    return store.Write(AppShell::USER_STORE, AppShell::USER_FIELD, prefs::FormatPlayerPref(record));
  });
}
BENCHMARK(BM_PreferenceRecordWrite)->Iterations(2000);

// The played-level list after a few hundred shared levels.
void BM_PlayedLevelListWrite(benchmark::State& state) {
  TempDatabase db;
  desktop::SqliteStore store(db.Path());
  std::vector<std::string> ids;
  for (int i = 0; i < 300; ++i) ids.push_back(std::string(120, static_cast<char>('A' + i % 26)));
  TimeWrites(state, [&] { return store.Write(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, prefs::FormatLevelIdList(ids)); });
}
BENCHMARK(BM_PlayedLevelListWrite)->Iterations(1000);

// Reading the score list back as start-up does.
void BM_ScoreListReadAndParse(benchmark::State& state) {
  TempDatabase db;
  desktop::SqliteStore store(db.Path());
  store.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(std::vector<double>(180, 1.0)));
  for (auto _ : state) {
    auto list = prefs::ParseScoreList(store.Read(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_ScoreListReadAndParse);

// A completed level as the shell writes it: read, merged with what another writer stored, and
// written back inside one transaction.
void BM_ScoreListMergedUpdate(benchmark::State& state) {
  TempDatabase db;
  desktop::SqliteStore store(db.Path());
  std::vector<double> scores(AppShell::SCORE_ENTRIES, 0.0);
  size_t next = 0;
  TimeWrites(state, [&] {
    scores[next++ % 120] = 1;
    return store.Update(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, [&](const StoredValue& stored) {
      auto other = prefs::ParseScoreList(stored.text);
      return std::optional<std::string>(prefs::FormatScoreList(other ? prefs::MergeScoreLists(scores, *other) : scores));
    });
  });
}
BENCHMARK(BM_ScoreListMergedUpdate)->Iterations(2000);

// Opening a played-in database at start-up: the read-only look with the full integrity check,
// then the writable connection.
void BM_OpenHealthyDatabase(benchmark::State& state) {
  TempDatabase db;
  {
    desktop::SqliteStore store(db.Path());
    store.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(std::vector<double>(180, 1.0)));
    store.Write(AppShell::USER_STORE, AppShell::USER_FIELD, prefs::FormatPlayerPref({}));
    store.Write(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, "[]");
  }
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    desktop::SqliteStore store(db.Path());
    benchmark::DoNotOptimize(store.IsWritable());
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_OpenHealthyDatabase)->Iterations(200);

// A 100 MB stored score list at start-up: opened, found over the cap without being loaded, and
// set aside under its marked key.
void BM_OpenWithHugeValue(benchmark::State& state) {
  TempDatabase db;
  const std::string huge(100u << 20, '0');
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    {
      desktop::SqliteStore store(db.Path());
      store.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, huge);
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    desktop::SqliteStore store(db.Path());
    const StoredValue v = store.ReadValue(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD);
    benchmark::DoNotOptimize(v.state == StoredValue::State::TooLarge && store.SetAside(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD));
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_OpenWithHugeValue)->Iterations(3);

}  // namespace
