#include "platform/backend/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/backend/sdl/audio_mixer.h"
#include "platform/backend/sdl/frame_time_overlay.h"
#include "platform/backend/sdl/gl_api.h"
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/ui_pass.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"

namespace eng::sdl {

namespace {

// The world owns its systems, but the renderer and the mixer belong with the window and the
// sound device: the world gets this link, which does nothing once the platform has gone.
class SystemLink : public System {
 public:
  // Each forwarded call locks the target first, which also keeps it alive until that call returns.
  explicit SystemLink(std::weak_ptr<System> target) : target_(std::move(target)) {}
  void afterInput(World& w) override {
    if (auto t = target_.lock()) t->afterInput(w);
  }
  void physicsStep(World& w, double dt) override {
    if (auto t = target_.lock()) t->physicsStep(w, dt);
  }
  void animate(World& w) override {
    if (auto t = target_.lock()) t->animate(w);
  }
  void render(World& w) override {
    if (auto t = target_.lock()) t->render(w);
  }
  void endOfFrame(World& w) override {
    if (auto t = target_.lock()) t->endOfFrame(w);
  }
  void objectDestroyed(World& w, GameObject& o) override {
    if (auto t = target_.lock()) t->objectDestroyed(w, o);
  }
  void sceneUnloaded(World& w) override {
    if (auto t = target_.lock()) t->sceneUnloaded(w);
  }

 private:
  std::weak_ptr<System> target_;
};

using Clock = std::chrono::steady_clock;
// While the frame-time display is shown, a summary goes to the log this often.
constexpr size_t kLogEveryFrames = 300;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

SdlPlatform::SdlPlatform(World& world) : world_(world), input_(std::make_unique<InputMapper>()) {}

std::unique_ptr<SdlPlatform> SdlPlatform::create(World& world, const PlatformSettings& settings,
                                                 std::string* error) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform(world));
  p->maxAspect_ = settings.maxAspect;
  // Hidden until the quality is chosen, and first without multisampling: what the driver is
  // only shows once there is a context, and a software renderer keeps this window (its
  // multisample buffers are never made; that driver also keeps some of them when a context
  // goes). A card gets a second window with multisampling in its place.
  WindowSettings ws = settings.window;
  const bool show = !ws.hidden;
  const int wanted = ws.msaaSamples;
  ws.hidden = true;
  if (kOneCanvas) {
    // The page's one canvas opens once: the driver is asked of a throwaway context first.
    p->quality_ = chooseQuality(settings.quality, Window::pageGlRenderer(), wanted);
    ws.msaaSamples = p->quality_.msaaSamples;
  } else {
    ws.msaaSamples = 0;
  }
  p->window_ = Window::open(ws, error);
  if (!p->window_) return nullptr;
  if (!kOneCanvas) p->quality_ = chooseQuality(settings.quality, p->window_->glRenderer(), wanted);
  if (!kOneCanvas && p->quality_.msaaSamples > 0) {
    ws.msaaSamples = p->quality_.msaaSamples;
    // The new window opens before the old one closes, so SDL's video (and the GL driver) stays up.
    std::string why;
    if (std::unique_ptr<Window> second = Window::open(ws, &why))
      p->window_ = std::move(second);
    else
      log::warning("drawing without multisampling: " + why);
  }
  p->quality_.msaaSamples = p->window_->msaaSamples();
  if (show) p->window_->show();
  log::info(std::string("drawing with ") + p->quality_.name() + " quality on \"" + p->window_->glRenderer() +
            "\" (" + std::to_string(p->quality_.msaaSamples) + "x multisampling)");
  p->finishFrames_ = settings.finishFrames || p->window_->offscreen();
  p->renderer_ = std::make_shared<GlRenderer>(p->quality_);
  if (!p->renderer_->ok()) {
    if (error) *error = "the renderer could not start: " + p->renderer_->error();
    return nullptr;
  }
  p->renderer_->addOverlayPass(std::make_unique<UiPass>());  // the UI over every camera
  auto overlay = std::make_unique<FrameTimeOverlay>(p->frameStats_);
  p->overlay_ = overlay.get();
  p->renderer_->addOverlayPass(std::move(overlay));  // over the UI
  if (settings.audio) {
    std::string why;
    p->mixer_ = AudioMixer::open(&why);
    if (!p->mixer_) log::warning("playing without sound: " + why);
  }
  installAudio(world);
  installRenderInspector(world);
  world.addSystem<SystemLink>(std::weak_ptr<System>(p->renderer_));
  if (p->mixer_) world.addSystem<SystemLink>(std::weak_ptr<System>(p->mixer_));
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(p->window_->sdlWindow()), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    world.screen().dpi = ddpi;
  p->syncSize();
  return p;
}

SdlPlatform::~SdlPlatform() {
  // GL objects go while the context still exists; the links left in the world go quiet.
  renderer_.reset();
  mixer_.reset();
  window_.reset();
}

