#pragma once
// What tests that run the whole game share: the options of a headless run and where the test
// scripts live.
#include <filesystem>
#include <string>

#include "app/command_line.h"

namespace test_support {

// A headless run of the whole game on `dataDir` with seed 1, so runs repeat.
inline game_app::Options headlessGame(const std::filesystem::path& dataDir) {
  game_app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dataDir;
  return o;
}

inline std::filesystem::path scriptPath(const std::string& relative) {
  return std::filesystem::path(SLIME_ASSETS_DIR).parent_path() / "tests" / "scripts" / relative;
}

}  // namespace test_support
