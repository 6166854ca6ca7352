/*
 * Passes the runner's state to its animator each frame; Jump is the input command, so it can be
 * set even when no jump follows.
 */
#include "minigames/two_slide_jump/player_animations.h"

#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/player.h"

namespace game::TwoSlideJump {

void PlayerAnimations::update() {
  eng::Animator* a = animator.get();
  Player* p = player.get();
  if (!a || !p) return;
  a->setBool("Jump", runState(world()).Jump);
  a->setBool("Grounded", p->IsGrounded());
  a->setBool("Dead", p->IsDead());
}

}  // namespace game::TwoSlideJump