void SdlPlatform::syncSize() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_->windowSize(ww, wh);
  window_->drawableSize(dw, dh);
  if (dw > 0 && dh > 0) letterbox_ = fitLetterbox(dw, dh, maxAspect_);  // not while minimised
  input_->setSizes(ww, wh, dw, dh);
  input_->setArea(letterbox_);
  renderer_->setArea(letterbox_);
  const int w = letterbox_.width, h = letterbox_.height;
  if (dw > 0 && dh > 0 && (w != world_.screen().width || h != world_.screen().height))
    world_.screen().resize(w, h);
}

void SdlPlatform::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        world_.quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          syncSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->cancelAll(world_.input());
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) world_.quit();
        break;
      case SDL_KEYDOWN:
        // F3 belongs to the window: the frame-time display, never a key the game sees.
        if (e.key.keysym.sym == SDLK_F3) {
          if (!e.key.repeat) showFrameTimes(!frameTimesShown());
          break;
        }
        if (playerInput_) input_->handle(e, world_.input());
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F3) break;
        if (playerInput_) input_->handle(e, world_.input());
        break;
      default:
        if (playerInput_) input_->handle(e, world_.input());
        break;
    }
  }
}

void SdlPlatform::stepWorld(double dt) {
  const auto t0 = Clock::now();
  world_.runFrame(dt);  // the renderer draws in the world's render phase
  const auto t1 = Clock::now();
  if (finishFrames_ || overlay_->shown()) window_->finish();
  const auto t2 = Clock::now();
  window_->swap();
  const auto t3 = Clock::now();
  FrameParts parts;
  parts.renderMs = renderer_->takeDrawMs();
  parts.gameMs = std::max(0.0, msBetween(t0, t1) - parts.renderMs);
  parts.gpuMs = msBetween(t1, t2);
  parts.swapMs = msBetween(t2, t3);
  frameStats_.add(parts);
  if (overlay_->shown() && frameStats_.size() % kLogEveryFrames == 0)
    log::info("frame times, last " + std::to_string(kLogEveryFrames) + " " +
              formatSummary(frameStats_.summary(kLogEveryFrames)));
}

void SdlPlatform::showFrameTimes(bool shown) {
  overlay_->setShown(shown);
}

bool SdlPlatform::frameTimesShown() const {
  return overlay_->shown();
}

void SdlPlatform::frame(double dt) {
  pumpEvents();
  stepWorld(dt);
}

int SdlPlatform::run(const RunOptions& options) {
  int frames = 0;
  Clock::time_point last{};
  // A negative maxFrames sets no limit, while 0 runs no frame at all.
  while (!world_.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
    const auto start = Clock::now();
    pumpEvents();
    // A quit found in the events ends the run before another frame is stepped or counted.
    if (world_.quitRequested()) break;
    if (options.beforeFrame && !options.beforeFrame(world_)) break;
    double dt = options.fixedFrameSeconds;
    if (dt <= 0) {
      // Real time; the first frame has no previous one and takes a nominal 1/60 s.
      dt = frames == 0 ? 1.0 / 60.0 : std::chrono::duration<double>(start - last).count();
    }
    // Steps are measured from start to start, so sleeping and event handling count towards the
    // next dt.
    last = start;
    stepWorld(dt);
    ++frames;
    if (!options.waitForRealTime) continue;
    // Vsync already holds the swap to the display; a target frame rate caps below that, and a
    // fixed clock is shown at its own pace.
    double period = 0;
    if (world_.time().targetFrameRate > 0) period = 1.0 / world_.time().targetFrameRate;
    // The longer period wins: a target of 60 with a fixed step of 1/30 s is shown at 30 frames a
    // second. The deadline counts from the frame's start, so 5 ms of work in a 20 ms period leaves
    // 15 ms of sleep, and a late frame does not sleep.
    if (options.fixedFrameSeconds > 0) period = std::max(period, options.fixedFrameSeconds);
    if (period > 0)
      std::this_thread::sleep_until(
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)));
  }
  return frames;
}

Image SdlPlatform::readScreen() {
  renderer_->drawFrame(world_);
  return readBackBuffer(letterbox_.x, letterbox_.y, world_.screen().width, world_.screen().height);
}

Image SdlPlatform::readWindow() {
  renderer_->drawFrame(world_);
  return readBackBuffer(0, 0, letterbox_.drawableWidth, letterbox_.drawableHeight);
}

bool SdlPlatform::saveScreenshot(const std::string& path, std::string* error) {
  return writePng(path, readScreen(), error);
}

int run(World& world, const WindowRun& options) {
  std::string error;
  auto platform = SdlPlatform::create(world, options.platform, &error);
  if (!platform) {
    log::error("the game window could not open: " + error +
               " (without a display, set SDL_VIDEODRIVER=offscreen or run headless)");
    return 1;
  }
  platform->run(options.run);
  // The picture needs the GL context, so it is taken while the platform still exists.
  if (!options.screenshotPath.empty()) {
    if (!platform->saveScreenshot(options.screenshotPath, &error)) {
      log::error("screenshot not written: " + error);
      return 1;
    }
  }
  return 0;
}

}  // namespace eng::sdl
