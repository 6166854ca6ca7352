#pragma once
// The play camera: every physics step it follows the ball down quickly once the ball is in the
// lower half of the screen, and up slowly once it is near the top.
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class cameraMove : public eng::Behaviour<cameraMove> {
 public:
  eng::Ref ball;
  eng::Handle<eng::Camera> came;
  float yPosiyion = 0;
  float direction = 0;  // height above the ball the camera heads for when it is near the top
  eng::Vec3 pos{};
  float smoothTime = 0.3f;  // share of the way moved per step when following the ball down
  eng::Vec3 velocity{};

  void start() override;
  void fixedUpdate() override;
};

}  // namespace game::DunkBall
