#pragma once
// TEMPORARY, deleted when the store branch is merged. It stands in for three interfaces that
// branch provides:
//   app/store_command.h              game_app::runStoreCommand (same declaration as below)
//   platform/store/sqlite_store.h    eng::SqliteStore(dataFolder), the game's store
//   platform/files/data_folder.h     the default data folder
// To swap: include app/store_command.h instead of this header in app/command_line.cpp, and in
// app/game_app.cpp replace tmp::openGameStore(dir) with std::make_unique<eng::SqliteStore>(dir)
// and tmp::defaultDataFolder() with the data folder resolver.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace game_app {

// `slimetoy store ARGS... [--data-dir DIR]`: args are the words after "store" ("list",
// "get KEY", "set KEY int|real|text VALUE", "delete KEY"), dataDir the resolved data folder.
int runStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

namespace tmp {
// An in-memory store: nothing the game writes outlives the run until the SQLite store lands.
std::unique_ptr<eng::KeyValueStore> openGameStore(const std::filesystem::path& dataDir);
// $XDG_DATA_HOME/slimetoy, else $HOME/.local/share/slimetoy, else ./slimetoy-data.
std::filesystem::path defaultDataFolder();
}  // namespace tmp

}  // namespace game_app
