#pragma once
// `slimetoy store ...`: reads and edits a save without starting the game (support and testing).
//
//   store list                          every entry, one JSON object on one line
//   store get KEY                       the value in the same JSON form
//   store set KEY int|real|text VALUE   int: a whole 32-bit number; real: a finite number
//   store delete KEY
//
// `args` are the words after "store" (a leading "store" is skipped too). `dataDir` is the
// folder holding save.db; empty means the default data folder.
// The command waits up to two seconds for the data folder's lock (platform/files/folder_lock.h)
// and, when the game keeps it, says that the game is running on the folder.
// Exit codes: 0 done; 1 nothing is stored under KEY (get, delete), the save cannot be written
// (nothing changed) or the game is running on the folder; 2 bad usage, with a message and the
// usage on `err`.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace game_app {

int runStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace game_app
