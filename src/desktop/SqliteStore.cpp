// SQLite-backed stores: one table of (store, field) -> value, written in single durable transactions.
#include "desktop/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace tirvo::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS kv(store TEXT NOT NULL, field TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(store, field))";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { m_Rc = sqlite3_prepare_v2(db, sql, -1, &m_St, nullptr); }
  ~Statement() { sqlite3_finalize(m_St); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return m_Rc == SQLITE_OK; }
  int PrepareCode() const { return m_Rc; }
  Statement& Bind(int i, std::string_view text) {
    sqlite3_bind_text(m_St, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, long long n) {
    sqlite3_bind_int64(m_St, i, n);
    return *this;
  }
  int Step() { return m_St ? sqlite3_step(m_St) : m_Rc; }
  void Reset() { sqlite3_reset(m_St); }
  long long Int(int i) { return sqlite3_column_int64(m_St, i); }
  bool IsNull(int i) { return sqlite3_column_type(m_St, i) == SQLITE_NULL; }
  std::string Text(int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_St, i));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_St, i))) : std::string();
  }

 private:
  sqlite3_stmt* m_St = nullptr;
  int m_Rc = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Only these say the file itself is damaged; every other failure may pass (space, rights, locks).
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Message(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

int Open(const std::string& name, int flags, const SqliteStoreOptions& options, sqlite3** db) {
  *db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), db, flags, options.vfs.empty() ? nullptr : options.vfs.c_str());
  if (rc != SQLITE_OK) {
    sqlite3_close(*db);
    *db = nullptr;
    return rc;
  }
  sqlite3_extended_result_codes(*db, 1);
  sqlite3_busy_timeout(*db, options.busyTimeoutMs);
  return rc;
}

// The file as a read-only URI that needs no lock and no -shm: the last way to read a file that
// every other open refused.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

enum class Shape { None, Right, Wrong, Unknown };

// Our table: exactly (store, field, value) as text, keyed by (store, field), with rowids.
Shape ShapeOf(sqlite3* db, int& rc) {
  Statement type(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'");
  rc = type.Step();
  if (rc == SQLITE_DONE) return Shape::None;
  if (rc != SQLITE_ROW) return Shape::Unknown;
  if (type.Text(0) != "table") return Shape::Wrong;
  Statement info(db, "PRAGMA table_info(kv)");
  std::vector<std::pair<std::string, long long>> columns;
  while ((rc = info.Step()) == SQLITE_ROW) columns.emplace_back(info.Text(1) + ":" + info.Text(2), info.Int(5));
  if (rc != SQLITE_DONE) return Shape::Unknown;
  const std::vector<std::pair<std::string, long long>> expected = {
      {"store:TEXT", 1}, {"field:TEXT", 2}, {"value:TEXT", 0}};
  if (columns != expected) return Shape::Wrong;
  Statement rowid(db, "SELECT rowid FROM kv LIMIT 0");
  return rowid.Ok() ? Shape::Right : Shape::Wrong;
}

// Byte for byte, forced to disk, so the copy is the damaged original whatever happens next.
bool CopyFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w <= 0) ok = false;
      else done += w;
    }
  }
  ok = ok && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  ::close(in);
  if (!ok) ::unlink(to.c_str());
  return ok;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

using Rows = std::map<std::pair<std::string, std::string>, std::string>;

// Reads the value of one row through the blob interface, so a value over the cap is never loaded.
bool ReadCapped(sqlite3* db, long long rowid, std::string& out, bool& tooLarge) {
  tooLarge = false;
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db, "main", "kv", "value", rowid, 0, &blob) != SQLITE_OK) {
    sqlite3_blob_close(blob);
    // Not text (an integer, a null): small by nature.
    Statement st(db, "SELECT value FROM kv WHERE rowid = ?1");
    st.Bind(1, rowid);
    if (st.Step() != SQLITE_ROW || st.IsNull(0)) return false;
    out = st.Text(0);
    return true;
  }
  const int bytes = sqlite3_blob_bytes(blob);
  if (bytes < 0 || static_cast<size_t>(bytes) > STORED_VALUE_CAP) {
    tooLarge = true;
    sqlite3_blob_close(blob);
    return false;
  }
  out.assign(static_cast<size_t>(bytes), '\0');
  const bool ok = bytes == 0 || sqlite3_blob_read(blob, out.data(), bytes, 0) == SQLITE_OK;
  sqlite3_blob_close(blob);
  return ok;
}

