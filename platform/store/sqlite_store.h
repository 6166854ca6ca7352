#pragma once
// The player's save: the key-value store kept in an SQLite file, save.db, in the data folder.
//
// Layout: one table, store(key TEXT PRIMARY KEY, type TEXT, value), WITHOUT ROWID. type is
// "int", "real" or "text"; value holds an SQLite integer, real or text of that kind. A row
// whose value does not match its type (an edited file) reads as missing.
//
// Durability: every write is its own transaction, committed before the call returns. The
// file is in WAL mode. With StoreSync::Normal (the default) a commit is written to the log
// with write() but not synced: once the call returns the data is in the operating system's
// cache, so a crash or kill of the game process loses nothing (tests/helpers/
// store_crash_child.cpp and the crash test prove it). Only a crash of the whole machine or a
// power cut can lose the writes since the last checkpoint, which syncs the log; the file stays
// consistent even then. StoreSync::Full syncs the log on every commit as well, which costs
// one disk flush per write on the calling thread (see bench/store_write.cpp for the figures).
//
// A write that cannot be stored (a full disk) is not lost: it waits, with every write after it,
// in memory (reads give the values as written) and in the pending-writes file (pending_writes.h)
// outside the data folder, and all of them land together, in one transaction, when
// retryPendingWrites() finds room again (every second, called each frame by the game) or when
// the store closes. So the save always holds the game's writes up to some point, never a later
// write without an earlier one, and a store opened on a save whose writes still wait (a kill
// while the disk was full) lands them first.
//
// Threads: the store is used from one thread at a time (the game's main thread). Automatic
// checkpoints are off on that connection; a WalCheckpointer thread with its own connection
// copies the log back (see wal_checkpointer.h). Closing the store copies back what is left.
//
// Damage: a save.db that is not a database, or is truncated or otherwise corrupt, or a folder
// in its place, is logged, set aside with its log files and its slimes' pictures (see
// save_set_aside.h; nothing is ever overwritten) and the game starts with an empty store. The
// file is looked at read-only before anything is written. A save that reads but cannot be
// written (a test write at open, rolled back, fails: a read-only file, or a header that makes
// SQLite open it read-only) is set aside the same way, and its values go on in a new save. A
// data folder that cannot be written makes the store live in memory for this run, starting
// from the values of a readable save (copied value by value, so the memory store is always
// writable); persistent() says so.
//
// Texts: a stored text longer than maxTextBytes reads as its first maxTextBytes (cut at a
// character boundary), with one log line per key, so a damaged value of a gigabyte cannot make
// the game hold gigabytes. entries() (the store command, --dump-store) gives texts whole.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/key_value_store.h"
#include "platform/store/save_set_aside.h"

namespace eng {

enum class StoreSync { Normal, Full };

struct SqliteStoreSettings {
  StoreSync sync = StoreSync::Normal;
  // Where waiting writes are kept across a kill (pending_writes.h); empty: nowhere.
  std::filesystem::path pendingFolder{};
  // How long after a failed try the waiting writes are tried again.
  std::chrono::milliseconds retryInterval{1000};
  // The longest text a read gives (see "Texts" above): 1 MiB, about 12,000 created slimes.
  size_t maxTextBytes = 1 << 20;
  // The files in the data folder that a damaged save takes along when set aside (its slimes'
  // pictures); empty: none.
  SavePictures pictures{};
  bool backgroundCheckpoints = true;  // off only in tests that look at the log
  // Wake the checkpoint thread after this many writes (SQLite's own default threshold; a log
  // of up to ~4 MB), or this long after a write at the latest, which also bounds what a power
  // cut can take with StoreSync::Normal.
  int checkpointAfterWrites = 1000;
  std::chrono::milliseconds checkpointInterval{1000};
};

class SqliteStore final : public KeyValueStore {
 public:
  static constexpr std::string_view kFileName = "save.db";

  // Opens (or creates) <dataFolder>/save.db. Never throws and never fails: see "Damage" above.
  explicit SqliteStore(const std::filesystem::path& dataFolder, SqliteStoreSettings settings = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int fallback = 0) const override;
  double getReal(std::string_view key, double fallback = 0) const override;
  std::string getText(std::string_view key, std::string_view fallback = "") const override;
  void setInt(std::string_view key, int value) override;
  void setReal(std::string_view key, double value) override;
  void setText(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  std::vector<StoreEntry> entries() const override;

  // False when the store lives in memory only because the data folder cannot be written.
  bool persistent() const;
  size_t pendingWrites() const override;
  void retryPendingWrites() override;

  // False when the last write (set, delete) could not be stored yet and waits; the failure was
  // logged when writing started to fail.
  bool lastWriteStored() const;
  // Tries the waiting writes now, whatever the interval; true when none waits afterwards.
  bool flushPendingWrites();
  // <dataFolder>/save.db, also when the store lives in memory.
  const std::filesystem::path& file() const;
  // Background checkpoints that copied the whole log back (0 in memory); for tests.
  int completedCheckpoints() const;

 private:
  void setValue(std::string_view key, const StoreValue& value);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
