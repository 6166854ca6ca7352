#pragma once
// The window backend: an SDL2 window with OpenGL rendering, SDL2_mixer sound and real input,
// playing one World with real time and its target frame rate.
//
// The simple way in (the app's window mode):
//   eng::World world;  ... register scenes, load the first ...
//   return eng::sdl::run(world, {.run = {.maxFrames = frames}, .screenshotPath = shot});
//
// For finer control (scripted runs, tests), keep the platform and drive it:
//   auto platform = eng::sdl::SdlPlatform::create(world, {}, &error);
//   platform->run({.fixedFrameSeconds = 1.0 / 60, .beforeFrame = stepScript});
//   platform->saveScreenshot("shot.png");
//
// Creating the platform adds to the world: the AudioSystem and the renderers' screen rectangles
// (as the headless backend does), then the GL renderer (render phase) and the mixer (end of
// frame) as engine systems. The world keeps world.screen() equal to the game's area of the
// window, also after the player resizes it: the whole drawable, or with maxAspect set and a
// wider window, the portrait area centred in it (letterbox.h). The world must outlive the
// platform; once the platform is gone the systems it added do nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/render_quality.h"
#include "platform/backend/sdl/window.h"
#include "platform/scene/world.h"
#include "platform/time/frame_stats.h"

namespace eng::sdl {

class GlRenderer;
class FrameTimeOverlay;
class AudioMixer;
class InputMapper;
struct Image;

struct PlatformSettings {
  WindowSettings window{};
  bool audio = true;  // false: no sound device is opened (the engine's sound state still runs)
  // The widest width / height the game's layout takes; a wider window shows the game centred
  // at this shape with a backdrop beside it. 0: the game fills any window.
  double maxAspect = 0;
  // How much to draw; Auto chooses from the GL driver (render_quality.h). The window's
  // multisampling is window.msaaSamples for Full, none for Light.
  QualityChoice quality = QualityChoice::Auto;
  // Wait for every frame to be drawn before the swap (glFinish). Always on with SDL's offscreen
  // driver, where no display paces the swaps and unfinished frames would pile up in the
  // driver; on while the frame-time display is shown, so its GPU part is real.
  bool finishFrames = false;
};

struct RunOptions {
  int maxFrames = -1;            // stop after this many frames; -1: until the world quits
  double fixedFrameSeconds = 0;  // > 0: the world's clock advances exactly this much per frame
  bool waitForRealTime = true;   // false: frames as fast as they can be drawn (scripted CI runs)
  // Called before each frame, after the window's events: a script driver queues its input
  // here. Returning false ends the run.
  std::function<bool(World&)> beforeFrame{};
};

class SdlPlatform {
 public:
  // Null, with the reason in `error`, when no window with an OpenGL 3.3 context can be made or
  // the renderer cannot start. A missing sound device is not an error: the game runs silent.
  static std::unique_ptr<SdlPlatform> create(World& world, const PlatformSettings& settings = {},
                                             std::string* error = nullptr);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Takes the window's pending events: input (unless player input is off), resizes, focus
  // loss (held pointers are canceled), close (the world quits).
  void pumpEvents();
  // One frame with the given clock step: events, the world's frame (which draws), swap.
  void frame(double deltaSeconds);
  // Frames until the world quits, the player closes the window, maxFrames or beforeFrame ends
  // it. Real time by default, paced to world.time().targetFrameRate (and vsync). Returns the
  // number of frames run.
  int run(const RunOptions& options = {});

  // What the game shows now: the world drawn as it is and read back from the GL buffer, the
  // game's area only (the size of world.screen()).
  Image readScreen();
  // The whole window as drawn by the last frame, backdrop included.
  Image readWindow();
  // Where the game's area sits in the window's drawable.
  const Letterbox& letterbox() const { return letterbox_; }
  bool saveScreenshot(const std::string& path, std::string* error = nullptr);

  // Off: mouse, touch and keys are ignored, so only a script moves the game.
  void setPlayerInput(bool on) { playerInput_ = on; }

  World& world() { return world_; }
  Window& window() { return *window_; }
  GlRenderer& renderer() { return *renderer_; }
  AudioMixer* mixer() { return mixer_.get(); }  // null when there is no sound device
  // Every frame's time and its parts (frame_stats.h): the world's frame without drawing, the
  // renderer's CPU side, the wait for the driver (frames are finished when finishFrames is on,
  // see PlatformSettings) and the swap.
  const FrameStats& frameStats() const { return frameStats_; }
  const RenderQuality& quality() const { return quality_; }
  // The frame-time display; F3 toggles it.
  void showFrameTimes(bool shown);
  bool frameTimesShown() const;

 private:
  explicit SdlPlatform(World& world);
  void syncSize();
  void stepWorld(double deltaSeconds);

  World& world_;
  std::unique_ptr<Window> window_;
  std::shared_ptr<GlRenderer> renderer_;
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<InputMapper> input_;
  bool playerInput_ = true;
  double maxAspect_ = 0;
  Letterbox letterbox_;
  bool finishFrames_ = false;
  RenderQuality quality_;
  FrameStats frameStats_;
  FrameTimeOverlay* overlay_ = nullptr;  // owned by the renderer
};

struct WindowRun {
  PlatformSettings platform{};
  RunOptions run{};
  std::string screenshotPath{};  // when set, a PNG of the last frame is written at the end
};

// Opens the window on `world`, plays until the player closes it (or the options end the run),
// writes the screenshot when asked and closes the window. 0 on success; 1 when no window could
// be opened or the screenshot could not be written (the reason is logged).
int run(World& world, const WindowRun& options = {});

}  // namespace eng::sdl
