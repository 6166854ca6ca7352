// The SQLite save. Sections: opening (finish what a kill interrupted, inspect, open with a test
// write, set aside, go on in a new save, fall back to memory); writes (the one write path and
// the writes that wait); reads; the public calls. The SQLite pieces are in sqlite_rows.h.
#include "platform/store/sqlite_store.h"

#include <stdio.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "platform/files/file_write.h"
#include "platform/log/log.h"
#include "platform/store/pending_writes.h"
#include "platform/store/sqlite_rows.h"
#include "platform/store/wal_checkpointer.h"

namespace eng {
namespace fs = std::filesystem;
using namespace sqlite_rows;

namespace {

using Clock = std::chrono::steady_clock;

bool pathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// --- opening ----------------------------------------------------------------------------------

struct SqliteStore::Impl {
  fs::path file;
  SqliteStoreSettings settings;
  sqlite3* db = nullptr;
  bool persistent = false;
  Statement get, put, remove, removeAll, all;
  std::unique_ptr<WalCheckpointer> checkpointer;
  // Writes that could not land yet, and the file that keeps them across a kill.
  PendingWrites pending;
  fs::path pendingFile;
  bool pendingFileFailed = false;  // said once
  // In memory for now, because the file could not be written (not because it is damaged): the
  // writes also wait for the file, which is tried again.
  bool reopenable = false;
  Clock::time_point lastTry{};
  mutable std::set<std::string, std::less<>> unreadableKeys, cutKeys;  // already reported

  enum class Outcome { Ready, Damaged, ReadOnlyFile, Unwritable };
  struct Attempt {
    Outcome outcome;
    std::string why;
  };

  ~Impl() {
    retry(/*now=*/true);
    if (!pending.empty())
      log::error(
          count(pending.size(), "write", "writes") + " could not be stored before the save closed" +
          (pendingFile.empty() || pendingFileFailed
               ? "; they are lost"
               : "; they wait in " + pendingFile.string() + " and are stored when the game next starts"));
    // The checkpoint thread first, so that this connection is the last one and its close copies
    // the rest of the log back and removes it.
    checkpointer.reset();
    closeDb();
  }

  void closeDb() {
    get = {}, put = {}, remove = {}, removeAll = {}, all = {};
    sqlite3_close_v2(db);
    db = nullptr;
  }

  // SQLITE_OK, or the first preparation error.
  int prepare() {
    get = Statement(db, "SELECT type, value FROM store WHERE key = ?1");
    put = Statement(db, kPutSql);
    remove = Statement(db, "DELETE FROM store WHERE key = ?1");
    removeAll = Statement(db, "DELETE FROM store");
    all = Statement(db, "SELECT key, type, value FROM store ORDER BY key");
    for (const Statement* s : {&get, &put, &remove, &removeAll, &all})
      if (s->rc() != SQLITE_OK) return s->rc();
    return SQLITE_OK;
  }

  // A read-only look before anything is written: SQLite must not turn the file into a WAL
  // database, create a table in it or drop a log next to it before we know it is a save.
  Attempt inspect() {
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) return {Outcome::Ready, {}};
    if (!fs::is_regular_file(st)) return {Outcome::Damaged, "it is not a file"};
    sqlite3* ro = nullptr;
    const std::string uri = fileUri(file, "mode=ro");
    int rc = sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string why = rc == SQLITE_OK ? damageSeenBy(ro) : "";
    sqlite3_close_v2(ro);
    return {why.empty() ? Outcome::Ready : Outcome::Damaged, why};
  }

  // Opens the file on a connection of its own and proves it can be written; only a ready
  // connection replaces `db` (which may hold the memory store meanwhile).
  Attempt openFile() {
    if (Attempt a = inspect(); a.outcome != Outcome::Ready) return a;

    sqlite3* conn = nullptr;
    auto fail = [&](Outcome outcome, std::string why) {
      sqlite3_close_v2(conn);
      return Attempt{outcome, std::move(why)};
    };
    auto failWith = [&](int rc, const std::string& step) {
      std::string why = step + ": " + (conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc));
      if ((rc & 0xff) == SQLITE_READONLY) return fail(Outcome::ReadOnlyFile, why);
      return fail(isDamage(rc) ? Outcome::Damaged : Outcome::Unwritable, why);
    };
    int rc = sqlite3_open_v2(file.c_str(), &conn,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "open");
    sqlite3_extended_result_codes(conn, 1);
    sqlite3_busy_timeout(conn, kBusyTimeoutMs);

