/*
 * Two clocks run side by side: countdown drives the text, and gameTime measured against spawnTime
 * decides the drops. Both wait for startDelay, so from a gameTime of 0 the first piece falls about
 * when the countdown ends.
 */
#include "minigames/color_match/spawn_manager.h"

#include <cmath>
#include <string>

#include "minigames/color_match/game_manager.h"
#include "platform/render/camera.h"

namespace game::ColorMatch {

void SpawnManager::awake() {
  setEnabled(false);
}

void SpawnManager::start() {
  if (eng::Camera* cam = eng::Camera::main(world())) {
    // The top centre of the view, on the game's plane (depth 0).
    eng::Vec3 camPos = cam->transform().position();
    eng::Vec3 top = cam->viewportToWorldPoint({0.5f, 1, -camPos.z});
    spawnPoint = {top.x, top.y + spawnYOffset, 0};
  }
  countdown = spawnTime = startDelay;
  defaultSpawnRate = spawnRate;
}

void SpawnManager::Reset() {
  runState(world()).gameTime = 0;
  spawnTime = countdown = startDelay;
  spawnRate = defaultSpawnRate;
  if (CountdownText) CountdownText->gameObject().setActive(true);
}

void SpawnManager::update() {
  float dt = float(world().time().deltaTime);
  if (countdown > 0)
    countdown -= dt;
  else if (CountdownText)
    CountdownText->gameObject().setActive(false);
  // Rounding to nearest shows 2.6 as 3 and 1.2 as 1; from 1 down the text is GO!.
  if (CountdownText)
    CountdownText->text = countdown > 1 ? std::to_string(int(std::nearbyint(countdown))) : "GO!";
  RunState& run = runState(world());
  run.gameTime += dt;
  const float gameTime = run.gameTime;
  if (!run.gameOver && gameTime > spawnTime && !SpawnPieces.empty()) {
    int index = world().random().range(0, int(SpawnPieces.size()));
    if (eng::GameObject* piece = SpawnPieces[size_t(index)].get())
      world().instantiate(*piece, nullptr, spawnPoint, eng::Quat::identity());
    // Counting from this frame means a long frame delays the next piece instead of releasing
    // several at once.
    spawnTime = gameTime + spawnRate;
  }
}

}  // namespace game::ColorMatch
