/*
 * Lowers the spawner's spawnRate in steps as game time passes; it disables itself in awake.
 */
#include "minigames/color_match/dificulties.h"

#include "minigames/color_match/game_manager.h"
#include "minigames/color_match/spawn_manager.h"

namespace game::ColorMatch {

void Dificulties::awake() {
  setEnabled(false);
}

void Dificulties::start() {
  decreaseTime = decreaseEvery;
}

void Dificulties::update() {
  const RunState& run = runState(world());
  time = run.gameTime;
  SpawnManager* sm = SM.get();
  if (!sm) return;
  if (!run.gameOver && sm->spawnRate > minSpawnRate) {
    if (run.gameTime > decreaseTime) {
      sm->spawnRate -= decreaseRate;
      // Counted from this step's actual time: one taken at 60.02 sets the next mark to 120.02 with
      // the default interval.
      decreaseTime = time + decreaseEvery;
    }
  } else {
    decreaseTime = decreaseEvery;
  }
}

}  // namespace game::ColorMatch
