// The SQLite save. Sections: statements and helpers; opening (inspect, open, move aside, fall
// back to memory); writes; reads; the public calls.
#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "platform/log/log.h"
#include "platform/store/wal_checkpointer.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// How long a write waits for another process (the store command) holding the write lock.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// --- statements and helpers -----------------------------------------------------------------

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql) {
    // PERSISTENT: these live as long as the store and are reused for every call.
    rc_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& o) noexcept : stmt_(o.stmt_), rc_(o.rc_) { o.stmt_ = nullptr; }
  Statement& operator=(Statement&& o) noexcept {
    std::swap(stmt_, o.stmt_);
    std::swap(rc_, o.rc_);
    return *this;
  }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_MISUSE;
};

// Resets a statement when a call is done with it, which also ends its read transaction; a
// statement left open would keep a snapshot and stop checkpoints from finishing.
class Use {
 public:
  explicit Use(const Statement& s) : stmt_(s.get()) {}
  ~Use() { sqlite3_reset(stmt_); }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view columnText(sqlite3_stmt* s, int col) {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

// The value of a (type, value) column pair, or nothing when they do not match.
std::optional<StoreValue> decodeValue(sqlite3_stmt* s, int typeCol, int valueCol) {
  std::string_view type = columnText(s, typeCol);
  int kind = sqlite3_column_type(s, valueCol);
  if (type == "int" && kind == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
    if (v >= INT_MIN && v <= INT_MAX) return StoreValue(static_cast<int>(v));
  } else if (type == "real") {
    if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) return StoreValue(sqlite3_column_double(s, valueCol));
    // SQLite stores a NaN as NULL; give it back as the NaN it was.
    if (kind == SQLITE_NULL) return StoreValue(std::numeric_limits<double>::quiet_NaN());
  } else if (type == "text" && kind == SQLITE_TEXT) {
    return StoreValue(std::string(columnText(s, valueCol)));
  }
  return std::nullopt;
}

bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a one-line query (a pragma), or the error code.
struct QueryResult {
  int rc = SQLITE_OK;
  std::string text;
};
QueryResult queryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  QueryResult r;
  r.rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (r.rc == SQLITE_OK) {
    int step = sqlite3_step(s);
    if (step == SQLITE_ROW)
      r.text = std::string(columnText(s, 0));
    else if (step != SQLITE_DONE)
      r.rc = step;
  }
  sqlite3_finalize(s);
  return r;
}

