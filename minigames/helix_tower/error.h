#pragma once
// A danger piece of a ring: the ball touching it ends the run.
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game::HelixTower {

class Error : public eng::Behaviour<Error>, public eng::CollisionListener {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game::HelixTower
