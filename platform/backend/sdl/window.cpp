/*
 * Opens an SDL window with a GL context and owns both until it is destroyed. Opening runs in a
 * fixed order: hints, SDL's video start, context attributes, window, context, and then the queries
 * that need a current context. If the first attempt with multisampling gives no window or no
 * context, a second one asks for none. The remaining methods work on the handles this leaves
 * behind, so they need a window that opened successfully. Asking the browser for its renderer name
 * is separate and needs no window.
 */
#include "platform/backend/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/gl_api.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser names its GL "WebKit WebGL" to the page; the driver underneath (a card's, or a
// software one such as SwiftShader) is told through WEBGL_debug_renderer_info, where the
// browser offers it. Empty where it does not.
EM_JS(char*, slime_unmasked_gl_renderer, (), {
  var gl = typeof GLctx !== "undefined" ? GLctx : null;
  var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
  return allocateUTF8(name ? String(name) : "");
});

// Returns a string allocated on the wasm heap, which the caller must free. It is empty when WebGL
// 2 is unavailable or a call throws.
EM_JS(char*, slime_page_gl_renderer, (), {
  var name = "";
  try {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (gl) {
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
      // Gives the throwaway context up at once instead of leaving it to garbage collection, since
      // browsers limit how many may be live.
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
    }
  } catch (e) {
    name = "";
  }
  return allocateUTF8(name);
});
#endif

namespace eng::sdl {

std::string Window::pageGlRenderer() {
#ifdef __EMSCRIPTEN__
  std::string name;
  if (char* text = slime_page_gl_renderer()) {
    name = text;
    std::free(text);
  }
  return name;
#else
  return {};
#endif
}

namespace {

// Must run before SDL_CreateWindow, which chooses the window's pixel format from these values. The
// reset keeps settings of an earlier attempt from carrying over.
void setContextAttributes(int samples) {
  SDL_GL_ResetAttributes();
  if constexpr (kGles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::unique_ptr<Window>();
  };
  // SDL reads this hint while starting video, so it has to be set before SDL_InitSubSystem.
  if (!s.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, s.videoDriver.c_str());
  // Touches come in as finger events only, mouse as mouse events only; the input mapper joins
  // them, so neither side may fake the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("SDL video could not start: ") + SDL_GetError());
  // With no display SDL falls back to drawing off screen: the game would run where nobody sees
  // it, forever. That is only right when someone asked for it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty does not count as asking for a driver.
  const bool chosen = !s.videoDriver.empty() || (asked && *asked);
  if (!chosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    // No Window exists yet to do this in its destructor, so the start above is undone by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(
        "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless, or "
        "set SDL_VIDEODRIVER=offscreen to draw the window off screen");
  }

  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (s.hidden ? SDL_WINDOW_HIDDEN : 0);
  std::string lastError;
  // With msaaSamples 4 this tries 4, then 0; with 0 the first pass is also the last. Each pass
  // makes a new window because the sample count belongs to the window's pixel format.
  for (int samples : {s.msaaSamples, 0}) {
    setContextAttributes(samples);
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, s.width), std::max(1, s.height), flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->window_ && w->context_) {
      w->samples_ = samples;
      break;
    }
    // Read before the window is destroyed, as later SDL calls may replace the message.
    lastError = SDL_GetError();
    if (w->window_) SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    if (samples == 0) break;
  }
  if (!w->context_) {
    // Both handles are null here, so ~Window will skip its own quit and the subsystems are
    // released exactly once.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(std::string(kGles ? "no OpenGL ES 3.0 (WebGL 2) context: " : "no OpenGL 3.3 core context: ") +
                lastError);
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
  // epoxy gives the version as major times ten plus minor, so 3.3 reads as 33. It asks the current
  // context.
  if (epoxy_gl_version() < 33) {
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return fail("OpenGL 3.3 is needed; the driver gives " + version);  // ~Window cleans up
  }
#endif
  // True only when vsync was requested and the driver accepted it; SDL returns 0 on success.
  w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!s.vsync) SDL_GL_SetSwapInterval(0);
  if (const GLubyte* r = glGetString(GL_RENDERER)) w->glRenderer_ = reinterpret_cast<const char*>(r);
#ifdef __EMSCRIPTEN__
  if (char* unmasked = slime_unmasked_gl_renderer()) {
    if (*unmasked) w->glRenderer_ += std::string(" (") + unmasked + ")";
    std::free(unmasked);
  }
#endif
  w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
#ifndef __EMSCRIPTEN__
  if (w->samples_ > 0) glEnable(GL_MULTISAMPLE);  // always on in GLES
#endif
  return w;
}

// The context goes before its window, and SDL's subsystems last.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (context_ || window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::drawableSize(int& w, int& h) const {
  SDL_GL_GetDrawableSize(window_, &w, &h);
}
void Window::windowSize(int& w, int& h) const {
  SDL_GetWindowSize(window_, &w, &h);
}
void Window::swap() {
  SDL_GL_SwapWindow(window_);
}
void Window::finish() {
  glFinish();
  if constexpr (kGles) {
    // A browser's finish only flushes: reading a pixel back waits until the frame is drawn.
    GLubyte pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
}

void Window::show() {
  SDL_ShowWindow(window_);
}

}  // namespace eng::sdl
