// SQLite-backed stores: one table of (store, field) -> value, written in single durable transactions.
#include "desktop/SqliteStore.h"

#include <sqlite3.h>

#include <system_error>

namespace tirvo::desktop {
namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS kv(store TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(store, field))";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Our database has exactly the kv table with three text columns.
bool HasExpectedShape(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT store, field, value FROM kv LIMIT 1", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool QuickCheckOk(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = false;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st, 0);
    ok = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
  }
  sqlite3_finalize(st);
  return ok;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : m_Path(std::move(path)) {
  std::error_code ec;
  if (m_Path.has_parent_path()) std::filesystem::create_directories(m_Path.parent_path(), ec);
  if (OpenAndCheck()) return;
  Close();
  SetAside();
  if (!OpenAndCheck()) Close();
}

SqliteStore::~SqliteStore() { Close(); }

bool SqliteStore::OpenAndCheck() {
  if (sqlite3_open_v2(m_Path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(m_Db, 2000);
  // An unreadable file fails here (not a database, or damaged pages).
  if (!Exec(m_Db, "PRAGMA journal_mode=WAL") || !Exec(m_Db, "PRAGMA synchronous=FULL")) return false;
  if (!QuickCheckOk(m_Db)) return false;
  if (!Exec(m_Db, SCHEMA)) return false;
  return HasExpectedShape(m_Db);
}

void SqliteStore::Close() {
  if (m_Db) sqlite3_close(m_Db);
  m_Db = nullptr;
}

void SqliteStore::SetAside() {
  std::error_code ec;
  if (!std::filesystem::exists(m_Path, ec)) return;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = m_Path;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(m_Path, aside, ec);
    if (ec) return;
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = m_Path, sideAside = aside;
      side += suffix;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, ec);
    }
    m_SetAside = aside;
    m_Recovered = true;
    return;
  }
}

std::optional<std::string> SqliteStore::Read(std::string_view store, std::string_view field) {
  if (!m_Db) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> result;
  if (sqlite3_prepare_v2(m_Db, "SELECT value FROM kv WHERE store = ?1 AND field = ?2", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, store.data(), static_cast<int>(store.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, field.data(), static_cast<int>(field.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (text) result.emplace(text, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
  }
  sqlite3_finalize(st);
  return result;
}

bool SqliteStore::Write(std::string_view store, std::string_view field, std::string_view value) {
  if (!m_Db) return false;
  if (m_FailWrites > 0) {
    --m_FailWrites;
    return false;
  }
  if (!Exec(m_Db, "BEGIN IMMEDIATE")) return false;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(m_Db, "INSERT OR REPLACE INTO kv(store, field, value) VALUES(?1, ?2, ?3)", -1, &st,
                               nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(st, 1, store.data(), static_cast<int>(store.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, field.data(), static_cast<int>(field.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  if (!ok || !Exec(m_Db, "COMMIT")) {
    Exec(m_Db, "ROLLBACK");
    return false;
  }
  return true;
}

bool SqliteStore::TakeRecoveryNotice() {
  bool was = m_Recovered;
  m_Recovered = false;
  return was;
}

}  // namespace tirvo::desktop
