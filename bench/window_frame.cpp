// The real game's play screen in a window, two fingers held on the slime, beside a bare frame
// (an empty world: the clear, the empty UI pass, the swap) in the same window settings, both in
// one benchmark so their ratio is measured in one run. SDL's offscreen driver (EGL), so on this
// machine the GL is Mesa's llvmpipe drawing on the processor; every frame is finished
// (glFinish) before the swap, as offscreen windows always are, so a frame's time is its
// drawing and not a queued command buffer.
//
//   BM_PlayScreenBesideBare/0   full quality, 4x multisampling (the window's default on a card)
//   BM_PlayScreenBesideBare/1   full quality, no multisampling
//   BM_PlayScreenBesideBare/2   the quality the driver gets (light on llvmpipe)
//
// Each iteration is one play-screen frame (wall time); the counters are the frame times the
// window itself records (platform/time/frame_stats.h) over the iterations: play_median_ms,
// play_p95_ms, play_max_ms, the parts' medians (game, render submit, GPU wait, swap), and
// bare_median_ms / bare_p95_ms over 300 bare frames measured just before, and ratio = play
// median / bare median. Pin the cores the run may use (taskset) and say so with the figures:
// llvmpipe draws on as many threads as the processor count it is given.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace {

using eng::sdl::QualityChoice;

struct Setting {
  const char* name;
  QualityChoice quality;
  int msaa;
};
constexpr Setting kSettings[] = {
    {"full, 4x MSAA", QualityChoice::Full, 4},
    {"full, no MSAA", QualityChoice::Full, 0},
    {"driver's choice", QualityChoice::Auto, 4},
};
constexpr int kBareFrames = 300;

void useOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void apply(const Setting& s, eng::sdl::PlatformSettings& ps) {
  ps.window.width = 540;
  ps.window.height = 1110;
  ps.window.vsync = false;
  ps.window.msaaSamples = s.msaa;
  ps.quality = s.quality;
  ps.audio = false;
}

// kBareFrames frames of an empty world in a window of the same settings.
eng::FrameSummary bareFrames(const Setting& s) {
  eng::World world;
  eng::sdl::PlatformSettings ps;
  apply(s, ps);
  std::string error;
  auto platform = eng::sdl::SdlPlatform::create(world, ps, &error);
  if (!platform) return {};
  eng::ui::install(world);
  for (int i = 0; i < 30; ++i) platform->frame(1.0 / 60);
  for (int i = 0; i < kBareFrames; ++i) platform->frame(1.0 / 60);
  return platform->frameStats().summary(kBareFrames);
}

void BM_PlayScreenBesideBare(benchmark::State& state) {
  useOffscreenDrivers();
  eng::log::setQuiet(true);
  const Setting& setting = kSettings[state.range(0)];
  const eng::FrameSummary bare = bareFrames(setting);
  if (bare.frames == 0) return state.SkipWithError("no OpenGL window");

  auto dir = std::filesystem::temp_directory_path() / ("slimetoy_bench_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  game_app::Options o;
  o.seed = 1;
  o.dataDir = dir / "data";
  o.ads = eng::AdFillMode::NoFill;
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  app.adjustWindow([&](eng::sdl::PlatformSettings& ps) { apply(setting, ps); });
  if (!app.start() || !app.window()) return state.SkipWithError("the game did not start in a window");
  eng::sdl::SdlPlatform& window = *app.window();
  window.setPlayerInput(false);
  for (int i = 0; i < 280; ++i) app.step();                      // past the splash
  game::GameMng::Instance(app.world())->m_uiMng->Func_Show_PlayMenu(true);  // what the gallery's play does
  for (int i = 0; i < 10; ++i) app.step();
  eng::World& w = app.world();
  const float cx = float(w.screen().width) * 0.5f, cy = float(w.screen().height) * 0.5f;
  w.input().queuePointerDown(0, {cx - 40, cy});
  w.input().queuePointerDown(1, {cx + 40, cy + 15});
  for (int i = 0; i < 30; ++i) app.step();

  const size_t before = window.frameStats().size();
  for (auto _ : state) app.step();
  const eng::FrameSummary play = window.frameStats().summary(window.frameStats().size() - before);

  state.SetLabel(std::string(setting.name) + ": " + window.quality().name() + ", " +
                 std::to_string(window.quality().msaaSamples) + "x MSAA on " + window.window().glRenderer());
  state.counters["play_median_ms"] = play.medianMs;
  state.counters["play_p95_ms"] = play.p95Ms;
  state.counters["play_max_ms"] = play.maxMs;
  state.counters["game_ms"] = play.medianParts.gameMs;
  state.counters["render_ms"] = play.medianParts.renderMs;
  state.counters["gpu_ms"] = play.medianParts.gpuMs;
  state.counters["swap_ms"] = play.medianParts.swapMs;
  state.counters["bare_median_ms"] = bare.medianMs;
  state.counters["bare_p95_ms"] = bare.p95Ms;
  state.counters["ratio"] = bare.medianMs > 0 ? play.medianMs / bare.medianMs : 0;

  w.input().queuePointerUp(0);
  w.input().queuePointerUp(1);
  app.step();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayScreenBesideBare)
    ->DenseRange(0, 2)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
