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

class SdlWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 200;
  eng::World world;
  std::unique_ptr<eng::sdl::SdlPlatform> platform;

  void SetUp() override {
    useHeadlessDrivers();
    eng::sdl::PlatformSettings settings;
    settings.window.width = kWidth;
    settings.window.height = kHeight;
    settings.window.msaaSamples = 0;  // exact pixel colours at edges
    settings.window.videoDriver = "offscreen";
    settings.audio = false;
    std::string error;
    platform = eng::sdl::SdlPlatform::create(world, settings, &error);
    if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
    keepGlDriverLoaded();
  }
  void TearDown() override { platform.reset(); }
};

}  // namespace slime_test
