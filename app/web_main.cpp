// The browser build's entry point: one game for the page's lifetime, its frames driven by the
// browser (platform/backend/web). The page can read the game's state the way the command
// line's --tree and --dump-store print it, for checks from outside (tests/web).

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "app/frame_timing.h"
#include "app/game_app.h"
#include "app/tree_format.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/backend/web/browser_frames.h"
#include "platform/backend/web/browser_url_opener.h"
#include "platform/backend/web/web_export.h"
#include "platform/json/json.h"
#include "platform/net/http_client.h"
#include "platform/store/key_value_store.h"

namespace {

game_app::GameApp* game = nullptr;           // lives as long as the page
game_app::GameApp* timedHeadless = nullptr;  // made by the first headless timing, kept
std::mutex httpMutex;
std::string httpResult;

// index.html?headless-timing: the page starts no game of its own, so that a headless one can be
// timed alone (the game's managers are still one per process, not one per world).
EM_JS(int, slime_page_only_times, (), {
  if (location.search.indexOf('headless-timing') < 0) return 0;
  Module['slime'].started = true;
  return 1;
});

const char* keep(std::string text) {
  static std::string last;
  last = std::move(text);
  return last.c_str();
}

}  // namespace

int main() {
  setenv("SLIMETOY_ASSETS", eng::web::kAssetsFolder, 0);
  if (slime_page_only_times()) return 0;
  game_app::Options options;
  options.dataDir = std::filesystem::path(eng::web::kDataFolder);
  game = new game_app::GameApp(options, std::cout, std::cerr);
  if (!game->start()) return game_app::kExitFailure;
  eng::web::runFrames(*game->window());
  return 0;
}

extern "C" {

// The scene tree in the --tree format.
SLIME_WEB_EXPORT const char* slime_web_tree() {
  if (!game) return "";
  std::ostringstream out;
  game_app::writeTree(game->world(), out);
  return keep(out.str());
}

// The store in the --dump-store format.
SLIME_WEB_EXPORT const char* slime_web_store() {
  auto* store = game ? game->world().services().get<eng::KeyValueStore>() : nullptr;
  return keep(eng::formatStoreJson(store ? store->entries() : std::vector<eng::StoreEntry>{}));
}

// The page's frame times so far, as JSON: {"frames":N,"medianMs":..,"p95Ms":..,"maxMs":..}.
SLIME_WEB_EXPORT const char* slime_web_frame_times() {
  if (!game || !game->window()) return "{}";
  const eng::FrameSummary t = game->window()->frameStats().summary();
  std::ostringstream out;
  out << "{\"frames\":" << t.frames << ",\"medianMs\":" << t.medianMs << ",\"p95Ms\":" << t.p95Ms
      << ",\"maxMs\":" << t.maxMs << "}";
  return keep(out.str());
}

// Plays a script on the page's game (headless = 0), or on a headless game of its own made on
// the first such call (headless = 1), timing each frame (app/frame_timing.h). The page waits
// for it: the frames run back to back on the fixed clock. The timing as JSON, or {"error":..}.
SLIME_WEB_EXPORT const char* slime_web_time_script(const char* script, int headless) {
  game_app::GameApp* app = game;
  if (headless) {
    if (!timedHeadless) {
      game_app::Options options;
      options.headless = true;
      options.seed = 1;
      options.ads = eng::AdFillMode::NoFill;
      options.width = 540;
      options.height = 1110;
      options.dataDir = std::filesystem::path("/tmp/frame-timing");
      timedHeadless = new game_app::GameApp(options, std::cout, std::cerr);
    }
    app = timedHeadless;
  }
  if (!app) return "{\"error\":\"no game\"}";
  game_app::FrameTiming timing;
  std::string failure = game_app::timeScript(*app, script ? script : "", timing);
  if (!failure.empty()) {
    std::string quoted;
    for (char c : failure) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return keep("{\"error\":\"" + quoted + "\"}");
  }
  return keep(timing.toJson());
}

// The browser's HTTP and URL opening as the game uses them, checked from the page (tests/web):
// one request at a time through an HttpClient; slime_web_http_result() reads "" until the
// answer is in, then {"error":..,"status":..,"body":..,"assignment":..} (the body's first 200
// bytes, the x-assignment-id header).
SLIME_WEB_EXPORT void slime_web_http_get(const char* url, double timeoutSeconds, int maxBytes) {
  static std::unique_ptr<eng::HttpClient> client = std::make_unique<eng::HttpClient>();
  {
    std::lock_guard lock(httpMutex);
    httpResult.clear();
  }
  client->get(
      url ? url : "",
      [](eng::HttpResponse r) {
        std::string j = "{\"error\":" + eng::jsonQuote(eng::toString(r.error)) +
                        ",\"status\":" + std::to_string(r.status) +
                        ",\"body\":" + eng::jsonQuote(r.body.substr(0, 200)) +
                        ",\"assignment\":" + eng::jsonQuote(r.header("x-assignment-id")) +
                        ",\"text\":" + eng::jsonQuote(r.errorText) + "}";
        std::lock_guard lock(httpMutex);
        httpResult = std::move(j);
      },
      timeoutSeconds, size_t(std::max(0, maxBytes)));
}

SLIME_WEB_EXPORT const char* slime_web_http_result() {
  std::lock_guard lock(httpMutex);
  return keep(httpResult);
}

// 1 when the address was handed to window.open, 0 when the opener refused it.
SLIME_WEB_EXPORT int slime_web_open_url(const char* url) {
  static eng::web::BrowserUrlOpener opener;
  return opener.openUrl(url ? url : "") ? 1 : 0;
}

}  // extern "C"
