/*
 * Shortens the spawn gap one step at a time, each time the game time passes a moving deadline.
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
  time = SpawnManager::gameTime;
  SpawnManager* sm = SM.get();
  if (!sm) return;
  if (!GameManager::gameOver && sm->spawnRate > minSpawnRate) {
    if (SpawnManager::gameTime > decreaseTime) {
      // The floor is tested before the step: with the defaults, a gap of 0.6 still drops to 0.45.
      sm->spawnRate -= decreaseRate;
      decreaseTime = time + decreaseEvery;
    }
  } else {
    decreaseTime = decreaseEvery;
  }
}

}  // namespace game::ColorMatch
