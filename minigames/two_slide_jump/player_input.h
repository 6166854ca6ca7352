#pragma once
// This frame's commands from taps or swipes: the class-wide Jump and Swap of the world's
// RunState.
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class Player;

enum class ControlType { Swipes = 0, Taps = 1 };

class PlayerInput : public eng::Behaviour<PlayerInput> {
 public:
  ControlType controlType = ControlType::Taps;
  bool JumpOnTap = false;
  bool Invert = false;
  eng::Vec2 touchStart{};
  eng::Handle<Player> player;
  bool swipeUp = false, swipeDown = false;

  void update() override;
};

}  // namespace game::TwoSlideJump
