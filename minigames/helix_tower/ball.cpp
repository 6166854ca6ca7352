/*
 * Launches the ball upward whenever it enters a trigger on a ground layer, until the level's
 * game-over flag is set.
 */
#include "minigames/helix_tower/ball.h"

#include "minigames/helix_tower/level_controller.h"

namespace game::HelixTower {

void Ball::awake() {
  rb = eng::Handle<eng::Rigidbody>(getComponent<eng::Rigidbody>());
}

void Ball::onTriggerEnter(eng::Collider& other) {
  LevelController* level = LevelController::instance(world());
  if (level && level->gameOver) return;
  if (!eng::layerInMask(other.gameObject().layer, ground)) return;
  eng::Rigidbody* body = rb.get();
  if (!body) return;
  // Every bounce is the same height, whatever speed the ball fell with.
  body->velocity = {};
  body->addForce({0, jumpForce, 0}, eng::ForceMode::Impulse);
}

void Ball::GameOver() {
  eng::Rigidbody* body = rb.get();
  if (!body) return;
  body->velocity = {};
  // Gravity has to go as well, or the ball would start falling again on the next physics step.
  body->useGravity = false;
}

}  // namespace game::HelixTower
