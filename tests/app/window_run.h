#pragma once
// What the window tests share: running the game in a real window from a script, and reading back
// the screenshots it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "platform/remote/image_download.h"
#include "tests/support/game_run.h"

namespace slime_test {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using test_support::scriptPath;

// A screenshot the game wrote, or null (with a test failure) when it cannot be read.
inline std::shared_ptr<eng::Texture> loadPng(const std::filesystem::path& p) {
  eng::ImageResult r = eng::decodeImage(
      readFile(p), {.maxBytes = 64u << 20, .maxWidth = 4096, .maxHeight = 4096}, p.filename().string());
  EXPECT_TRUE(r.ok()) << p << ": " << r.error;
  return r.texture;
}

struct WindowRun {
  int code = 0;
  std::string out, err;
  // No GL context could be made on this machine: the caller skips.
  bool noWindow() const { return code != 0 && err.find("cannot open the game window") != std::string::npos; }
};

inline WindowRun runInWindow(const game_app::Options& options) {
  std::ostringstream out, err;
  game_app::GameApp app(options, out, err);
  WindowRun r;
  r.code = app.run();
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace slime_test
