// One headless frame of the whole game on the play screen with two fingers held on the slime:
// the deformer, the touch rays, the drop timer, the toppings, the UI, animation and audio state.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

void BM_PlayScreenFrameTwoFingers(benchmark::State& state) {
  eng::log::setQuiet(true);
  auto dir = std::filesystem::temp_directory_path() / ("slimetoy_bench_frame_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  game_app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dir;
  o.ads = eng::AdFillMode::NoFill;
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  if (!app.start()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int i = 0; i < 280; ++i) app.step();  // past the splash
  game::GameMng::Instance(app.world())->m_uiMng->Func_Show_PlayMenu(true);  // what the gallery's play does
  for (int i = 0; i < 10; ++i) app.step();
  eng::World& w = app.world();
  const float cx = w.screen().width * 0.5f, cy = w.screen().height * 0.5f;
  w.input().queuePointerDown(0, {cx - 60, cy});
  w.input().queuePointerDown(1, {cx + 60, cy + 20});
  for (int i = 0; i < 30; ++i) app.step();

  for (auto _ : state) w.runFrame(1.0 / 60.0);

  w.input().queuePointerUp(0);
  w.input().queuePointerUp(1);
  app.step();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayScreenFrameTwoFingers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
