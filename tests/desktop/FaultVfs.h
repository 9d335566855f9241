// A SQLite VFS over the system's that makes the disk full or the database file read-only on demand.
#pragma once

namespace tirvo::testing {

struct FaultVfs {
  // The VFS name to hand to SqliteStoreOptions; registered on the first call.
  static const char* Name();

  static inline bool diskFull = false;        // every write fails with SQLITE_FULL
  static inline bool readOnlyDatabase = false;  // the main database file opens read-only

  // Lifts every fault when it goes out of scope.
  struct Scope {
    ~Scope() { diskFull = readOnlyDatabase = false; }
  };
};

}  // namespace tirvo::testing