    QueryResult mode = queryText(conn, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) return failWith(mode.rc, "reading the file");
    if (sqlite3_db_readonly(conn, "main") == 1) return fail(Outcome::ReadOnlyFile, "the file is read-only");
    if (mode.text != "wal") return fail(Outcome::Unwritable, "cannot keep a write-ahead log next to it");

    exec(conn, settings.sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // Checkpoints belong to the background thread, never to a write on this one.
    sqlite3_wal_autocheckpoint(conn, 0);

    if (!exec(conn, kSchema)) return failWith(sqlite3_extended_errcode(conn), "creating the table");
    // A test write, rolled back: a save that opens but refuses writes (a header SQLite reads as
    // read-only, a lock it cannot take) shows it now rather than at the player's first coin.
    if (!exec(conn, "BEGIN IMMEDIATE")) return failWith(sqlite3_extended_errcode(conn), "locking");
    const bool probed = exec(conn, "INSERT OR REPLACE INTO store(key, type, value) VALUES('', 'int', 0)");
    const int probeError = sqlite3_extended_errcode(conn);
    const std::string probeMessage = sqlite3_errmsg(conn);
    exec(conn, "ROLLBACK");
    if (!probed) {
      if ((probeError & 0xff) == SQLITE_READONLY)
        return fail(Outcome::ReadOnlyFile, "a test write: " + probeMessage);
      return failWith(probeError, "a test write");
    }

    closeDb();
    db = conn;
    if (int prc = prepare(); prc != SQLITE_OK) {
      std::string why = std::string("reading the table: ") + sqlite3_errmsg(db);
      closeDb();
      return {Outcome::Unwritable, why};
    }
    return {Outcome::Ready, {}};
  }

  void becamePersistent() {
    persistent = true;
    reopenable = false;
    if (settings.backgroundCheckpoints) {
      checkpointer = std::make_unique<WalCheckpointer>(
          file, WalCheckpointerSettings{.afterWrites = settings.checkpointAfterWrites,
                                        .interval = settings.checkpointInterval,
                                        .fullSync = settings.sync == StoreSync::Full});
    }
  }

  // A save that reads but cannot be written goes on in a new save: written whole beside it
  // (save.db.new), the old one set aside, the new one put in its place. A kill at any point
  // leaves either the old save in place or the whole new one (finishInterruptedReplacement).
  bool replaceWithNewSave(const std::vector<StoreEntry>& values, const std::string& why) {
    const fs::path fresh = file.string() + ".new";
    std::error_code ec;
    fs::remove(fresh, ec);
    std::string error = writeNewSave(fresh, values);
    if (error.empty()) {
      SetAsideResult aside = setSaveAside(file, SetAsideReason::Unwritable, settings.pictures);
      if (!aside.moved) {
        error = aside.error;
        fs::remove(fresh, ec);
      } else if (std::rename(fresh.c_str(), file.c_str()) != 0) {
        // The next start puts it in place.
        error = "cannot put " + fresh.string() +
                " in place: " + std::error_code(errno, std::generic_category()).message();
      } else {
        log::warning("the save " + file.string() + " cannot be written (" + why + "); moved it to " +
                     aside.folder.string() + " and went on with its " +
                     count(values.size(), "value", "values") + " in a new save");
        return true;
      }
    }
    log::warning("the save " + file.string() + " cannot be written (" + why +
                 ") and cannot be replaced: " + error);
    return false;
  }

  void finishInterruptedReplacement() {
    const fs::path fresh = file.string() + ".new";
    if (!pathTaken(fresh)) return;
    std::error_code ec;
    if (!pathTaken(file) && !pathTaken(fresh.string() + "-journal") &&
        std::rename(fresh.c_str(), file.c_str()) == 0) {
      log::warning("put the new save " + file.string() +
                   " in place (the game stopped while replacing one that could not be written)");
      return;
    }
    // The old save is still there: this new one was not finished, and is made again if needed.
    fs::remove(fresh, ec);
    fs::remove(fresh.string() + "-journal", ec);
  }

