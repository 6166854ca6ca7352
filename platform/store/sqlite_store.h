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
// Threads: the store is used from one thread at a time (the game's main thread). Automatic
// checkpoints are off on that connection; a WalCheckpointer thread with its own connection
// copies the log back (see wal_checkpointer.h). Closing the store copies back what is left.
//
// Damage: a save.db that is not a database, or is truncated or otherwise corrupt, or a
// folder in its place, is logged, moved aside as save.db.damaged-<UTC time>[-n] (with its
// -wal, -shm and -journal files; an earlier damaged copy is never overwritten) and the game
// starts with an empty store. The file is looked at read-only before anything is written. A data folder that
// cannot be written makes the store live in memory for this run: the values of a readable save are copied in,
// changes are kept until exit only, and persistent() says so.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace eng {

enum class StoreSync { Normal, Full };

struct SqliteStoreSettings {
  StoreSync sync = StoreSync::Normal;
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
  // False when the last write (set, delete) could not be stored; the failure was logged.
  bool lastWriteStored() const;
  // <dataFolder>/save.db, also when the store lives in memory.
  const std::filesystem::path& file() const;
  // Background checkpoints that copied the whole log back (0 in memory); for tests.
  int completedCheckpoints() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
