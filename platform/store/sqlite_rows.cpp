/*
 * Turns typed values into rows of the store table and back, and opens save files on short-lived
 * connections to check, read or create them. putRow() and decodeValue() are the two ends of one
 * format, a type word next to the value, so a change to one needs the same change in the other.
 * readValues() and writeNewSave() run whole files through them, while damageSeenBy() asks its
 * questions through queryText(). Text passes to and from SQLite without a copy, so lifetimes
 * matter throughout.
 */
#include "platform/store/sqlite_rows.h"

#include <cctype>
#include <climits>
#include <limits>
#include <system_error>

namespace eng::sqlite_rows {
namespace fs = std::filesystem;

// SQLITE_STATIC makes SQLite keep the pointer, so `text` must stay alive and unchanged until the
// statement has run and is reset or bound anew.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The view points into SQLite's memory and dies with the next step, reset or finalize of `s`; copy
// it to keep it. NULL gives an empty view.
std::string_view columnText(sqlite3_stmt* s, int col) {
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  // The length is asked for after the text, so it counts the bytes of the UTF-8 form.
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

// Leaves the statement stepped: the caller must reset it before the next row, or SQLite refuses
// the new bindings.
int putRow(sqlite3_stmt* put, std::string_view key, const StoreValue& value) {
  bindText(put, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_text(put, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(put, 3, *i);
  } else if (const double* d = std::get_if<double>(&value)) {
    sqlite3_bind_text(put, 2, "real", -1, SQLITE_STATIC);
    sqlite3_bind_double(put, 3, *d);
  } else {
    sqlite3_bind_text(put, 2, "text", -1, SQLITE_STATIC);
    bindText(put, 3, std::get<std::string>(value));
  }
  return sqlite3_step(put);
}

std::optional<StoreValue> decodeValue(sqlite3_stmt* s, int typeCol, int valueCol, size_t maxTextBytes,
                                      bool* cut) {
  std::string_view type = columnText(s, typeCol);
  // Read before the value itself is fetched, because a conversion by a column call would make the
  // reported type meaningless.
  int kind = sqlite3_column_type(s, valueCol);
  if (type == "int" && kind == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
    // A number outside int, such as 2147483648, falls through to nullopt instead of wrapping.
    if (v >= INT_MIN && v <= INT_MAX) return StoreValue(static_cast<int>(v));
  } else if (type == "real") {
    if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) return StoreValue(sqlite3_column_double(s, valueCol));
    // SQLite stores a NaN as NULL; give it back as the NaN it was.
    if (kind == SQLITE_NULL) return StoreValue(std::numeric_limits<double>::quiet_NaN());
  } else if (type == "text" && kind == SQLITE_TEXT) {
    std::string_view text = columnText(s, valueCol);
    if (text.size() > maxTextBytes) {
      // With a limit of 4, the 5 bytes of "abcé" start at end = 4, the second byte of é; one step
      // back reaches its first byte, and "abc" remains. text[end] is in range because the text is
      // longer than the limit.
      size_t end = maxTextBytes;
      // Back to the start of a UTF-8 character, so the prefix is whole characters.
      while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
      text = text.substr(0, end);
      // Set but never cleared here, so the caller starts it at false.
      if (cut) *cut = true;
    }
    return StoreValue(std::string(text));
  }
  return std::nullopt;
}

bool isDamage(int rc) {
  // The low byte is the primary code: the extended SQLITE_CORRUPT_INDEX, 779, becomes 11,
  // SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A query without rows leaves rc at SQLITE_OK and the text empty. The text is copied out before
// the statement is finalized.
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

std::string fileUri(const fs::path& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, so that bytes above 127 index `hex` correctly. A space becomes %20, and a ? or # in
  // a path is escaped rather than ending it.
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

std::string damageSeenBy(sqlite3* ro) {
  sqlite3_extended_result_codes(ro, 1);
  sqlite3_busy_timeout(ro, kBusyTimeoutMs);
  auto failed = [ro](int rc, const char* step) {
    return isDamage(rc) ? std::string(step) + ": " + sqlite3_errmsg(ro) : std::string();
  };
  // Gives the single row "ok" for a sound file; otherwise only the first problem found is
  // reported.
  QueryResult quick = queryText(ro, "PRAGMA quick_check");
  if (quick.rc != SQLITE_OK) return failed(quick.rc, "reading the file");
  if (quick.text != "ok") return "check failed: " + quick.text;
  QueryResult tables = queryText(ro, "SELECT count(*) FROM sqlite_schema");
  if (tables.rc != SQLITE_OK) return failed(tables.rc, "reading the schema");
  QueryResult ours =
      queryText(ro, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
  if (ours.rc != SQLITE_OK) return failed(ours.rc, "reading the schema");
  // A database without any tables passes as an empty save; one with tables but no `store` among
  // them belongs to something else.
  if (ours.text == "0") return tables.text == "0" ? "" : "not a save of this game: it holds other tables";
  // Preparing is enough to have the column names checked, so no row is read.
  sqlite3_stmt* probe = nullptr;
  int rc = sqlite3_prepare_v2(ro, "SELECT key, type, value FROM store", -1, &probe, nullptr);
  sqlite3_finalize(probe);
  if ((rc & 0xff) == SQLITE_ERROR) return "not a save of this game: its table has other columns";
  return failed(rc, "reading the table");
}

std::optional<std::vector<StoreEntry>> readValues(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  // Read-only first (sees a log left by a crash); immutable when not even the log's index can
  // be made in a read-only folder.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* source = nullptr;
    const std::string uri = fileUri(file, query);
    std::optional<std::vector<StoreEntry>> values;
    if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(source, kBusyTimeoutMs);
      sqlite3_stmt* all = nullptr;
      if (sqlite3_prepare_v2(source, "SELECT key, type, value FROM store ORDER BY key", -1, &all, nullptr) ==
          SQLITE_OK) {
        std::vector<StoreEntry> rows;
        int rc;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW)
          if (auto v = decodeValue(all, 1, 2))
            rows.push_back({std::string(columnText(all, 0)), std::move(*v)});
        // Only a scan that reached the end counts. After an error midway the rows are dropped and
        // the next way of opening is tried; single rows that do not decode are just left out.
        if (rc == SQLITE_DONE) values = std::move(rows);
      }
      sqlite3_finalize(all);
    }
    // Needed after a failed open too, which usually still hands back a connection.
    sqlite3_close(source);
    if (values) return values;
  }
  return std::nullopt;
}

// All rows go in under one transaction, and an empty `values` still gives a valid save with an
// empty table.
std::string writeNewSave(const fs::path& file, const std::vector<StoreEntry>& values) {
  sqlite3* db = nullptr;
  std::string error;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && exec(db, kSchema) && exec(db, "BEGIN")) {
    sqlite3_stmt* put = nullptr;
    rc = sqlite3_prepare_v2(db, kPutSql, -1, &put, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
      rc = putRow(put, values[i].key, values[i].value);
      sqlite3_reset(put);
      // A finished row reports SQLITE_DONE, which the loop condition would take for a failure.
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(put);
    if (rc == SQLITE_OK && !exec(db, "COMMIT")) rc = sqlite3_errcode(db);
  } else if (rc == SQLITE_OK) {
    rc = sqlite3_errcode(db);
  }
  // `db` is null when SQLite could not even allocate the connection. The message is copied here
  // because closing frees it.
  if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  if (!error.empty()) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(file.string() + "-journal", ec);
  }
  return error;
}

}  // namespace eng::sqlite_rows
