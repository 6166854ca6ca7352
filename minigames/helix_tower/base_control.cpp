/*
 * Turns a ring by the player's horizontal drag and recycles it when the ball reaches the trigger
 * beneath it. Each ring reads the input for itself, and all share the level's game-over flag and
 * the touch setting in the tower state. Recycling switches the gaps back on, moves the ring and
 * gives its pieces new angles.
 */
#include "minigames/helix_tower/base_control.h"

#include "minigames/helix_tower/level_controller.h"

namespace game::HelixTower {

void BaseControl::awake() {
  scores.clear();
  for (ScoreTrigger* s : gameObject().getComponentsInChildren<ScoreTrigger>(true)) scores.emplace_back(s);
}

void BaseControl::start() {
  RandomRotation();
}

void BaseControl::update() {
  LevelController* level = LevelController::instance(world());
  if (level && level->gameOver) return;
  const eng::Input& input = world().input();
  float axis = input.axisHorizontal();
  if (!towerState(world()).touchScreen) {
    if (input.pointerHeld()) turn(axis);
    return;
  }
  // Two fingers (or more) turn nothing: only a lone touch drags the tower.
  if (input.touchCount() != 1) return;
  switch (input.touches()[0].phase) {
    case eng::TouchPhase::Began:
    case eng::TouchPhase::Stationary:
      // A resting finger keeps moving the reference point, so a drag is measured from where the
      // finger last paused. Paused at 0.3 and moved to 0.5, the ring gets turn(0.2).
      startXPos = axis;
      swipe = true;
      turn(axis - startXPos);
      break;
    case eng::TouchPhase::Ended:
      swipe = false;
      break;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Canceled:
      if (swipe) turn(axis - startXPos);
      break;
  }
}

void BaseControl::turn(float axisDelta) {
  float degrees = -axisDelta * speed * float(world().time().deltaTime);
  transform().rotate({0, degrees, 0});
}

void BaseControl::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  for (const eng::Handle<ScoreTrigger>& s : scores)
    if (ScoreTrigger* trigger = s.get()) trigger->SetColliders(true);
  // The offset is negative, so a ring at height 0 goes to -32.
  Reposition(offsetMove);
  RandomRotation();
}

void BaseControl::Reposition(float yPos) {
  eng::Vec3 p = transform().position();
  transform().setPosition({p.x, p.y + yPos, p.z});
}

void BaseControl::RandomRotation() {
  for (const eng::Ref& piece : cylinders)
    if (eng::GameObject* o = piece.get())
      o->transform().setEulerAngles({0, float(world().random().range(0, 360)), 0});
}

}  // namespace game::HelixTower
