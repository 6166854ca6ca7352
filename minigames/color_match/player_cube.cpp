/*
 * Taps only move a target angle, and they are ignored after game over, while the turn toward that
 * target goes on every frame.
 */
#include "minigames/color_match/player_cube.h"

#include "minigames/color_match/game_manager.h"

namespace game::ColorMatch {

void PlayerCube::awake() {
  thisT = gameObject();
  setEnabled(false);
}

void PlayerCube::update() {
  eng::Input& in = world().input();
  if (!runState(world()).gameOver && in.pointerDown()) {
    if (in.pointerPosition().x < float(world().screen().width / 2))
      angle += turnAngle;
    else
      angle -= turnAngle;
  }
  eng::GameObject* t = thisT.get();
  if (!t) return;
  // At 60 frames a second k is 0.25, a quarter of the remaining turn.
  float k = float(world().time().deltaTime) * turnSpeed;
  t->transform().localRotation =
      eng::slerp(t->transform().localRotation, eng::Quat::euler(0, 0, angle), std::min(k, 1.0f));
}

}  // namespace game::ColorMatch