  // An SQLite memory database with the same table and statements, holding `values`. Filled
  // value by value, never as a copy of the file's pages, which would bring along whatever
  // made the file unwritable.
  void openMemory(const std::optional<std::vector<StoreEntry>>& values) {
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    exec(db, kSchema);
    prepare();
    if (!values) return;
    exec(db, "BEGIN");
    for (const StoreEntry& e : *values) {
      Use u(put);
      putRow(*u, e.key, e.value);
    }
    exec(db, "COMMIT");
  }

  void open(const fs::path& folder) {
    file = folder / SqliteStore::kFileName;
    finishInterruptedSetAsides(file, settings.pictures);
    finishInterruptedReplacement();

    Attempt a = openFile();
    std::optional<std::vector<StoreEntry>> values;  // what goes on in memory, if it comes to that
    bool readable = true;
    bool retryFile = true;
    if (a.outcome == Outcome::Damaged) {
      SetAsideResult aside = setSaveAside(file, SetAsideReason::Damaged, settings.pictures);
      if (aside.moved) {
        log::warning("the save " + file.string() + " is damaged (" + a.why +
                     "); moved it (and its slimes' pictures) to " + aside.folder.string() +
                     " and started with an empty store");
        a = openFile();
      } else {
        log::warning("the save " + file.string() + " is damaged (" + a.why +
                     ") and stays where it is: " + aside.error);
      }
      readable = false;         // never read values out of a damaged file
      retryFile = aside.moved;  // a damaged file left in place is never written
    } else if (a.outcome == Outcome::ReadOnlyFile) {
      values = readValues(file);
      if (values && replaceWithNewSave(*values, a.why))
        a = openFile();
      else
        retryFile = false;  // it stays read-only: not worth trying again
    }

    if (a.outcome == Outcome::Ready) {
      becamePersistent();
    } else {
      // Not a damaged file: the folder may take writes again (a full disk at start), so the
      // changes wait for it as well as living in memory.
      reopenable = retryFile;
      log::warning("cannot write the save " + file.string() + " (" + a.why +
                   "); this run keeps its changes in memory" +
                   (reopenable ? ", and they wait for the file, which is tried again" : " only"));
      if (readable && !values) values = readValues(file);
      openMemory(values);
    }
    landWaitingFromLastRun();
  }

  // Writes that still waited when the game last stopped (killed while the disk was full) land
  // before anything reads the save.
  void landWaitingFromLastRun() {
    if (settings.pendingFolder.empty()) return;
    pendingFile = pendingWritesFile(settings.pendingFolder, file);
    std::string text;
    if (!pathTaken(pendingFile) || !readWholeFile(pendingFile, text)) return;
    std::string why;
    std::optional<PendingWrites> writes = parsePendingWrites(text, file, &why);
    if (!writes) {
      std::error_code ec;
      fs::rename(pendingFile, pendingFile.string() + ".unreadable", ec);
      log::warning("the waiting writes in " + pendingFile.string() + " cannot be read (" + why +
                   "); kept as " + pendingFile.string() + ".unreadable");
      return;
    }
    if (!why.empty()) log::warning("the waiting writes in " + pendingFile.string() + ": " + why);
    const size_t n = writes->size();
    pending = std::move(*writes);
    if (!persistent) {
      // Into memory for this run too; they go on waiting for the file.
      applyWaiting();
      if (!reopenable) {
        pending = {};
        pendingFile.clear();  // the file stays for a run that can store them
      }
      return;
    }
    if (flush(/*quiet=*/true))
      log::warning("stored " + count(n, "write", "writes") + " that waited when the game last stopped");
    else
      log::error(count(n, "write", "writes") +
                 " from when the game last stopped still cannot be stored; they wait");
  }

  // --- writes ---------------------------------------------------------------------------------

  // Every write that reached the save passes here once its transaction has committed: the one
  // place for whatever must follow a durable write.
  void landed() {
    if (checkpointer) checkpointer->noteWrite();
  }

  // The one write path. With nothing waiting a write is its own transaction, committed before
  // this returns. A write that fails, and every write after it while any waits, joins the
  // waiting ones: the save never gets a later write before an earlier one.
  template <class Apply, class Keep>
  void write(std::string_view what, std::string_view key, Apply apply, Keep keep) {
    if (!persistent) {
      // The memory store takes it; the file gets it once it can be written.
      apply();
      if (!reopenable) return;
      keep(pending);
      keepWaitingFile();
      return;
    }
    if (pending.empty()) {
      const int rc = apply();
      if (rc == SQLITE_DONE) {
        landed();
        return;
      }
      log::error("cannot " + std::string(what) + " \"" + std::string(key) + "\" in the save: " +
                 sqlite3_errmsg(db) + "; it waits, with the writes after it, and is tried again every " +
                 std::to_string(settings.retryInterval.count()) + " ms");
      lastTry = Clock::now();
    }
    keep(pending);
    keepWaitingFile();
  }

