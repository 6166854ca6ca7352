#pragma once
// Mirrors the runner's state into its animator's bools "Jump", "Grounded" and "Dead".
#include "platform/anim/anim.h"
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class Player;

class PlayerAnimations : public eng::Behaviour<PlayerAnimations> {
 public:
  eng::Handle<eng::Animator> animator;
  eng::Handle<Player> player;

  void update() override;
};

}  // namespace game::TwoSlideJump
