#include "minigames/helix_tower/score_trigger.h"

#include "minigames/helix_tower/level_controller.h"

namespace game::HelixTower {

void ScoreTrigger::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  // The physics step hands over every pair it found before this gap could switch off: a ball
  // that reached two colliders of the gap in one step would otherwise score twice.
  if (!anyColliderOn()) return;
  if (LevelController* level = LevelController::instance(world())) level->SetScore();
  SetColliders(false);
}

void ScoreTrigger::SetColliders(bool state) {
  for (const eng::Handle<eng::Collider>& c : colliders)
    if (eng::Collider* collider = c.get()) collider->setEnabled(state);
}

bool ScoreTrigger::anyColliderOn() const {
  for (const eng::Handle<eng::Collider>& c : colliders)
    if (eng::Collider* collider = c.get(); collider && collider->enabled()) return true;
  return false;
}

}  // namespace game::HelixTower