// Every row that can still be read, in rowid order so a later row wins over an earlier duplicate.
// A damaged stretch of the table is stepped over by seeking ever further past it.
Rows ReadRows(sqlite3* db) {
  Rows rows;
  Statement probe(db, "SELECT rowid, store, field FROM kv WHERE rowid > ?1 ORDER BY rowid");
  if (!probe.Ok()) {
    // No rowids (or no such columns): one plain scan, as far as it goes.
    Statement scan(db, "SELECT store, field, value FROM kv");
    while (scan.Step() == SQLITE_ROW) {
      if (scan.IsNull(0) || scan.IsNull(1) || scan.IsNull(2)) continue;
      std::string value = scan.Text(2);
      if (value.size() <= STORED_VALUE_CAP) rows[{scan.Text(0), scan.Text(1)}] = std::move(value);
    }
    return rows;
  }
  long long after = LLONG_MIN;
  long long gap = 1;
  for (int failures = 0; failures < 256;) {
    probe.Reset();
    probe.Bind(1, after);
    int rc;
    while ((rc = probe.Step()) == SQLITE_ROW) {
      after = probe.Int(0);
      gap = 1;
      if (probe.IsNull(1) || probe.IsNull(2)) continue;
      std::string value;
      bool tooLarge = false;
      if (ReadCapped(db, after, value, tooLarge)) rows[{probe.Text(1), probe.Text(2)}] = std::move(value);
    }
    if (rc == SQLITE_DONE) break;
    // Rowids start at 1: damage before the first row read is stepped over from there.
    if (after == LLONG_MIN) after = 0;
    ++failures;
    if (after > LLONG_MAX - gap) break;
    after += gap;
    gap = gap > (LLONG_MAX >> 2) ? gap : gap * 2;
  }
  return rows;
}

}  // namespace

SqliteStore::SqliteStore(fs::path path, SqliteStoreOptions options)
    : m_Path(std::move(path)), m_Options(std::move(options)) {
  std::error_code ec;
  if (m_Path.has_parent_path()) fs::create_directories(m_Path.parent_path(), ec);
  m_FileThere = fs::exists(m_Path, ec);
  // Even a read-only look makes an empty -wal and -shm; only those that were there are copied.
  m_SidesThere = {fs::exists(WithSuffix(m_Path, "-wal"), ec), fs::exists(WithSuffix(m_Path, "-shm"), ec)};
  std::string reason;
  if (!m_FileThere) {
    if (OpenWritable(reason)) return;
    m_Notice = StoreNotice::ReadOnly;
    m_Report = "cannot create the save file " + m_Path.string() + " (" + reason + "); playing on without saving";
    return;
  }
  const Health health = Inspect(reason);
  if (health == Health::Healthy && OpenWritable(reason)) return;
  if (health == Health::WrongShape || health == Health::Broken) {
    Recover(health);
    return;
  }
  OpenReadOnly();
  m_Notice = StoreNotice::ReadOnly;
  m_Report = "the save file cannot be written now (" + reason + "); playing on without saving";
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
  if (m_Db) sqlite3_close(m_Db);
  m_Db = nullptr;
  m_Writable = false;
}

// Looks at the file through a read-only connection, which neither checkpoints nor rewrites it.
SqliteStore::Health SqliteStore::Inspect(std::string& reason) {
  sqlite3* db = nullptr;
  int rc = Open(m_Path.string(), SQLITE_OPEN_READONLY, m_Options, &db);
  Health health = Health::Healthy;
  if (rc == SQLITE_OK) {
    // The whole check, not the quick one: a broken index passes quick_check, and the file is small.
    Statement check(db, "PRAGMA integrity_check(8)");
    while ((rc = check.Step()) == SQLITE_ROW)
      if (check.Text(0) != "ok") health = Health::Broken;
    if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
      if (health == Health::Healthy) {
        const Shape shape = ShapeOf(db, rc);
        if (shape == Shape::Wrong) health = Health::WrongShape;
        if (shape != Shape::Unknown) rc = SQLITE_OK;
      }
    }
  }
  if (rc != SQLITE_OK) {
    health = IsDamage(rc) ? Health::Broken : Health::Passing;
    reason = Message(db, rc);
  }
  sqlite3_close(db);
  return health;
}

