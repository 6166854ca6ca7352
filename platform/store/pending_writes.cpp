/*
 * Turns store changes that still wait to be saved into one line of JSON and back, and decides
 * where that text is kept. Each save path hashes to its own file name in the folder, and the text
 * also carries the path, so parsing refuses text that names a different save. The folder is picked
 * first and must then pass the ownership and permission checks. Failures come back as text or an
 * empty result; reading and writing the file itself is left to the caller.
 */
#include "platform/store/pending_writes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

// Two levels of absence: a null pointer means no change waits for this key, while a pointer to an
// empty optional means its deletion waits.
const std::optional<StoreValue>* PendingWrites::find(std::string_view key) const {
  auto it = changes.find(key);
  return it == changes.end() ? nullptr : &it->second;
}

fs::path pendingWritesFile(const fs::path& folder, const fs::path& save) {
  // FNV-1a: stable across runs and builds, which std::hash is not required to be.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : save.string()) h = (h ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "pending-%016llx.json", static_cast<unsigned long long>(h));
  return folder / name;
}

// With a=5 set and b deleted, the part after the save path reads
// "cleared":false,"set":{"a":5},"deleted":["b"].
std::string formatPendingWrites(const PendingWrites& writes, const fs::path& save) {
  std::vector<StoreEntry> set;
  nlohmann::json deleted = nlohmann::json::array();
  for (const auto& [key, value] : writes.changes) {
    if (value)
      set.push_back({key, *value});
    else
      deleted.push_back(key);
  }
  // The replace handler swaps invalid UTF-8 for U+FFFD; the default handler would throw.
  auto text = [](const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  return "{\"save\":" + text(save.string()) + ",\"cleared\":" + (writes.cleared ? "true" : "false") +
         ",\"set\":" + formatStoreJson(set) + ",\"deleted\":" + text(deleted) + "}\n";
}

// `why` is also filled on success, with the skipped keys or an empty string, so test the returned
// optional rather than `why`.
std::optional<PendingWrites> parsePendingWrites(std::string_view text, const fs::path& save,
                                                std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<PendingWrites> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto saveField = doc.find("save");
  if (saveField == doc.end() || !saveField->is_string()) return fail("it names no save");
  if (saveField->get<std::string>() != save.string())
    return fail("it belongs to another save, " + saveField->get<std::string>());

  PendingWrites writes;
  std::string skipped;
  auto skip = [&](const std::string& key) { skipped += (skipped.empty() ? "" : ", ") + key; };
  if (auto c = doc.find("cleared"); c != doc.end() && c->is_boolean()) writes.cleared = c->get<bool>();
  if (auto set = doc.find("set"); set != doc.end() && set->is_object()) {
    for (const auto& [key, v] : set->items()) {
      // The parser stores non-negative integers as unsigned, so -5 is taken here and 5 by the next
      // branch. 3000000000 fits neither range and is skipped, not truncated.
      if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT_MIN &&
          v.get<int64_t>() <= INT_MAX)
        writes.set(key, static_cast<int>(v.get<int64_t>()));
      else if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT_MAX))
        writes.set(key, static_cast<int>(v.get<uint64_t>()));
      else if (v.is_number_float())
        writes.set(key, v.get<double>());
      else if (v.is_null())  // how the format writes a real that is not a number
        writes.set(key, std::numeric_limits<double>::quiet_NaN());
      else if (v.is_string())
        writes.set(key, v.get<std::string>());
      else
        skip(key);
    }
  }
  if (auto del = doc.find("deleted"); del != doc.end() && del->is_array()) {
    for (const auto& k : *del) {
      if (k.is_string())
        writes.erase(k.get<std::string>());
      else
        skip(k.dump());
    }
  }
  if (why) *why = skipped.empty() ? "" : "skipped values of the wrong shape: " + skipped;
  return writes;
}

fs::path defaultPendingWritesFolder() {
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && *runtime && fs::path(runtime).is_absolute() && fs::is_directory(runtime, ec))
    return fs::path(runtime) / "slimetoy";
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return {};
  return temp / ("slimetoy-" + std::to_string(::geteuid()));
}

// Returns an empty string when the folder can be used, otherwise the reason. Only the last path
// level is created.
std::string preparePendingWritesFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty()) return "no folder for them is known";
  if (!fs::exists(fs::symlink_status(folder, ec))) {
    // EEXIST is let through because another process may have just made the folder; the checks
    // below still judge it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot make " + folder.string() + ": " +
             std::error_code(errno, std::generic_category()).message();
  }
  // Only a real folder of this user's, closed to others: the file holds part of the save.
  struct stat st {};
  // lstat does not follow links, so a symbolic link is refused even when it points to a folder.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
  if (st.st_uid != ::geteuid()) return folder.string() + " belongs to another user";
  // Any group or other bit refuses: 0700 & 077 is 0, but 0750 & 077 leaves 050.
  if ((st.st_mode & 077) != 0) return folder.string() + " is open to other users";
  return "";
}

}  // namespace eng
