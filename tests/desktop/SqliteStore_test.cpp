// The SQLite stores: durable round trips, failed writes, and corrupt files set aside.
#include "desktop/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

namespace tirvo::desktop {
namespace {

namespace fs = std::filesystem;

// Gives each test a randomly named temporary folder and a database path inside it, and removes the
// folder afterwards. The tests open SqliteStore on that path, sometimes after planting a bad file
// there, and check what its reads, writes and updates return. Problems met on opening are read
// through TakeNotice, which hands over a notice once and then answers None.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("tirvo-store-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_Dir);
    m_Path = m_Dir / "tirvo.db";
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  fs::path m_Dir;
  fs::path m_Path;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenAndStoresAreSeparate) {
  {
    SqliteStore s(m_Path);
    ASSERT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.Read("tirvoMorvecLevelData", "storage"));
    EXPECT_TRUE(s.Write("tirvoMorvecLevelData", "storage", "[0,1]"));
    // The apostrophe would end a quoted SQL literal early if the value were pasted into the
    // statement.
    EXPECT_TRUE(s.Write("tirvoMorvecUserDataV5", "playerInfo", "true_true_5_false_o'brien_false_0"));
    EXPECT_TRUE(s.Write("tirvoMorvecLevelData", "storage", "[1,1]"));
    EXPECT_EQ(s.TakeNotice(), StoreNotice::None);
  }
  // The first store was closed at the end of its scope, so these values come from the file.
  SqliteStore s(m_Path);
  EXPECT_EQ(s.Read("tirvoMorvecLevelData", "storage"), "[1,1]");
  EXPECT_EQ(s.Read("tirvoMorvecUserDataV5", "playerInfo"), "true_true_5_false_o'brien_false_0");
  // This field exists only under the other store name, so a lookup has to match both parts of the
  // key.
  EXPECT_FALSE(s.Read("tirvoMorvecUserDataV5", "storage"));
}

TEST_F(SqliteStoreTest, FailedWriteKeepsThePreviousValue) {
  SqliteStore s(m_Path);
  ASSERT_TRUE(s.Write("a", "f", "old"));
  // Fails the next write only; the one after it goes through.
  s.InjectWriteFailures(1);
  EXPECT_FALSE(s.Write("a", "f", "new"));
  EXPECT_EQ(s.Read("a", "f"), "old");
  EXPECT_TRUE(s.Write("a", "f", "newer"));
  EXPECT_EQ(s.Read("a", "f"), "newer");
}

TEST_F(SqliteStoreTest, UpdateMergesWithTheStoredValueOrLeavesItAlone) {
  SqliteStore s(m_Path);
  // Builds a merge callback that adds tail to the stored text. A missing value arrives as empty
  // text, which is why the first update yields "x".
  auto append = [](const char* tail) {
    return [tail](const StoredValue& stored) { return std::optional<std::string>(stored.text + tail); };
  };
  std::string written;
  ASSERT_TRUE(s.Update("a", "f", append("x"), &written));
  EXPECT_EQ(written, "x");
  ASSERT_TRUE(s.Update("a", "f", append("y"), &written));
  EXPECT_EQ(written, "xy");
  // An empty optional from the callback means leave the value alone, and Update still counts that
  // as success.
  EXPECT_TRUE(s.Update("a", "f", [](const StoredValue&) { return std::optional<std::string>(); }));
  s.InjectWriteFailures(1);
  EXPECT_FALSE(s.Update("a", "f", append("z")));
  EXPECT_EQ(s.Read("a", "f"), "xy");
}

TEST_F(SqliteStoreTest, ValuesOverTheCapAreNeverLoadedAndMoveAsideUnread) {
  SqliteStore s(m_Path);
  // One byte over the cap. Write accepts it; the limit shows on reading, as TooLarge.
  const std::string huge(STORED_VALUE_CAP + 1, '1');
  ASSERT_TRUE(s.Write("a", "f", huge));
  EXPECT_EQ(s.ReadValue("a", "f").state, StoredValue::State::TooLarge);
  EXPECT_FALSE(s.Read("a", "f"));
  ASSERT_TRUE(s.SetAside("a", "f"));
  EXPECT_EQ(s.ReadValue("a", "f").state, StoredValue::State::Missing);
  // The moved value is still over the cap, so TooLarge here shows that it arrived under the first
  // marked key.
  EXPECT_EQ(s.ReadValue("a", KeyValueStore::AsideField("f", 1)).state, StoredValue::State::TooLarge);
  // A second damaged value takes the next marked key; nothing there is nothing to move.
  ASSERT_TRUE(s.Write("a", "f", "[1,"));
  ASSERT_TRUE(s.SetAside("a", "f"));
  EXPECT_EQ(s.Read("a", KeyValueStore::AsideField("f", 2)), "[1,");
  // With no value left under the field this succeeds and uses up no number, so key 3 stays
  // missing.
  EXPECT_TRUE(s.SetAside("a", "f"));
  EXPECT_EQ(s.ReadValue("a", KeyValueStore::AsideField("f", 3)).state, StoredValue::State::Missing);
  EXPECT_EQ(s.ReadValue("a", "f").state, StoredValue::State::Missing);
}

TEST_F(SqliteStoreTest, CorruptFileIsSetAsideOnceAndStoresStartFresh) {
  {
    std::ofstream f(m_Path, std::ios::binary);
    f << "this is not a database at all, just some bytes" << std::string(5000, '\x7f');
  }
  SqliteStore s(m_Path);
  ASSERT_TRUE(s.IsOpen());
  EXPECT_EQ(s.TakeNotice(), StoreNotice::SetAside);
  EXPECT_EQ(s.TakeNotice(), StoreNotice::None);
  EXPECT_TRUE(fs::exists(s.SetAsidePath()));
  EXPECT_FALSE(s.Read("a", "f"));
  EXPECT_TRUE(s.Write("a", "f", "v"));
  EXPECT_EQ(s.Read("a", "f"), "v");
}

TEST_F(SqliteStoreTest, ForeignDatabaseShapeIsSetAside) {
  {
    // Another program's table of the same name, with other columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_Path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the store opens the file, so the store meets a valid database whose only
    // problem is its table.
    sqlite3_close(db);
  }
  SqliteStore s(m_Path);
  EXPECT_TRUE(s.IsOpen());
  // Accepts any notice: the test requires that the player can be told, not which way the store
  // recovered.
  EXPECT_NE(s.TakeNotice(), StoreNotice::None);
  EXPECT_FALSE(s.Read("a", "f"));
  EXPECT_TRUE(s.Write("a", "f", "w"));
  EXPECT_EQ(s.Read("a", "f"), "w");
}

TEST_F(SqliteStoreTest, UnwritableLocationReportsFailureWithoutCrashing) {
  // A regular file stands where a folder is needed, so opening fails even for a user whom
  // permissions would not stop.
  std::ofstream(m_Dir / "plain-file").put('x');
  SqliteStore s(m_Dir / "plain-file" / "tirvo.db");
  EXPECT_FALSE(s.IsOpen());
  EXPECT_FALSE(s.Read("a", "f"));
  EXPECT_FALSE(s.Write("a", "f", "v"));
}

}  // namespace
}  // namespace tirvo::desktop
