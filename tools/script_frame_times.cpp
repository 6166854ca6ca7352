// Times every frame of a script in the game window (or headless), the same measurement the
// browser build gives through slime_web_time_script:
//   script_frame_times SCRIPT [--warmup SCRIPT] [--headless] [--size WxH] [--scripted]
// prints one JSON line (app/frame_timing.h) for SCRIPT, after playing the warm-up (untimed). The window has
// the player's settings (4x MSAA, vsync asked for) unless --scripted asks for those of a scripted check (no
// MSAA, no vsync). Needs a display, or SDL_VIDEODRIVER=offscreen. A fresh data folder in the temp folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/frame_timing.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr
        << "usage: script_frame_times SCRIPT [--warmup SCRIPT] [--headless] [--size WxH] [--scripted]\n";
    return 2;
  }
  game_app::Options options;
  options.seed = 1;
  options.ads = eng::AdFillMode::NoFill;
  std::filesystem::path script = argv[1], warmup;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--warmup" && i + 1 < argc) {
      warmup = argv[++i];
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--scripted") {
      options.script = script;  // only read for the window's settings: the timing plays it
    } else if (a == "--size" && i + 1 < argc &&
               std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) == 2) {
    } else {
      std::cerr << "script_frame_times: unknown option " << a << '\n';
      return 2;
    }
  }
  auto read = [](const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "script_frame_times: cannot read " << file << '\n';
      return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
  };
  std::string text, warmupText;
  if (!read(script, text) || (!warmup.empty() && !read(warmup, warmupText))) return 1;
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("slime-frame-times-" + std::to_string(getpid()));
  options.dataDir = data;
  int code = 0;
  {
    game_app::GameApp app(options, std::cout, std::cerr);
    game_app::FrameTiming untimed, timing;
    std::string failure;
    if (!warmup.empty()) failure = game_app::timeScript(app, warmupText, untimed);
    if (failure.empty()) failure = game_app::timeScript(app, text, timing);
    if (!failure.empty()) {
      std::cerr << "script_frame_times: " << failure << '\n';
      code = 1;
    } else {
      std::cout << timing.toJson() << '\n';
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return code;
}
