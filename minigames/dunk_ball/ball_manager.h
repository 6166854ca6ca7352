#pragma once
// Places the player's ball and kicks it on every tap: the space key and the primary pointer
// each give one kick in the frame they go down, alternating right and left.
#include <vector>

#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class BallManager : public eng::Behaviour<BallManager> {
 public:
  std::vector<eng::Ref> balls;  // every template of the resource folder "balls", in order
  eng::Ref ball;                // the placed ball, named "ball"
  eng::Handle<eng::Body2D> r;   // its body
  eng::Vec2 vpower{3.5f, 6};    // impulse of the next tap

  void awake() override;
  void update() override;
  void fixedUpdate() override;

  static constexpr float kMaxSpeed = 8;

 private:
  void kick(bool fromKey);
};

}  // namespace game::DunkBall
