#pragma once
// A disk that fills up on demand, for the save: an SQLite VFS over the default one whose file
// writes fail with SQLITE_FULL, as a full disk's do, while FullDiskVfs::setFull(true) holds.
// Reads, syncs, truncation and the log's shared-memory index work as usual, so SQLite meets
// the failure exactly where a full disk would stop it: in the middle of writing a transaction
// to the log. It becomes the process's default VFS, so the game's own store uses it with no
// setting of its own; with the disk not full it behaves as the default one.
//
//   test_support::FullDiskVfs::install();
//   eng::SqliteStore store(folder);
//   test_support::FullDiskVfs::setFull(true);   // every write of every connection fails
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace test_support {

class FullDiskVfs {
 public:
  static constexpr const char* kName = "slimetoy-full-disk";

  // Registers the VFS as the default one (once per process).
  static void install() {
    static bool done = [] {
      base() = sqlite3_vfs_find(nullptr);
      static sqlite3_vfs vfs;
      vfs = *base();
      vfs.zName = kName;
      vfs.szOsFile = int(sizeof(File)) + base()->szOsFile;
      vfs.xOpen = open;
      vfs.pNext = nullptr;
      return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }();
    (void)done;
  }
  static void setFull(bool full) { flag().store(full); }
  static bool full() { return flag().load(); }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, right after this struct
  };

  static sqlite3_vfs*& base() {
    static sqlite3_vfs* v = nullptr;
    return v;
  }
  static std::atomic<bool>& flag() {
    static std::atomic<bool> f{false};
    return f;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    std::memset(f->real, 0, size_t(base()->szOsFile));
    int rc = base()->xOpen(base(), name, f->real, flags, outFlags);
    f->base.pMethods = f->real->pMethods ? methods(f->real->pMethods) : nullptr;
    return rc;
  }

  // The default file's methods with writes that can fail.
  static const sqlite3_io_methods* methods(const sqlite3_io_methods* from) {
    static sqlite3_io_methods m = [from] {
      sqlite3_io_methods copy = *from;
      copy.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
      copy.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return real(f)->pMethods->xRead(real(f), b, n, at);
      };
      copy.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return full() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), b, n, at);
      };
      copy.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
      };
      copy.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
      copy.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
      };
      copy.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
      copy.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
      copy.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
      };
      copy.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
      };
      copy.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
      copy.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
      };
      copy.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
      };
      copy.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
      };
      copy.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
      copy.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
      };
      // Memory-mapped reads would go around the shim's file: none.
      copy.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
      };
      copy.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
      return copy;
    }();
    return &m;
  }
};

}  // namespace test_support
