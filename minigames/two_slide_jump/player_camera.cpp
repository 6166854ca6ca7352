/*
 * Keeps the camera level with the runner: at x 12 with offsets.x 3 it sits at 15, while its own z
 * is kept.
 */
#include "minigames/two_slide_jump/player_camera.h"

namespace game::TwoSlideJump {

void PlayerCamera::lateUpdate() {
  eng::GameObject* runner = target.get();
  eng::GameObject* self = thisT.get();
  if (!runner || !self) return;
  followPos = {runner->transform().position().x + offsets.x, offsets.y, self->transform().position().z};
  self->transform().setPosition(followPos);
}

}  // namespace game::TwoSlideJump