bool SqliteStore::OpenWritable(std::string& reason) {
  Close();
  int rc = Open(m_Path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_Options, &m_Db);
  if (rc == SQLITE_OK) {
    Statement mode(m_Db, ("PRAGMA journal_mode=" + m_Options.journalMode).c_str());
    rc = mode.Step();
    if (rc == SQLITE_ROW) rc = mode.Text(0) == m_Options.journalMode ? SQLITE_OK : SQLITE_READONLY;
  }
  if (rc == SQLITE_OK) rc = Exec(m_Db, "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) rc = Exec(m_Db, CREATE_TABLE);
  if (rc == SQLITE_OK && sqlite3_db_readonly(m_Db, "main") != 0) rc = SQLITE_READONLY;
  if (rc == SQLITE_OK) {
    m_Writable = true;
    return true;
  }
  reason = Message(m_Db, rc);
  Close();
  return false;
}

void SqliteStore::OpenReadOnly() {
  Close();
  for (const bool immutable : {false, true}) {
    const std::string name = immutable ? ImmutableUri(m_Path) : m_Path.string();
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    if (Open(name, flags, m_Options, &m_Db) != SQLITE_OK) continue;
    if (Exec(m_Db, "SELECT count(*) FROM sqlite_schema") == SQLITE_OK) return;
    Close();
  }
}

bool SqliteStore::CopyAside(std::string& reason) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const fs::path aside = WithSuffix(m_Path, ".corrupt-" + std::to_string(n));
    if (fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec) || fs::exists(WithSuffix(aside, "-shm"), ec))
      continue;
    std::vector<fs::path> made;
    const std::pair<const char*, bool> files[] = {{"", true}, {"-wal", m_SidesThere.first}, {"-shm", m_SidesThere.second}};
    for (const auto& [suffix, there] : files) {
      const fs::path from = WithSuffix(m_Path, suffix), to = WithSuffix(aside, suffix);
      if (!there) continue;
      if (!CopyFile(from, to)) {
        for (const fs::path& p : made) fs::remove(p, ec);
        reason = "cannot copy it aside to " + to.string();
        return false;
      }
      made.push_back(to);
    }
    SyncFolder(m_Path.parent_path());
    m_SetAside = aside;
    return true;
  }
  reason = "no free name to copy it aside";
  return false;
}

// The damaged file is read (never written), copied aside, and replaced by a fresh file holding
// every row that could be read; nothing rewrites the file until the copy is safely on disk.
void SqliteStore::Recover(Health health) {
  Rows rows;
  {
    sqlite3* db = nullptr;
    if (Open(m_Path.string(), SQLITE_OPEN_READONLY, m_Options, &db) == SQLITE_OK) rows = ReadRows(db);
    sqlite3_close(db);
  }
  std::string reason;
  auto passing = [&] {
    OpenReadOnly();
    m_Notice = StoreNotice::ReadOnly;
    m_Report = "the save file is damaged but " + reason + "; playing on without saving";
  };
  if (!CopyAside(reason)) return passing();

  std::error_code ec;
  const fs::path fresh = WithSuffix(m_Path, ".new");
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(fresh, suffix), ec);
  bool built = false;
  {
    sqlite3* db = nullptr;
    if (Open(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_Options, &db) == SQLITE_OK &&
        Exec(db, ("PRAGMA journal_mode=" + m_Options.journalMode).c_str()) == SQLITE_OK &&
        Exec(db, "PRAGMA synchronous=FULL") == SQLITE_OK &&
        Exec(db, CREATE_TABLE) == SQLITE_OK && Exec(db, "BEGIN IMMEDIATE") == SQLITE_OK) {
      Statement put(db, "INSERT OR REPLACE INTO kv(store, field, value) VALUES(?1, ?2, ?3)");
      built = put.Ok();
      for (auto it = rows.begin(); built && it != rows.end(); ++it) {
        put.Reset();
        put.Bind(1, it->first.first).Bind(2, it->first.second).Bind(3, it->second);
        built = put.Step() == SQLITE_DONE;
      }
      built = built && Exec(db, "COMMIT") == SQLITE_OK;
    }
    // Closing checkpoints the fresh file and removes its -wal, so the main file is all of it.
    built = sqlite3_close(db) == SQLITE_OK && built;
  }
  if (!built) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WithSuffix(fresh, suffix), ec);
    reason = "a fresh save file cannot be made";
    return passing();
  }
  // The old -wal would be replayed over the fresh file; the copy aside holds it.
  fs::remove(WithSuffix(m_Path, "-wal"), ec);
  fs::remove(WithSuffix(m_Path, "-shm"), ec);
  fs::rename(fresh, m_Path, ec);
  SyncFolder(m_Path.parent_path());
  if (ec || !OpenWritable(reason)) {
    if (ec) reason = ec.message();
    return passing();
  }
  m_Notice = rows.empty() ? StoreNotice::SetAside : StoreNotice::Repaired;
  m_Report = std::string(health == Health::WrongShape ? "a save file of the wrong shape" : "a damaged save file") +
             " was copied aside to " + m_SetAside.string() + "; " + std::to_string(rows.size()) +
             (rows.size() == 1 ? " value was" : " values were") + " kept";
}

