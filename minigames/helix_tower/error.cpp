#include "minigames/helix_tower/error.h"

#include "minigames/helix_tower/ball.h"
#include "minigames/helix_tower/level_controller.h"

namespace game::HelixTower {

void Error::onTriggerEnter(eng::Collider& other) {
  Ball* ball = other.gameObject().getComponent<Ball>();
  if (!ball) return;
  if (LevelController* level = LevelController::instance(world())) level->GameOver();
  // The ball rests on top of the piece that ended the run.
  eng::Transform& t = ball->transform();
  eng::Vec3 at = t.position();
  at.y = transform().position().y + 0.5f;
  if (eng::Rigidbody* body = ball->rb.get())
    body->setPosition(at);
  else
    t.setPosition(at);
  ball->GameOver();
}

}  // namespace game::HelixTower
