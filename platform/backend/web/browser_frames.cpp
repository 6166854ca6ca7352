#include "platform/backend/web/browser_frames.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/backend/sdl/sdl_platform.h"

namespace {

// The page's loading screen goes once the first frame is drawn.
EM_JS(void, slime_page_started, (), {
  Module['slime'].started = true;
  if (Module['onGameStarted']) Module['onGameStarted']();
});

}  // namespace

namespace eng::web {
namespace {

struct Loop {
  sdl::SdlPlatform* platform = nullptr;
  double lastMs = 0;
};

void frame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  const int target = loop.platform->world().time().targetFrameRate;
  // A 120 Hz display calls twice as often as a 60 fps game needs.
  if (loop.lastMs > 0 && target > 0 && now - loop.lastMs < 900.0 / target) return;
  const double dt = loop.lastMs > 0 ? std::min((now - loop.lastMs) / 1000.0, 0.25) : 1.0 / 60.0;
  const bool first = loop.lastMs == 0;
  loop.lastMs = now;
  loop.platform->frame(dt);
  if (first) slime_page_started();
}

void pushEscape(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
}

}  // namespace

void runFrames(sdl::SdlPlatform& platform) {
  static Loop loop;  // the page's one game
  loop.platform = &platform;
  emscripten_set_main_loop_arg(frame, &loop, 0, false);
}

void pressBack() {
  pushEscape(SDL_KEYDOWN);
  pushEscape(SDL_KEYUP);
}

}  // namespace eng::web

extern "C" EMSCRIPTEN_KEEPALIVE void slime_web_back() {
  eng::web::pressBack();
}