// Why the database open on `ro` is not a usable save, or "" when a read sees nothing wrong.
// Errors that are not damage (a read-only folder, a lock held too long) count as nothing
// wrong here: the real open tells an unwritable save from a damaged one.
std::string damageSeenBy(sqlite3* ro) {
  sqlite3_extended_result_codes(ro, 1);
  sqlite3_busy_timeout(ro, kBusyTimeoutMs);
  auto failed = [ro](int rc, const char* step) {
    return isDamage(rc) ? std::string(step) + ": " + sqlite3_errmsg(ro) : std::string();
  };
  QueryResult quick = queryText(ro, "PRAGMA quick_check");
  if (quick.rc != SQLITE_OK) return failed(quick.rc, "reading the file");
  if (quick.text != "ok") return "check failed: " + quick.text;
  QueryResult tables = queryText(ro, "SELECT count(*) FROM sqlite_schema");
  if (tables.rc != SQLITE_OK) return failed(tables.rc, "reading the schema");
  QueryResult ours =
      queryText(ro, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
  if (ours.rc != SQLITE_OK) return failed(ours.rc, "reading the schema");
  if (ours.text == "0") return tables.text == "0" ? "" : "not a save of this game: it holds other tables";
  sqlite3_stmt* probe = nullptr;
  int rc = sqlite3_prepare_v2(ro, "SELECT key, type, value FROM store", -1, &probe, nullptr);
  sqlite3_finalize(probe);
  if ((rc & 0xff) == SQLITE_ERROR) return "not a save of this game: its table has other columns";
  return failed(rc, "reading the table");
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

bool pathTaken(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// rename() that fails with EEXIST instead of replacing an existing target; 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: check, then rename (nothing else renames in this folder).
  if (pathTaken(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string errnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// "file:" URI for a path, so that read-only and immutable opens can be asked for.
std::string fileUri(const fs::path& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

}  // namespace

// --- opening ----------------------------------------------------------------------------------

struct SqliteStore::Impl {
  fs::path file;
  SqliteStoreSettings settings;
  sqlite3* db = nullptr;
  bool persistent = false;
  bool lastWriteStored = true;
  Statement get, put, remove, removeAll, all;
  std::unique_ptr<WalCheckpointer> checkpointer;
  mutable std::set<std::string, std::less<>> unreadableKeys;  // already reported

  enum class Outcome { Ready, Damaged, Unwritable };
  struct Attempt {
    Outcome outcome;
    std::string why;
  };

  ~Impl() {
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
    put = Statement(db, "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)");
    remove = Statement(db, "DELETE FROM store WHERE key = ?1");
    removeAll = Statement(db, "DELETE FROM store");
    all = Statement(db, "SELECT key, type, value FROM store ORDER BY key");
    for (const Statement* s : {&get, &put, &remove, &removeAll, &all})
      if (s->rc() != SQLITE_OK) return s->rc();
    return SQLITE_OK;
  }

  Attempt fail(Outcome outcome, std::string why) {
    closeDb();
    return {outcome, std::move(why)};
  }
  Attempt failWith(int rc, const std::string& step) {
    std::string why = step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return fail(isDamage(rc) ? Outcome::Damaged : Outcome::Unwritable, why);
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

  Attempt openFile() {
    if (Attempt a = inspect(); a.outcome != Outcome::Ready) return a;

    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    QueryResult mode = queryText(db, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) return failWith(mode.rc, "reading the file");
    if (sqlite3_db_readonly(db, "main") == 1) return fail(Outcome::Unwritable, "the file is read-only");
    if (mode.text != "wal") return fail(Outcome::Unwritable, "cannot keep a write-ahead log next to it");

    exec(db, settings.sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // Checkpoints belong to the background thread, never to a write on this one.
    sqlite3_wal_autocheckpoint(db, 0);

    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      return failWith(sqlite3_errcode(db), "creating the table");
    if (int prc = prepare(); prc != SQLITE_OK) return failWith(prc, "reading the table");
    // Taking the write lock proves the log and its index can be written.
    if (!exec(db, "BEGIN IMMEDIATE") || !exec(db, "COMMIT")) return failWith(sqlite3_errcode(db), "locking");
    return {Outcome::Ready, {}};
  }

  // Moves the damaged file (or folder) and its log files aside under a name not used before.
  bool moveAside(std::string& movedTo) {
    const std::string stamp = file.string() + ".damaged-" + utcStamp();
    for (int n = 1; n < 1000; ++n) {
      const std::string target = n == 1 ? stamp : stamp + "-" + std::to_string(n);
      if (pathTaken(target) || pathTaken(target + "-wal") || pathTaken(target + "-shm") ||
          pathTaken(target + "-journal"))
        continue;
      if (int err = renameNoReplace(file, target)) {
        if (err == EEXIST) continue;
        log::warning("cannot move the damaged save " + file.string() + " aside: " + errnoText(err));
        return false;
      }
      // A log or journal left next to a new, empty file would be replayed into it: they go too.
      for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + suffix;
        int err = pathTaken(from) ? renameNoReplace(from, target + suffix) : 0;
        if (err != 0) {
          log::warning("cannot move " + from.string() + " aside: " + errnoText(err));
          return false;
        }
      }
      movedTo = target;
      return true;
    }
    log::warning("cannot move the damaged save " + file.string() + " aside: too many damaged copies");
    return false;
  }

  // An SQLite memory database with the same table and statements; `source` (when readable)
  // gives the starting values.
  void openMemory(bool copyFromFile) {
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    if (copyFromFile && copyReadable()) {
      if (exec(db, kSchema) && prepare() == SQLITE_OK) return;
      log::warning("the save " + file.string() + " holds no values this game can read; starting empty");
      closeDb();
      sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr);
    }
    exec(db, kSchema);
    prepare();
  }

  bool copyReadable() {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    // Read-only first (sees a log left by a crash); immutable when not even the log's index can
    // be made in a read-only folder.
    for (const char* query : {"mode=ro", "immutable=1"}) {
      sqlite3* source = nullptr;
      std::string uri = fileUri(file, query);
      bool copied = false;
      if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
          SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(db, "main", source, "main")) {
          copied = sqlite3_backup_step(b, -1) == SQLITE_DONE;
          copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
        }
      }
      sqlite3_close(source);
      if (copied) return true;
    }
    return false;
  }

  void open(const fs::path& folder) {
    file = folder / SqliteStore::kFileName;
    Attempt a = openFile();
    bool copy = true;
    if (a.outcome == Outcome::Damaged) {
      std::string movedTo;
      if (moveAside(movedTo)) {
        log::warning("the save " + file.string() + " is damaged (" + a.why + "); moved it to " + movedTo +
                     " and started with an empty store");
        a = openFile();
      } else {
        log::warning("the save " + file.string() + " is damaged (" + a.why + ") and stays where it is");
      }
      copy = false;  // never read values out of a damaged file
    }
    if (a.outcome == Outcome::Ready) {
      persistent = true;
      if (settings.backgroundCheckpoints) {
        checkpointer = std::make_unique<WalCheckpointer>(
            file, WalCheckpointerSettings{.afterWrites = settings.checkpointAfterWrites,
                                          .interval = settings.checkpointInterval,
                                          .fullSync = settings.sync == StoreSync::Full});
      }
      return;
    }
    if (a.outcome == Outcome::Unwritable)
      log::warning("cannot write the save " + file.string() + " (" + a.why +
                   "); this run keeps its changes in memory only");
    openMemory(copy);
  }

  // --- writes ---------------------------------------------------------------------------------

  void finishWrite(int rc, std::string_view what, std::string_view key) {
    if (rc == SQLITE_DONE) {
      if (!lastWriteStored) log::info("the save can be written again");
      lastWriteStored = true;
      if (checkpointer) checkpointer->noteWrite();
      return;
    }
    // One line when writing starts failing, not one per coin.
    if (lastWriteStored)
      log::error("cannot " + std::string(what) + " \"" + std::string(key) +
                 "\" in the save: " + sqlite3_errmsg(db));
    lastWriteStored = false;
  }

  void putValue(std::string_view key, const char* type, auto bindValue) {
    Use u(put);
    bindText(*u, 1, key);
    sqlite3_bind_text(*u, 2, type, -1, SQLITE_STATIC);
    bindValue(*u);
    finishWrite(sqlite3_step(*u), "store", key);
  }

  // --- reads ----------------------------------------------------------------------------------

  std::optional<StoreValue> read(std::string_view key) const {
    Use u(get);
    bindText(*u, 1, key);
    int rc = sqlite3_step(*u);
    if (rc == SQLITE_ROW) {
      std::optional<StoreValue> v = decodeValue(*u, 0, 1);
      if (!v) unreadableRow(key, columnText(*u, 0), sqlite3_column_type(*u, 1));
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
};

// --- the public calls -----------------------------------------------------------------------

SqliteStore::SqliteStore(const fs::path& dataFolder, SqliteStoreSettings settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->settings = settings;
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
  impl_->putValue(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void SqliteStore::setReal(std::string_view key, double value) {
  impl_->putValue(key, "real", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void SqliteStore::setText(std::string_view key, std::string_view value) {
  impl_->putValue(key, "text", [value](sqlite3_stmt* s) { bindText(s, 3, value); });
}

void SqliteStore::deleteKey(std::string_view key) {
  Use u(impl_->remove);
  bindText(*u, 1, key);
  impl_->finishWrite(sqlite3_step(*u), "delete", key);
}

void SqliteStore::deleteAll() {
  Use u(impl_->removeAll);
  impl_->finishWrite(sqlite3_step(*u), "delete", "every key");
}

std::vector<StoreEntry> SqliteStore::entries() const {
  std::vector<StoreEntry> out;
  Use u(impl_->all);
  int rc;
  while ((rc = sqlite3_step(*u)) == SQLITE_ROW) {
    if (auto v = decodeValue(*u, 1, 2)) out.push_back({std::string(columnText(*u, 0)), std::move(*v)});
  }
  if (rc != SQLITE_DONE) impl_->readFailed("every key", rc);
  return out;
}

bool SqliteStore::persistent() const {
  return impl_->persistent;
}
bool SqliteStore::lastWriteStored() const {
  return impl_->lastWriteStored;
}
const fs::path& SqliteStore::file() const {
  return impl_->file;
}
int SqliteStore::completedCheckpoints() const {
  return impl_->checkpointer ? impl_->checkpointer->completedCheckpoints() : 0;
}

}  // namespace eng
