// Cost of one frame of the tower game: the ball's fixed steps against the rings' 96 trigger
// pieces and gaps, every ring turning under a drag, and the view following the ball.
#include <benchmark/benchmark.h>

#include "content/minigames/helix_tower/helix_tower_scene.h"
#include "minigames/helix_tower/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_systems.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace {

void BM_TowerFrame(benchmark::State& state) {
  eng::log::setQuiet(true);
  eng::World world;
  eng::installEngineSystems(world);
  eng::installAudio(world);
  world.random().setSeed(4);
  world.registerScene(content::kHelixTowerScene, content::buildHelixTowerScene);
  world.loadSceneNow(0);
  world.runFrame(1.0 / 60);
  world.input().queuePointerDown(0, {100, 700});
  float x = 100;
  int64_t frames = 0;
  for (auto _ : state) {
    x = x > 1000 ? 100 : x + 7;
    world.input().queuePointerMove(0, {x, 700});
    world.runFrame(1.0 / 60);
    // A lost run would leave the ball still; start it falling again so every frame has work.
    if (auto* level = game::HelixTower::LevelController::instance(world); level && level->gameOver) {
      level->gameOver = false;
      if (eng::GameObject* ball = world.find("Ball")) ball->getComponent<eng::Rigidbody>()->useGravity = true;
    }
    ++frames;
  }
  state.SetItemsProcessed(frames);
  eng::log::setQuiet(false);
}
BENCHMARK(BM_TowerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
