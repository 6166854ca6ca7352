#pragma once
// Writes the save could not store yet (a full disk, mostly), kept in order until they land.
//
// In memory they are folded per key: the last value written (or a deletion), and whether every
// key was deleted first. Landing them in one transaction gives the same save as landing each
// write in turn would, and the save never holds a later write without the earlier ones.
//
// While writes wait they are also kept in a file outside the data folder (the user's runtime
// folder, RAM-backed on a desktop), so a game killed while its disk is full loses nothing: the
// next start of the store on the same save lands them. The file is one JSON object:
//   {"save":"/home/p/.local/share/slimetoy/save.db","cleared":false,
//    "set":{"Key_Coin":12,"Time_Play":3.5,"Name":"Blob"},"deleted":["Key_Gem"]}
// with values in the store's JSON format (ints as integers, reals with a point or exponent).
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace eng {

struct PendingWrites {
  bool cleared = false;  // every key was deleted before `changes`
  // key -> its value, or nullopt for a deletion.
  std::map<std::string, std::optional<StoreValue>, std::less<>> changes;

  bool empty() const { return !cleared && changes.empty(); }
  size_t size() const { return changes.size() + (cleared ? 1 : 0); }
  void set(std::string_view key, StoreValue value) {
    changes.insert_or_assign(std::string(key), std::move(value));
  }
  void erase(std::string_view key) { changes.insert_or_assign(std::string(key), std::nullopt); }
  void eraseAll() {
    changes.clear();
    cleared = true;
  }
  // The waiting change of `key` (a value, or nullopt for a deletion); null when none waits.
  const std::optional<StoreValue>* find(std::string_view key) const;
};

// The file that keeps the writes waiting for `save` across a kill: "pending-<hash>.json" in
// `folder`, the hash taken from the save's path.
std::filesystem::path pendingWritesFile(const std::filesystem::path& folder,
                                        const std::filesystem::path& save);

std::string formatPendingWrites(const PendingWrites& writes, const std::filesystem::path& save);
// The writes in `text`, or nullopt with `why` when it is not such a file or belongs to another
// save. Values of the wrong shape are skipped, each named in `why`.
std::optional<PendingWrites> parsePendingWrites(std::string_view text, const std::filesystem::path& save,
                                                std::string* why);

// The default folder for that file: $XDG_RUNTIME_DIR/slimetoy when XDG_RUNTIME_DIR names a
// folder, else slimetoy-<uid> in the system's temporary folder. Nothing is made here.
std::filesystem::path defaultPendingWritesFolder();
// Makes `folder` when missing (mode 0700) and checks that it is a folder of this user's that
// others cannot read; "" when it may hold the file, else why not.
std::string preparePendingWritesFolder(const std::filesystem::path& folder);

}  // namespace eng
