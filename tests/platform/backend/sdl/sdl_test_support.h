#pragma once
// A real window with a real GL context, made through SDL's offscreen driver (EGL) so the tests
// need no display and no sound card. Tests skip only when no GL context can be made at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_platform.h"
#include "platform/scene/scene.h"

namespace slime_test {

inline void useHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// SDL unloads the GL driver with the last window, and the driver leaves a few bytes of its own
// bookkeeping behind when it is unloaded, which the sanitizer build reports as leaks. Held
// loaded for the whole test run (call after a window opened), that memory stays reachable.
inline void keepGlDriverLoaded() {
  static bool held = [] {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)held;
}

// An offscreen window of width x height with no sound and no multisampling (exact pixel
// colours at edges); maxAspect as PlatformSettings has it. Null, with the reason, when no GL
// context can be made here.
inline std::unique_ptr<eng::sdl::SdlPlatform> openTestWindow(eng::World& world, int width, int height,
                                                             double maxAspect, std::string& error) {
  useHeadlessDrivers();
  eng::sdl::PlatformSettings settings;
  settings.window.width = width;
  settings.window.height = height;
  settings.window.msaaSamples = 0;
  settings.window.videoDriver = "offscreen";
  settings.audio = false;
  settings.maxAspect = maxAspect;
  auto platform = eng::sdl::SdlPlatform::create(world, settings, &error);
  if (platform) keepGlDriverLoaded();
  return platform;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 200;
  eng::World world;
  std::unique_ptr<eng::sdl::SdlPlatform> platform;

  void SetUp() override {
    std::string error;
    platform = openTestWindow(world, kWidth, kHeight, 0, error);
    if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
  }
  void TearDown() override { platform.reset(); }
};

// Real SDL input events, pushed onto SDL's queue for the window's next frame.
struct SdlEvents {
  static void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  static void mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  // x, y: 0..1 across the window, as SDL gives fingers.
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
};

}  // namespace slime_test
