/*
 * Moves the camera only while the ball is outside a band of the screen. With a height of 1000
 * pixels, nothing happens between 500 and 880, which keeps small bounces from shaking the view.
 * Each step covers a fixed share of the remaining distance, so the pace depends on the physics
 * step.
 */
#include "minigames/dunk_ball/camera_move.h"

#include <string>

#include "platform/log/log.h"

namespace game::DunkBall {

void cameraMove::start() {
  // The lookup needs the ball to exist already; BallManager::awake() places and names it.
  if (!ball) ball = eng::Ref(world().find("ball"));
  if (!came) came = eng::Handle<eng::Camera>(getComponent<eng::Camera>());
  const eng::Screen& s = world().screen();
  eng::log::info("width : " + std::to_string(0.75f * float(s.width)) +
                 " height :" + std::to_string(0.75f * float(s.height)));
}

void cameraMove::fixedUpdate() {
  eng::Camera* cam = came.get();
  eng::GameObject* b = ball.get();
  if (!cam || !b) return;
  const float h = float(world().screen().height);
  const eng::Vec3 ballPos = b->transform().position();
  const float sy = cam->worldToScreenPoint(ballPos).y;
  eng::Transform& t = cam->transform();
  if (sy > 0.88f * h) {
    pos = eng::lerp(t.position(), eng::Vec3{0, ballPos.y + direction, -10}, 0.05f);
    t.setPosition(pos);
  } else if (sy < 0.5f * h) {
    pos = eng::lerp(t.position(), eng::Vec3{0, ballPos.y - 2, -10}, smoothTime);
    t.setPosition(pos);
  }
}

}  // namespace game::DunkBall
