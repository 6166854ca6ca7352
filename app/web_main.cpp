// The browser build's entry point: one game for the page's lifetime, its frames driven by the
// browser (platform/backend/web). The page can read the game's state the way the command
// line's --tree and --dump-store print it, for checks from outside (tests/web).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/tree_format.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/backend/web/browser_frames.h"
#include "platform/store/key_value_store.h"

namespace {

game_app::GameApp* game = nullptr;  // lives as long as the page

const char* keep(std::string text) {
  static std::string last;
  last = std::move(text);
  return last.c_str();
}

}  // namespace

int main() {
  setenv("SLIMETOY_ASSETS", eng::web::kAssetsFolder, 0);
  game_app::Options options;
  options.dataDir = std::filesystem::path(eng::web::kDataFolder);
  game = new game_app::GameApp(options, std::cout, std::cerr);
  if (!game->start()) return game_app::kExitFailure;
  eng::web::runFrames(*game->window());
  return 0;
}

extern "C" {

// The scene tree in the --tree format.
EMSCRIPTEN_KEEPALIVE const char* slime_web_tree() {
  if (!game) return "";
  std::ostringstream out;
  game_app::writeTree(game->world(), out);
  return keep(out.str());
}

// The store in the --dump-store format.
EMSCRIPTEN_KEEPALIVE const char* slime_web_store() {
  auto* store = game ? game->world().services().get<eng::KeyValueStore>() : nullptr;
  return keep(eng::formatStoreJson(store ? store->entries() : std::vector<eng::StoreEntry>{}));
}

// Recent frame times of the page, as JSON: {"frames":N,"averageMs":..,"worstMs":..,"lastMs":..}.
EMSCRIPTEN_KEEPALIVE const char* slime_web_frame_times() {
  if (!game || !game->window()) return "{}";
  eng::sdl::FrameTimes t = game->window()->frameTimes();
  std::ostringstream out;
  out << "{\"frames\":" << t.frames << ",\"averageMs\":" << t.averageMs << ",\"worstMs\":" << t.worstMs
      << ",\"lastMs\":" << t.lastMs << "}";
  return keep(out.str());
}

}  // extern "C"
