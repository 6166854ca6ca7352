#pragma once
// What tests that run the whole game share: the options of a headless run and where the test
// scripts live.
#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace test_support {

// The painted art's cache that every test's game shares (in the build tree): the first game
// of a test run paints the pictures, the others read them.
inline std::filesystem::path sharedArtCache() {
  return std::filesystem::path(SLIME_TEST_BINARY_DIR) / "test-home" / "cache" / "slimetoy";
}

// A headless run of the whole game on `dataDir` with seed 1, so runs repeat.
inline game_app::Options headlessGame(const std::filesystem::path& dataDir) {
  game_app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dataDir;
  o.pendingWritesDir = dataDir / "pending-writes";  // never the user's runtime folder
  o.cacheDir = sharedArtCache();
  return o;
}

inline std::filesystem::path scriptPath(const std::string& relative) {
  return std::filesystem::path(SLIME_ASSETS_DIR).parent_path() / "tests" / "scripts" / relative;
}

}  // namespace test_support
