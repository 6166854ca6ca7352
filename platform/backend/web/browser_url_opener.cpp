#include "platform/backend/web/browser_url_opener.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include "platform/log/log.h"

namespace {

EM_JS(void, slime_open_window, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

}  // namespace

namespace eng::web {

bool BrowserUrlOpener::openUrl(std::string_view url) {
  UrlCheck check = checkOpenableUrl(url);
  if (!check.url) {
    log::warning("url opener: refused to open an address: " + check.reason);
    return false;
  }
  log::info("url opener: opening " + *check.url);
  // The page (window) exists on the main thread only; a call from elsewhere waits for it there.
  emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, reinterpret_cast<void*>(&slime_open_window),
                                             check.url->c_str());
  return true;
}

}  // namespace eng::web
