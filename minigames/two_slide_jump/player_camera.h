#pragma once
// Follows the runner along x at a fixed height, after every frame's updates.
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class PlayerCamera : public eng::Behaviour<PlayerCamera> {
 public:
  eng::Vec2 offsets{};
  eng::Ref target;
  eng::Ref thisT;
  eng::Vec3 followPos{};

  void awake() override { thisT = gameObject(); }
  void lateUpdate() override;
};

}  // namespace game::TwoSlideJump
