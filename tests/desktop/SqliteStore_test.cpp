// The SQLite stores: durable round trips, failed writes, and corrupt files set aside.
#include "desktop/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <random>

namespace tirvo::desktop {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_TRUE(s.Write("tirvoMorvecUserDataV5", "playerInfo", "true_true_5_false_o'brien_false_0"));
    EXPECT_TRUE(s.Write("tirvoMorvecLevelData", "storage", "[1,1]"));
    EXPECT_EQ(s.TakeNotice(), StoreNotice::None);
  }
  SqliteStore s(m_Path);
  EXPECT_EQ(s.Read("tirvoMorvecLevelData", "storage"), "[1,1]");
  EXPECT_EQ(s.Read("tirvoMorvecUserDataV5", "playerInfo"), "true_true_5_false_o'brien_false_0");
  EXPECT_FALSE(s.Read("tirvoMorvecUserDataV5", "storage"));
}

TEST_F(SqliteStoreTest, FailedWriteKeepsThePreviousValue) {
  SqliteStore s(m_Path);
  ASSERT_TRUE(s.Write("a", "f", "old"));
  s.InjectWriteFailures(1);
  EXPECT_FALSE(s.Write("a", "f", "new"));
  EXPECT_EQ(s.Read("a", "f"), "old");
  EXPECT_TRUE(s.Write("a", "f", "newer"));
  EXPECT_EQ(s.Read("a", "f"), "newer");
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
    sqlite3_close(db);
  }
  SqliteStore s(m_Path);
  EXPECT_TRUE(s.IsOpen());
  EXPECT_NE(s.TakeNotice(), StoreNotice::None);
  EXPECT_FALSE(s.Read("a", "f"));
  EXPECT_TRUE(s.Write("a", "f", "w"));
  EXPECT_EQ(s.Read("a", "f"), "w");
}

TEST_F(SqliteStoreTest, UnwritableLocationReportsFailureWithoutCrashing) {
  std::ofstream(m_Dir / "plain-file").put('x');
  SqliteStore s(m_Dir / "plain-file" / "tirvo.db");
  EXPECT_FALSE(s.IsOpen());
  EXPECT_FALSE(s.Read("a", "f"));
  EXPECT_FALSE(s.Write("a", "f", "v"));
}

}  // namespace
}  // namespace tirvo::desktop
