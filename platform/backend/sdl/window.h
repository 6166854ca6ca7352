#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (functions through libepoxy),
// or in the browser build an OpenGL ES 3.0 context (WebGL 2).
//
// With SDL_VIDEODRIVER=offscreen (or WindowSettings::videoDriver = "offscreen") SDL makes the
// context through EGL with no display server at all: a real GL context whose back buffer can
// be read, which is how tests and CI take screenshots.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng::sdl {

struct WindowSettings {
  std::string title = "slimetoy";
  int width = 540;  // phone proportions; the window can be resized
  int height = 1110;
  bool resizable = true;
  bool vsync = true;
  int msaaSamples = 4;        // 0: none; falls back to none when the driver refuses
  std::string videoDriver{};  // empty: SDL's choice (or SDL_VIDEODRIVER)
  bool hidden = false;        // made hidden; show() puts it on the screen
};

class Window {
 public:
  // Null, with the reason in `error`, when no window or no GL 3.3 context can be made.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string* error);
  // In the browser, the GL driver under the page's WebGL, asked of a throwaway context before
  // the window opens (the page's one canvas gets its multisampling only when it opens). Empty
  // on the desktop and where the browser does not say.
  static std::string pageGlRenderer();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // Pixels of the GL back buffer (larger than the window size on high-density screens).
  void drawableSize(int& w, int& h) const;
  // The window in screen coordinates, as SDL reports mouse positions.
  void windowSize(int& w, int& h) const;
  void swap();
  // Waits until the GPU has drawn everything sent so far (glFinish): for measuring frames.
  void finish();
  void show();
  bool vsync() const { return vsync_; }
  int msaaSamples() const { return samples_; }  // what the context got (0 after a refusal)
  const std::string& glRenderer() const { return glRenderer_; }
  // SDL's offscreen driver: no display paces the swaps.
  bool offscreen() const { return offscreen_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = false;
  bool offscreen_ = false;
  int samples_ = 0;
  std::string glRenderer_;
};

}  // namespace eng::sdl