  // The waiting writes to their file, so a kill does not take them.
  void keepWaitingFile() {
    if (pendingFile.empty() || pendingFileFailed) {
      if (settings.pendingFolder.empty() || pendingFileFailed) return;
      pendingFile = pendingWritesFile(settings.pendingFolder, file);
    }
    std::string error = preparePendingWritesFolder(settings.pendingFolder);
    if (error.empty()) {
      const std::string text = formatPendingWrites(pending, file);
      error = writeFileReplacing(pendingFile, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    if (!error.empty()) {
      pendingFileFailed = true;
      log::error("cannot keep the waiting writes in " + pendingFile.string() + " (" + error +
                 "); if the game stops before they are stored, they are lost");
    }
  }

  // The waiting writes, in order, as statements of the open transaction: SQLITE_DONE or the error.
  int applyWaiting() {
    int rc = SQLITE_DONE;
    if (pending.cleared) {
      Use u(removeAll);
      rc = sqlite3_step(*u);
    }
    for (auto it = pending.changes.begin(); rc == SQLITE_DONE && it != pending.changes.end(); ++it) {
      if (it->second) {
        Use u(put);
        rc = putRow(*u, it->first, *it->second);
      } else {
        Use u(remove);
        bindText(*u, 1, it->first);
        rc = sqlite3_step(*u);
      }
    }
    return rc;
  }

  // Lands every waiting write in one transaction; true when none waits afterwards.
  bool flush(bool quiet = false) {
    lastTry = Clock::now();
    if (pending.empty()) return true;
    bool done = exec(db, "BEGIN IMMEDIATE") && applyWaiting() == SQLITE_DONE && exec(db, "COMMIT");
    if (!done) {
      // A full disk may already have rolled the transaction back.
      if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
      return false;
    }
    const size_t n = pending.size();
    pending = {};
    if (!pendingFile.empty() && !pendingFileFailed) {
      std::error_code ec;
      fs::remove(pendingFile, ec);
    }
    pendingFileFailed = false;
    landed();
    if (!quiet)
      log::warning("the save can be written again; stored the " + count(n, "write", "writes") +
                   " that waited");
    return true;
  }

  // The waiting writes' next try: on the file, or first the file itself when the store is in
  // memory because it could not be written.
  void retry(bool now = false) {
    if (pending.empty() || (!now && Clock::now() - lastTry < settings.retryInterval)) return;
    if (!persistent) {
      lastTry = Clock::now();
      if (!reopenable) return;
      // The memory store holds the file's values and every write since: dropped for the file
      // once it opens, which then takes the writes.
      if (openFile().outcome != Outcome::Ready) return;
      becamePersistent();
    }
    flush();
  }

  // --- reads ----------------------------------------------------------------------------------

  // A waiting write is what the key holds; else the file's row.
  std::optional<StoreValue> read(std::string_view key) const {
    if (const std::optional<StoreValue>* waiting = pending.find(key)) return *waiting;
    if (pending.cleared) return std::nullopt;
    Use u(get);
    bindText(*u, 1, key);
    int rc = sqlite3_step(*u);
    if (rc == SQLITE_ROW) {
      bool cut = false;
      std::optional<StoreValue> v = decodeValue(*u, 0, 1, settings.maxTextBytes, &cut);
      if (!v) unreadableRow(key, columnText(*u, 0), sqlite3_column_type(*u, 1));
      if (cut && cutKeys.insert(std::string(key)).second)
        log::warning("the save's \"" + std::string(key) + "\" is a text of " +
                     std::to_string(sqlite3_column_bytes(*u, 1)) + " bytes, more than the " +
                     std::to_string(settings.maxTextBytes) + " a value may hold; reading only its beginning");
      return v;
    }
    if (rc != SQLITE_DONE) readFailed(key, rc);
    return std::nullopt;
  }

  // A row whose value does not match its type (an edited file): the caller gets its default.
  // Said once per key, since some keys are looked at every frame.
  void unreadableRow(std::string_view key, std::string_view type, int kind) const {
    if (!unreadableKeys.insert(std::string(key)).second) return;
    static const char* kKinds[] = {"?", "an integer", "a real", "a text", "a blob", "nothing"};
    log::warning("the save's \"" + std::string(key) + "\" is stored as \"" + std::string(type) +
                 "\" but holds " + kKinds[kind >= 1 && kind <= 5 ? kind : 0] + "; it reads as missing");
  }

  // The caller gets its default; the line makes a wrong balance on screen explainable.
  void readFailed(std::string_view what, int rc) const {
    log::warning("cannot read \"" + std::string(what) + "\" from the save: " + sqlite3_errstr(rc));
  }

  std::vector<StoreEntry> entries() const {
    std::map<std::string, StoreValue, std::less<>> merged;
    if (!pending.cleared) {
      Use u(all);
      int rc;
      while ((rc = sqlite3_step(*u)) == SQLITE_ROW)
        if (auto v = decodeValue(*u, 1, 2)) merged.emplace(std::string(columnText(*u, 0)), std::move(*v));
      if (rc != SQLITE_DONE) readFailed("every key", rc);
    }
    for (const auto& [key, value] : pending.changes) {
      if (value)
        merged.insert_or_assign(key, *value);
      else
        merged.erase(key);
    }
    std::vector<StoreEntry> out;
    out.reserve(merged.size());
    for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
    return out;
  }
};

// --- the public calls -----------------------------------------------------------------------

SqliteStore::SqliteStore(const fs::path& dataFolder, SqliteStoreSettings settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->settings = std::move(settings);
  impl_->open(dataFolder);
}

SqliteStore::~SqliteStore() = default;

// A row whose value does not match its type reads as missing here too.
bool SqliteStore::hasKey(std::string_view key) const {
  return impl_->read(key).has_value();
}

int SqliteStore::getInt(std::string_view key, int fallback) const {
  auto v = impl_->read(key);
  const int* i = v ? std::get_if<int>(&*v) : nullptr;
  return i ? *i : fallback;
}

double SqliteStore::getReal(std::string_view key, double fallback) const {
  auto v = impl_->read(key);
  const double* d = v ? std::get_if<double>(&*v) : nullptr;
  return d ? *d : fallback;
}

std::string SqliteStore::getText(std::string_view key, std::string_view fallback) const {
  auto v = impl_->read(key);
  std::string* t = v ? std::get_if<std::string>(&*v) : nullptr;
  return t ? std::move(*t) : std::string(fallback);
}

void SqliteStore::setInt(std::string_view key, int value) {
  setValue(key, value);
}

void SqliteStore::setReal(std::string_view key, double value) {
  setValue(key, value);
}

void SqliteStore::setText(std::string_view key, std::string_view value) {
  setValue(key, std::string(value));
}

void SqliteStore::setValue(std::string_view key, const StoreValue& value) {
  impl_->write(
      "store", key,
      [&] {
        Use u(impl_->put);
        return putRow(*u, key, value);
      },
      [&](PendingWrites& p) { p.set(key, value); });
}

void SqliteStore::deleteKey(std::string_view key) {
  impl_->write(
      "delete", key,
      [&] {
        Use u(impl_->remove);
        bindText(*u, 1, key);
        return sqlite3_step(*u);
      },
      [&](PendingWrites& p) { p.erase(key); });
}

void SqliteStore::deleteAll() {
  impl_->write(
      "delete", "every key",
      [&] {
        Use u(impl_->removeAll);
        return sqlite3_step(*u);
      },
      [](PendingWrites& p) { p.eraseAll(); });
}

std::vector<StoreEntry> SqliteStore::entries() const {
  return impl_->entries();
}

size_t SqliteStore::pendingWrites() const {
  return impl_->pending.size();
}
void SqliteStore::retryPendingWrites() {
  impl_->retry();
}
bool SqliteStore::flushPendingWrites() {
  impl_->retry(/*now=*/true);
  return impl_->pending.empty();
}
bool SqliteStore::persistent() const {
  return impl_->persistent;
}
bool SqliteStore::lastWriteStored() const {
  return impl_->pending.empty();
}
const fs::path& SqliteStore::file() const {
  return impl_->file;
}
int SqliteStore::completedCheckpoints() const {
  return impl_->checkpointer ? impl_->checkpointer->completedCheckpoints() : 0;
}

}  // namespace eng
