#pragma once
// The bouncing ball. Its collider is tagged "Player" and it has a physics body; the platforms it
// bounces on are triggers on the `ground` layers.
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game::HelixTower {

class Ball : public eng::Behaviour<Ball>, public eng::CollisionListener {
 public:
  int ground = 0;  // layer mask
  static constexpr float jumpForce = 4;
  eng::Handle<eng::Rigidbody> rb;

  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;

  // Stops the ball where it is: no velocity, no gravity.
  void GameOver();
};

}  // namespace game::HelixTower