bool SqliteStore::Begin(bool write) { return Exec(m_Db, write ? "BEGIN IMMEDIATE" : "BEGIN") == SQLITE_OK; }

bool SqliteStore::End(bool ok) {
  if (ok && Exec(m_Db, "COMMIT") == SQLITE_OK) return true;
  Exec(m_Db, "ROLLBACK");
  return false;
}

StoredValue SqliteStore::ReadLocked(std::string_view store, std::string_view field, long long* rowid) {
  // The newest row, should a table without its key hold several.
  Statement find(m_Db, "SELECT rowid FROM kv WHERE store = ?1 AND field = ?2 ORDER BY rowid DESC LIMIT 1");
  if (!find.Ok()) {
    const int rc = find.PrepareCode() & 0xff;
    return {rc == SQLITE_ERROR ? StoredValue::State::Missing : StoredValue::State::Unreadable, {}};
  }
  find.Bind(1, store).Bind(2, field);
  const int rc = find.Step();
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) return {StoredValue::State::Unreadable, {}};
  const long long id = find.Int(0);
  if (rowid) *rowid = id;
  StoredValue v;
  bool tooLarge = false;
  if (ReadCapped(m_Db, id, v.text, tooLarge)) v.state = StoredValue::State::Present;
  else v.state = tooLarge ? StoredValue::State::TooLarge : StoredValue::State::Unreadable;
  return v;
}

StoredValue SqliteStore::ReadValue(std::string_view store, std::string_view field) {
  if (!m_Db) return {m_FileThere ? StoredValue::State::Unreadable : StoredValue::State::Missing, {}};
  if (!Begin(false)) return {StoredValue::State::Unreadable, {}};
  StoredValue v = ReadLocked(store, field, nullptr);
  End(true);
  return v;
}

bool SqliteStore::WritesAllowed() {
  if (!m_Db || !m_Writable) return false;
  if (m_FailWrites > 0) {
    --m_FailWrites;
    return false;
  }
  return true;
}

bool SqliteStore::Put(std::string_view store, std::string_view field, std::string_view value) {
  Statement put(m_Db, "INSERT OR REPLACE INTO kv(store, field, value) VALUES(?1, ?2, ?3)");
  put.Bind(1, store).Bind(2, field).Bind(3, value);
  return put.Ok() && put.Step() == SQLITE_DONE;
}

bool SqliteStore::Write(std::string_view store, std::string_view field, std::string_view value) {
  if (!WritesAllowed() || !Begin(true)) return false;
  return End(Put(store, field, value));
}

bool SqliteStore::Update(std::string_view store, std::string_view field, const Merge& merge, std::string* written) {
  if (!WritesAllowed() || !Begin(true)) return false;
  // The write lock is held from here, so nobody writes between this read and the write below.
  const std::optional<std::string> value = merge(ReadLocked(store, field, nullptr));
  if (!value) return End(true);
  if (!End(Put(store, field, *value))) return false;
  if (written) *written = *value;
  return true;
}

bool SqliteStore::SetAside(std::string_view store, std::string_view field) {
  if (!WritesAllowed() || !Begin(true)) return false;
  Statement find(m_Db, "SELECT rowid FROM kv WHERE store = ?1 AND field = ?2");
  find.Bind(1, store).Bind(2, field);
  const int rc = find.Step();
  if (rc == SQLITE_DONE) return End(true);
  if (rc != SQLITE_ROW) return End(false);
  const long long rowid = find.Int(0);
  // Renaming the key moves the value without the game ever loading it.
  Statement rename(m_Db, "UPDATE kv SET field = ?1 WHERE rowid = ?2");
  for (int n = 1; n < 10000; ++n) {
    rename.Reset();
    rename.Bind(1, AsideField(field, n)).Bind(2, rowid);
    const int step = rename.Step();
    if (step == SQLITE_DONE) return End(true);
    if ((step & 0xff) != SQLITE_CONSTRAINT) break;
  }
  return End(false);
}

StoreNotice SqliteStore::TakeNotice() { return std::exchange(m_Notice, StoreNotice::None); }

}  // namespace tirvo::desktop
