#pragma once
// The SQLite pieces the save is built from: prepared statements, the store table's rows and
// their typed values, a read-only look at a save file. Used by sqlite_store.cpp only.
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/key_value_store.h"

namespace eng::sqlite_rows {

inline constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS store("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
inline constexpr const char* kPutSql = "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)";
// How long a write waits for another process holding the write lock.
inline constexpr int kBusyTimeoutMs = 1000;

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

void bindText(sqlite3_stmt* s, int index, std::string_view text);
std::string_view columnText(sqlite3_stmt* s, int col);
// Binds key, type and value to a statement of kPutSql's shape and runs it: SQLITE_DONE or the error.
int putRow(sqlite3_stmt* put, std::string_view key, const StoreValue& value);

// The value of a (type, value) column pair, or nothing when they do not match. A text longer
// than `maxTextBytes` gives its first bytes up to a character boundary, and `cut` is set.
std::optional<StoreValue> decodeValue(sqlite3_stmt* s, int typeCol, int valueCol,
                                      size_t maxTextBytes = size_t(-1), bool* cut = nullptr);

bool isDamage(int rc);
bool exec(sqlite3* db, const char* sql);

// The first column of the first row of a one-line query (a pragma), or the error code.
struct QueryResult {
  int rc = SQLITE_OK;
  std::string text;
};
QueryResult queryText(sqlite3* db, const char* sql);

// "file:" URI for a path, so that read-only and immutable opens can be asked for.
std::string fileUri(const std::filesystem::path& path, const char* query);

// Why the database open on `ro` is not a usable save, or "" when a read sees nothing wrong.
// Errors that are not damage (a read-only folder, a lock held too long) count as nothing
// wrong here: the real open tells an unwritable save from a damaged one.
std::string damageSeenBy(sqlite3* ro);

// Every value of the save `file` that reads, looked at read-only (with its log when that can
// be read, else the file alone); nothing when it cannot be read at all.
std::optional<std::vector<StoreEntry>> readValues(const std::filesystem::path& file);

// Writes a new save file holding `values` (in rollback-journal mode; the store turns it to WAL
// when it opens it). "" or the reason; a failed file is removed.
std::string writeNewSave(const std::filesystem::path& file, const std::vector<StoreEntry>& values);

}  // namespace eng::sqlite_rows
