// KeyValueStore on one SQLite database: every write is one durable transaction (WAL, synchronous FULL).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;

namespace tirvo::desktop {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database at path. A file that cannot be opened as our database is
  // moved aside (kept next to it with a ".corrupt-N" suffix) and a fresh one is created.
  // If even that fails, the store works from memory only and every write reports failure.
  explicit SqliteStore(std::filesystem::path path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<std::string> Read(std::string_view store, std::string_view field) override;
  bool Write(std::string_view store, std::string_view field, std::string_view value) override;
  bool TakeRecoveryNotice() override;

  // Test aid: the next `count` writes fail as a full disk would.
  void InjectWriteFailures(int count) { m_FailWrites = count; }
  bool IsOpen() const { return m_Db != nullptr; }
  const std::filesystem::path& SetAsidePath() const { return m_SetAside; }

 private:
  bool OpenAndCheck();
  void Close();
  void SetAside();

  std::filesystem::path m_Path;
  std::filesystem::path m_SetAside;
  sqlite3* m_Db = nullptr;
  bool m_Recovered = false;
  int m_FailWrites = 0;
};

}  // namespace tirvo::desktop
