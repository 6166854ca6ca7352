#pragma once
// A gap of a ring. The ball falling through it scores one point; its colliders then switch off
// together until the ring is recycled, so a gap scores once per pass.
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game::HelixTower {

class ScoreTrigger : public eng::Behaviour<ScoreTrigger>, public eng::CollisionListener {
 public:
  std::vector<eng::Handle<eng::Collider>> colliders;

  void onTriggerEnter(eng::Collider& other) override;
  void SetColliders(bool state);

 private:
  bool anyColliderOn() const;
};

}  // namespace game::HelixTower
