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

// A window run of `script` on a fresh data folder inside `dir`, seeded, at the phone-like size
// the screenshots are compared at.
inline game_app::Options windowGame(const std::filesystem::path& dir, const std::filesystem::path& script,
                                    int width = 540, int height = 1110) {
  game_app::Options o;
  o.seed = 1;
  o.width = width;
  o.height = height;
  o.dataDir = dir / "data";
  o.script = script;
  return o;
}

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
