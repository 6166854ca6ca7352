#pragma once
// The block: a tap on the left half turns it a quarter turn counter-clockwise, on the right
// half clockwise; it turns smoothly toward the target angle.
#include "platform/scene/scene.h"

namespace game::ColorMatch {

class PlayerCube : public eng::Behaviour<PlayerCube> {
 public:
  float turnAngle = 90;
  float turnSpeed = 15;
  float angle = 0;  // target, degrees about the view axis
  eng::Ref thisT;   // its own object (transform)

  void awake() override;
  void update() override;
};

}  // namespace game::ColorMatch
