// The fault-injecting VFS: a shim that forwards every call to the default VFS unless a fault is on.
#include "desktop/FaultVfs.h"

#include <sqlite3.h>

namespace tirvo::testing {
namespace {

// Registers a second SQLite VFS that hands its calls to the default one and can be told to fail.
// For each open file SQLite provides one block of memory; Open puts a FaultFile at its front, lets
// the real VFS build its own file object behind it, and gives SQLite the METHODS table. File calls
// then arrive with the outer pointer and go through Real() to the inner file. The fault flags in
// FaultVfs are shared by all connections and read at each write or open, so they act at once.
// Name() must run first, as it fills g_Real and g_Vfs.
struct FaultFile {
  // Must stay the first member: SQLite knows only this part, and the casts between the two pointer
  // types need both to start at the same address.
  sqlite3_file base;
  sqlite3_file* real;  // lives right after this struct
};

// The default VFS, null until Name() has run. The functions below call through it, so they must
// not be reached earlier.
sqlite3_vfs* g_Real = nullptr;
// Static because SQLite keeps the pointer it is given at registration and does not copy the
// struct.
sqlite3_vfs g_Vfs;

// The real methods must get the inner pointer, since they would take the outer struct for their
// own file type.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// Only the real file is closed. Both structs live in memory that SQLite owns, so nothing is freed
// here.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Checked before forwarding, so a refused write leaves the file untouched. Reads, truncation and
  // syncs go on working, which lets SQLite roll back.
  if (FaultVfs::diskFull) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), offset, p); }

// Version 3 tells SQLite that the shared-memory methods and Fetch and Unfetch are present. They
// forward without a check, so the real file's table has to offer them too.
const sqlite3_io_methods METHODS = {3,        Close,      Read,        Write,   Truncate,  Sync,
                                    FileSize, Lock,       Unlock,      CheckReservedLock, FileControl,
                                    SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                    ShmUnmap, Fetch,      Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<FaultFile*>(file);
  // f + 1 is the first byte after this struct, where szOsFile has reserved room for the real file.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore starts as
  // null and is set below only if the real file has methods, so Close always has something to
  // forward to.
  f->base.pMethods = nullptr;
  // What the system does for a write-protected file: it opens for reading only.
  if (FaultVfs::readOnlyDatabase && (flags & SQLITE_OPEN_MAIN_DB))
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  // The real VFS sees the changed flags and fills outFlags, so SQLite learns that the file is
  // read-only. Journals are opened without SQLITE_OPEN_MAIN_DB and keep their own flags.
  const int rc = g_Real->xOpen(g_Real, name, f->real, flags, outFlags);
  if (f->real->pMethods) f->base.pMethods = &METHODS;
  return rc;
}

// As in the functions below, the VFS passed in is ignored and g_Real goes in its place, because
// the real functions expect their own object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_Real->xDelete(g_Real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_Real->xAccess(g_Real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_Real->xFullPathname(g_Real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_Real->xDlOpen(g_Real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_Real->xDlError(g_Real, n, out); }
// Reads as a function that returns a pointer to a function without arguments or result, the form
// xDlSym asks for.
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_Real->xDlSym(g_Real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_Real->xDlClose(g_Real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_Real->xRandomness(g_Real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_Real->xSleep(g_Real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_Real->xCurrentTime(g_Real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_Real->xGetLastError(g_Real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_Real->xCurrentTimeInt64(g_Real, out); }

}  // namespace

const char* FaultVfs::Name() {
  // The static's initialiser runs once, on the first call, so the VFS is registered a single time
  // and later calls just return the name.
  static const char* name = [] {
    // Null asks for the default VFS. Its sizes are needed below, so it is looked up before
    // anything is filled in.
    g_Real = sqlite3_vfs_find(nullptr);
    g_Vfs = sqlite3_vfs{};
    // Version 2 is the one that adds xCurrentTimeInt64. The system-call hooks belong to version 3
    // and stay null.
    g_Vfs.iVersion = 2;
    // SQLite allocates this many bytes per file: the wrapper plus whatever the real VFS needs
    // behind it.
    g_Vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_Real->szOsFile;
    // FullPathname lets the real VFS fill the buffer, so the buffer must be as long as that VFS
    // expects.
    g_Vfs.mxPathname = g_Real->mxPathname;
    g_Vfs.zName = "tirvo-fault";
    g_Vfs.xOpen = Open;
    g_Vfs.xDelete = Delete;
    g_Vfs.xAccess = Access;
    g_Vfs.xFullPathname = FullPathname;
    g_Vfs.xDlOpen = DlOpen;
    g_Vfs.xDlError = DlError;
    g_Vfs.xDlSym = DlSym;
    g_Vfs.xDlClose = DlClose;
    g_Vfs.xRandomness = Randomness;
    g_Vfs.xSleep = Sleep;
    g_Vfs.xCurrentTime = CurrentTime;
    g_Vfs.xGetLastError = GetLastError;
    g_Vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // Zero keeps it from becoming the default: only connections that ask for it by name meet the
    // faults.
    sqlite3_vfs_register(&g_Vfs, 0);
    return g_Vfs.zName;
  }();
  return name;
}

}  // namespace tirvo::testing
