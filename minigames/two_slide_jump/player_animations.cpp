/*
 * Copies the input flag and the runner's state to the animator each frame, provided both handles
 * resolve.
 */
#include "minigames/two_slide_jump/player_animations.h"

#include "minigames/two_slide_jump/player.h"
#include "minigames/two_slide_jump/player_input.h"

namespace game::TwoSlideJump {

void PlayerAnimations::update() {
  eng::Animator* a = animator.get();
  Player* p = player.get();
  if (!a || !p) return;
  // This is the raw command, so it can be true in mid-air.
  a->setBool("Jump", PlayerInput::Jump);
  a->setBool("Grounded", p->IsGrounded());
  a->setBool("Dead", p->IsDead());
}

}  // namespace game::TwoSlideJump
