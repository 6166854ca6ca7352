/*
 * Compares the runner's side and grounded flag with those saved a frame earlier and plays a burst
 * when one has changed.
 */
#include "minigames/two_slide_jump/runner_feedback.h"

#include "minigames/arcade/view_pieces.h"
#include "minigames/two_slide_jump/player.h"

namespace game::TwoSlideJump {

using arcade::burstAt;

void RunnerFeedback::start() {
  if (Player* p = getComponent<Player>()) {
    grounded_ = p->IsGrounded();
    bottom_ = p->IsBot();
  }
}

void RunnerFeedback::lateUpdate() {
  Player* p = getComponent<Player>();
  if (!p || p->IsDead()) return;
  eng::Vec3 at = transform().position();
  // jumpDir is -1 under the strip, which puts the feet 0.3 above the centre instead of below.
  eng::Vec3 feet = at - eng::Vec3{0, 0.3f * p->jumpDir, 0};
  if (p->IsBot() != bottom_)
    burstAt(sparkle, at, 18);
  else if (grounded_ && !p->IsGrounded())
    burstAt(dust, feet, 8);
  else if (!grounded_ && p->IsGrounded())
    burstAt(dust, feet, 5);
  grounded_ = p->IsGrounded();
  bottom_ = p->IsBot();
}

}  // namespace game::TwoSlideJump
