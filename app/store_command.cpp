/*
 * Runs one `store` command from the command line in three stages: check the words, take the folder
 * lock, then act on the save. A value for `set` is parsed in the first stage into a typed variant,
 * and its type later picks the setter. `list` and `get` print JSON to `out` and return early, so
 * the writability check and the final write check apply only to `set` and `delete`.
 */
#include "app/store_command.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <span>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/files/data_folder.h"
#include "platform/files/folder_lock.h"
#include "platform/store/sqlite_store.h"

namespace game_app {
namespace {

constexpr std::chrono::milliseconds kLockWait{2000};

constexpr const char* kUsage =
    "usage: slimetoy store list | get KEY | set KEY int|real|text VALUE | delete KEY [--data-dir DIR]\n";

// Returns the exit code as well as printing, so a caller can reject bad input with a single
// `return usage(...)`.
int usage(std::ostream& err, const std::string& message) {
  err << "slimetoy store: " << message << "\n" << kUsage;
  return 2;
}

// Strict: the whole text must be the number, with no blanks, no sign but '-', no trailing text.
std::optional<int> parseInt(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // For "12x" `from_chars` succeeds with 12 but `end` stops at the x, so the text is refused;
  // 2147483648 is refused through `ec` as out of range.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

std::optional<double> parseReal(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // `from_chars` also accepts "inf" and "nan", hence the extra finite check.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

int runStoreCommand(const std::vector<std::string>& allArgs, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err) {
  std::span<const std::string> args(allArgs);
  // Only one leading "store" is dropped, so the argument counts below include the command word
  // itself: `set` needs 4.
  if (!args.empty() && args[0] == "store") args = args.subspan(1);
  if (args.empty()) return usage(err, "which store command? (list, get, set or delete)");
  const std::string& command = args[0];

  // Everything is checked before the save is opened, so bad usage never touches it.
  std::optional<eng::StoreValue> newValue;
  if (command == "list") {
    if (args.size() != 1) return usage(err, "list takes no arguments");
  } else if (command == "get" || command == "delete") {
    if (args.size() != 2) return usage(err, command + " takes one KEY");
  } else if (command == "set") {
    if (args.size() != 4) return usage(err, "set takes KEY, a type (int, real or text) and VALUE");
    const std::string& type = args[2];
    const std::string& text = args[3];
    if (type == "int") {
      auto v = parseInt(text);
      if (!v) return usage(err, quoted(text) + " is not a whole number from -2147483648 to 2147483647");
      newValue = *v;
    } else if (type == "real") {
      auto v = parseReal(text);
      if (!v) return usage(err, quoted(text) + " is not a finite number");
      newValue = *v;
    } else if (type == "text") {
      newValue = text;
    } else {
      return usage(err, "unknown type " + quoted(type) + " (int, real or text)");
    }
  } else {
    return usage(err, "unknown command " + quoted(command) + " (list, get, set or delete)");
  }

  // A running game owns its folder; a moment's wait covers a game that is just closing.
  const std::filesystem::path folder = eng::resolveDataFolder(dataDir);
  // Declared before `store`, so it is destroyed after it: the folder stays locked until the store
  // has closed.
  eng::FolderLock lock = eng::FolderLock::acquire(folder, kLockWait);
  if (!lock.mayProceed()) {
    err << "slimetoy store: " << eng::folderInUseMessage(folder) << "\n";
    return 1;
  }
  Options defaults;
  eng::SqliteStore store(folder, saveSettings(defaults));
  if (command == "list") {
    out << eng::formatStoreJson(store.entries()) << "\n";
    return 0;
  }
  const std::string& key = args[1];
  if (command == "get") {
    // Goes through the entries, not a typed getter, because the caller names no type and the
    // stored value carries its own.
    for (const eng::StoreEntry& e : store.entries()) {
      if (e.key == key) {
        out << eng::formatStoreValueJson(e.value) << "\n";
        return 0;
      }
    }
    err << "slimetoy store: nothing is stored under " << quoted(key) << "\n";
    return 1;
  }

  if (!store.persistent()) {
    err << "slimetoy store: cannot write the save " << store.file().string() << "; nothing was changed\n";
    return 1;
  }
  // `delete` must be handled first: it leaves `newValue` empty, and the branches after it
  // dereference that optional.
  if (command == "delete") {
    if (!store.hasKey(key)) {
      err << "slimetoy store: nothing is stored under " << quoted(key) << "\n";
      return 1;
    }
    store.deleteKey(key);
  } else if (auto* i = std::get_if<int>(&*newValue)) {
    store.setInt(key, *i);
  } else if (auto* d = std::get_if<double>(&*newValue)) {
    store.setReal(key, *d);
  } else {
    store.setText(key, std::get<std::string>(*newValue));
  }
  // The calls above report nothing here themselves, so a failed write shows up only through this
  // check.
  if (!store.lastWriteStored()) {
    err << "slimetoy store: the change could not be written to " << store.file().string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace game_app
