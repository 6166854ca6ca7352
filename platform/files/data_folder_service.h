#pragma once
// The player's data folder as a world service, for code that keeps files of its own beside the
// save (the pictures of created slimes). The app sets it once it has resolved the folder:
//   world.services().set<eng::DataFolder>(std::make_unique<eng::DataFolder>(eng::DataFolder{dir}));
// A world without it has no data folder: file writers report that instead of writing anywhere.
// The app's cache folder is eng::defaultCacheFolder(), or a "cache" folder inside --data-dir,
// so a run on a folder of its own (every test) leaves the player's cache alone.
#include <filesystem>

namespace eng {

struct DataFolder {
  std::filesystem::path path;
  // Where files the game can make again are kept (the painted art); empty: nothing is kept.
  std::filesystem::path cache{};
};

}  // namespace eng
