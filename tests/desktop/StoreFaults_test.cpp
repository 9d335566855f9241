// Faults a storage engine meets, each against the whole game: what the player sees, what is on
// disk afterwards, what was set aside, and what the game said.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "desktop/FaultVfs.h"
#include "shell/PlayerPrefs.h"
#include "shell/ShellFixture.h"

namespace tirvo::testing {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Sql(const fs::path& db, const std::string& sql) {
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(c);
}

std::string SqlText(const fs::path& db, const std::string& sql) {
  sqlite3* c = nullptr;
  sqlite3_open(db.c_str(), &c);
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    out.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  sqlite3_finalize(st);
  sqlite3_close(c);
  return out;
}

long long SqlNumber(const fs::path& db, const std::string& sql) {
  sqlite3* c = nullptr;
  sqlite3_open(db.c_str(), &c);
  sqlite3_stmt* st = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(c, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(c);
  return n;
}

// Levels 1 to `completed` done, in the stored form.
std::string ScoreText(int completed) {
  std::vector<double> scores(180, 0.0);
  for (int i = 0; i < completed; ++i) scores[i] = 1;
  return prefs::FormatScoreList(scores);
}

constexpr const char* ROBIN = "true_true_5_false_robin_false_9";

// A connection of another program that holds the database locked until it is closed.
struct LockHolder {
  explicit LockHolder(const fs::path& db) {
    sqlite3_open(db.c_str(), &c);
    sqlite3_exec(c, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM kv;", nullptr, nullptr,
                 nullptr);
  }
  ~LockHolder() {
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(c);
  }
  sqlite3* c = nullptr;
};

struct Fault {
  const char* name;
  // Damages or blocks the saved game (levels 1-5, robin, random score 9); returns what lifts it.
  std::function<std::function<void()>(const fs::path& db)> apply;
  int busyMs = 300;
  // What the player sees and is told.
  bool progressSeen = true;              // levels 1-5 show completed
  bool nameSeen = true;                  // robin's name and settings
  std::optional<WarningReason> message = std::nullopt;  // the dialog on the main menu
  // What is kept: a byte-identical copy of the file, or the damaged value under its marked key.
  bool fileCopied = false;
  bool valueAside = false;
  const char* asideStore = AppShell::LEVEL_STORE;  // where the damaged value was
  const char* asideField = AppShell::LEVEL_FIELD;
  bool saves = true;  // completing level 6 is saved
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class StoreFaults : public ShellFixture, public ::testing::WithParamInterface<Fault> {
 protected:
  void Seed() {
    desktop::SqliteStore s(DatabasePath());
    ASSERT_TRUE(s.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, ScoreText(5)));
    ASSERT_TRUE(s.Write(AppShell::USER_STORE, AppShell::USER_FIELD, ROBIN));
    ASSERT_TRUE(s.Write(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, R"(["AAA"])"));
  }
};

TEST_P(StoreFaults, NoCompletionOnDiskOrReportedSavedIsLost) {
  const Fault& f = GetParam();
  FaultVfs::Scope lift;
  Seed();
  const fs::path db = DatabasePath();
  std::function<void()> unblock = f.apply(db);
  const std::string original = Bytes(db);
  const bool hadWal = fs::exists(db.string() + "-wal");
  const std::string originalWal = Bytes(db.string() + "-wal");
  const std::string originalValue =
      f.valueAside ? SqlText(db, std::string("SELECT value FROM kv WHERE field = '") + f.asideField + "'") : "";

  sqlite = std::make_unique<desktop::SqliteStore>(db, desktop::SqliteStoreOptions{FaultVfs::Name(), f.busyMs});
  recording = std::make_unique<RecordingStore>(*sqlite);
  StartToMenu();

  // What the player sees and is told.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shell->scoreArray[i], f.progressSeen ? 1.0 : 0.0) << "level " << i + 1;
  EXPECT_EQ(shell->playerNameForEditor, f.nameSeen ? "robin" : "anonymous");
  EXPECT_EQ(shell->userRandomScore, f.nameSeen ? 9 : 0);
  EXPECT_EQ(shell->WarningShown(), f.message.has_value());
  if (f.message) {
    EXPECT_EQ(shell->WarningText(), *f.message);
  }

  // What was set aside.
  const fs::path copy = fs::path(db.string() + ".corrupt-1");
  EXPECT_EQ(fs::exists(copy), f.fileCopied);
  if (f.fileCopied) {
    EXPECT_TRUE(Bytes(copy) == original) << "the copy is not the damaged file";
    EXPECT_EQ(fs::exists(copy.string() + "-wal"), hadWal);
    EXPECT_TRUE(Bytes(copy.string() + "-wal") == originalWal) << "the copy's -wal is not the damaged file's";
  }

  // Play goes on: level 6 is completed, and saved or warned about.
  shell->closeWarning();
  shell->scoreArray[5] = 1;
  EXPECT_EQ(shell->SaveScores(), f.saves);
  EXPECT_EQ(shell->anyWraning, !f.saves);

  // The next start, with the fault gone, finds everything that was on disk or reported saved.
  shell.reset();
  recording.reset();
  sqlite.reset();
  if (unblock) unblock();
  FaultVfs::diskFull = FaultVfs::readOnlyDatabase = false;
  desktop::SqliteStore after(db);
  EXPECT_EQ(after.TakeNotice(), StoreNotice::None);
  EXPECT_EQ(SqlNumber(db, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'"), 0);
  const auto scores = prefs::ParseScoreList(after.Read(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
  ASSERT_TRUE(scores);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*scores)[i], f.progressSeen ? 1.0 : 0.0) << "level " << i + 1;
  EXPECT_EQ((*scores)[5], f.saves ? 1.0 : 0.0);
  const StoredValue aside = after.ReadValue(f.asideStore, KeyValueStore::AsideField(f.asideField, 1));
  EXPECT_EQ(aside.state != StoredValue::State::Missing, f.valueAside);
  if (f.valueAside && aside.state == StoredValue::State::Present) {
    EXPECT_TRUE(aside.text == originalValue);
  }
}

std::function<void()> Nothing() { return {}; }

// An empty index over a full table: quick_check passes it, lookups find nothing.
void EmptyTheIndex(const fs::path& db) {
  const long long root = SqlNumber(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_kv_1'");
  const long long pageSize = SqlNumber(db, "PRAGMA page_size");
  std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp((root - 1) * pageSize);
  const char emptyLeaf[8] = {0x0A, 0, 0, 0, 0, static_cast<char>(pageSize >> 8), static_cast<char>(pageSize & 255), 0};
  file.write(emptyLeaf, sizeof emptyLeaf);
}

// The file as a game killed after its last write leaves it: that write is only in the -wal.
void LeaveTheLastWriteInTheWal(const fs::path& db, const std::string& sql) {
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(c, ("PRAGMA wal_autocheckpoint=0;" + sql).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string main = Bytes(db), wal = Bytes(db.string() + "-wal");
  sqlite3_close(c);  // checkpoints; the copies taken before put the file back as it was
  std::ofstream(db, std::ios::binary | std::ios::trunc) << main;
  std::ofstream(db.string() + "-wal", std::ios::binary | std::ios::trunc) << wal;
  fs::remove(db.string() + "-shm");
  EXPECT_GT(wal.size(), 0u);
}

const Fault FAULTS[] = {
    {.name = "full_disk",
     .apply = [](const fs::path&) { FaultVfs::diskFull = true; return Nothing(); },
     .saves = false},
    {.name = "read_only_file",
     .apply = [](const fs::path&) { FaultVfs::readOnlyDatabase = true; return Nothing(); },
     .message = WarningReason::WriteFailed,
     .saves = false},
    {.name = "lock_held_past_the_wait",
     .apply =
         [](const fs::path& db) {
           auto holder = std::make_shared<LockHolder>(db);
           return std::function<void()>([holder]() mutable { holder.reset(); });
         },
     .message = WarningReason::WriteFailed,
     .saves = false},
    {.name = "lock_released_within_the_wait",
     .apply =
         [](const fs::path& db) {
           auto holder = std::make_shared<LockHolder>(db);
           auto releaser = std::make_shared<std::thread>([holder]() mutable {
             std::this_thread::sleep_for(std::chrono::milliseconds(200));
             holder.reset();
           });
           holder.reset();
           return std::function<void()>([releaser] { releaser->join(); });
         },
     .busyMs = 5000},
    {.name = "not_a_database",
     .apply =
         [](const fs::path& db) {
           fs::remove(db);
           std::ofstream(db, std::ios::binary) << std::string(3000, '\x5a') << "not a database";
           return Nothing();
         },
     .progressSeen = false,
     .nameSeen = false,
     .message = WarningReason::SaveSetAside,
     .fileCopied = true},
    {.name = "broken_index",
     .apply =
         [](const fs::path& db) {
           EmptyTheIndex(db);
           return Nothing();
         },
     .message = WarningReason::SaveRepaired,
     .fileCopied = true},
    {.name = "broken_index_with_the_last_write_in_the_wal",
     .apply =
         [](const fs::path& db) {
           Sql(db, "UPDATE kv SET value = '" + ScoreText(2) + "' WHERE field = 'storage'");
           LeaveTheLastWriteInTheWal(db, "UPDATE kv SET value = '" + ScoreText(5) + "' WHERE field = 'storage'");
           EmptyTheIndex(db);
           return Nothing();
         },
     .message = WarningReason::SaveRepaired,
     .fileCopied = true},
    {.name = "damaged_table_page",
     .apply =
         [](const fs::path& db) {
           // Other values fill many pages before the progress (which was written last); one of
           // theirs is lost, so reading on means stepping over it.
           Sql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                   " INSERT INTO kv SELECT 'padding', 'f' || i, hex(randomblob(500)) FROM n;"
                   "UPDATE kv SET rowid = rowid + 100000 WHERE store != 'padding'");
           const long long page = SqlNumber(
               db, "SELECT max(pageno) FROM (SELECT pageno FROM dbstat WHERE name = 'kv' AND pagetype = 'leaf'"
                   " ORDER BY pageno LIMIT 40)");
           const long long pageSize = SqlNumber(db, "PRAGMA page_size");
           EXPECT_GT(page, 2);
           std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
           file.seekp((page - 1) * pageSize);
           file.write(std::string(static_cast<size_t>(pageSize), '\xff').data(), pageSize);
           return Nothing();
         },
     .message = WarningReason::SaveRepaired,
     .fileCopied = true},
    {.name = "score_list_one_byte_short",
     .apply =
         [](const fs::path& db) {
           Sql(db, "UPDATE kv SET value = substr(value, 1, length(value) - 1) WHERE field = 'storage'");
           return Nothing();
         },
     .progressSeen = false,
     .valueAside = true},
    {.name = "huge_score_list",
     .apply =
         [](const fs::path& db) {
           Sql(db, "UPDATE kv SET value = '[' || replace(hex(zeroblob(1100000)), '00', '1,') || '1]'"
                   " WHERE field = 'storage'");
           return Nothing();
         },
     .progressSeen = false,
     .valueAside = true},
    {.name = "preference_record_that_does_not_parse",
     .apply =
         [](const fs::path& db) {
           Sql(db, "UPDATE kv SET value = 'robin' WHERE field = 'playerInfo'");
           return Nothing();
         },
     .nameSeen = false,
     .valueAside = true,
     .asideStore = AppShell::USER_STORE,
     .asideField = AppShell::USER_FIELD},
    {.name = "table_without_its_key",
     .apply =
         [](const fs::path& db) {
           // Every write added a row; the newest one holds the progress.
           fs::remove(db);
           Sql(db, "CREATE TABLE kv(store TEXT, field TEXT, value TEXT);"
                   "INSERT INTO kv VALUES('tirvoMorvecLevelData', 'storage', '" + ScoreText(2) + "');"
                   "INSERT INTO kv VALUES('tirvoMorvecUserDataV5', 'playerInfo', 'true_true_5_false_anonymous_false_0');"
                   "INSERT INTO kv VALUES('tirvoMorvecLevelData', 'storage', '" + ScoreText(5) + "');"
                   "INSERT INTO kv VALUES('tirvoMorvecUserDataV5', 'playerInfo', '" + ROBIN + "');");
           return Nothing();
         },
     .message = WarningReason::SaveRepaired,
     .fileCopied = true},
};

// Another window on the same folder writes between this one's start and its writes: each write
// keeps the other's completions, the better random score and every played level.
TEST_F(StoreFaults, AnotherWritersProgressIsKeptByEveryWrite) {
  FaultVfs::Scope lift;
  Seed();
  StartToMenu();
  {
    desktop::SqliteStore other(DatabasePath());
    std::vector<double> theirs(180, 0.0);
    theirs[9] = 1;
    ASSERT_TRUE(other.Write(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, prefs::FormatScoreList(theirs)));
    ASSERT_TRUE(other.Write(AppShell::USER_STORE, AppShell::USER_FIELD, "true_true_5_false_robin_false_50"));
    ASSERT_TRUE(other.Write(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, R"(["AAA", "BBB"])"));
  }
  shell->scoreArray[6] = 1;
  ASSERT_TRUE(shell->SaveScores());
  shell->userRandomScore = 10;
  shell->savePlayerPref();
  shell->userPlayLevelIdArray.push_back("CCC");
  shell->saveLevelId();
  EXPECT_FALSE(shell->anyWraning);

  const auto scores = prefs::ParseScoreList(Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""));
  ASSERT_TRUE(scores);
  for (int level : {1, 2, 3, 4, 5, 7, 10}) EXPECT_EQ((*scores)[level - 1], 1.0) << level;
  EXPECT_EQ(std::count(scores->begin(), scores->end(), 1.0), 7);
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_robin_false_50");
  EXPECT_EQ(Stored(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD), R"(["AAA","BBB","CCC"])");
  // What the other window stored shows here too.
  EXPECT_EQ(shell->scoreArray[9], 1.0);
  EXPECT_EQ(shell->userRandomScore, 50);
  EXPECT_EQ(shell->userPlayLevelIdArray, (std::vector<std::string>{"AAA", "BBB", "CCC"}));
}

INSTANTIATE_TEST_SUITE_P(Table, StoreFaults, ::testing::ValuesIn(FAULTS),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tirvo::testing
