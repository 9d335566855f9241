// KeyValueStore on one SQLite database: every write is one durable transaction (WAL, synchronous FULL).
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/KeyValueStore.h"

struct sqlite3;

namespace tirvo::desktop {

struct SqliteStoreOptions {
  std::string vfs;            // empty: the system's; tests name one that injects faults
  int busyTimeoutMs = 5000;   // how long a lock held by another program is waited out
  // WAL where the file system has shared memory; the browser's has none and takes "delete".
  std::string journalMode = "wal";
};

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database at path and tells a passing problem from a broken file.
  // A full disk, missing rights or a lock held too long leave the file as it is: what can be read
  // is read (read-only when need be) and every write fails until the next start. A file that is
  // not a database or fails its integrity check is copied aside byte for byte (".corrupt-N", with
  // its -wal and -shm), every row that can still be read goes into a fresh database, and the
  // fresh one takes the file's place. A table of the wrong shape is rebuilt with its rows kept.
  explicit SqliteStore(std::filesystem::path path, SqliteStoreOptions options = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoredValue ReadValue(std::string_view store, std::string_view field) override;
  bool Write(std::string_view store, std::string_view field, std::string_view value) override;
  bool Update(std::string_view store, std::string_view field, const Merge& merge,
              std::string* written = nullptr) override;
  bool SetAside(std::string_view store, std::string_view field) override;
  StoreNotice TakeNotice() override;

  // Test aid: the next `count` writes fail as a full disk would.
  void InjectWriteFailures(int count) { m_FailWrites = count; }
  bool IsOpen() const { return m_Db != nullptr; }
  bool IsWritable() const { return m_Db != nullptr && m_Writable; }
  const std::filesystem::path& SetAsidePath() const { return m_SetAside; }
  // One line on what opening found, for the log and the scripted mode; empty when all was well.
  const std::string& Report() const { return m_Report; }

 private:
  enum class Health { Healthy, WrongShape, Broken, Passing };
  Health Inspect(std::string& reason);
  bool OpenWritable(std::string& reason);
  void OpenReadOnly();
  bool CopyAside(std::string& reason);
  void Recover(Health health);
  void Close();
  bool Begin(bool write);
  bool End(bool ok);
  StoredValue ReadLocked(std::string_view store, std::string_view field, long long* rowid);
  bool Put(std::string_view store, std::string_view field, std::string_view value);
  bool WritesAllowed();

  std::filesystem::path m_Path;
  SqliteStoreOptions m_Options;
  std::filesystem::path m_SetAside;
  sqlite3* m_Db = nullptr;
  bool m_Writable = false;
  bool m_FileThere = false;
  std::pair<bool, bool> m_SidesThere;  // the -wal and the -shm, before anything opened the file
  StoreNotice m_Notice = StoreNotice::None;
  std::string m_Report;
  int m_FailWrites = 0;
};

}  // namespace tirvo::desktop
