#include "minigames/two_slide_jump/runner_feedback.h"

#include "minigames/two_slide_jump/player.h"
#include "platform/render/particle_system.h"

namespace game::TwoSlideJump {

namespace {
void emitAt(const eng::Ref& effect, eng::Vec3 at, int count) {
  eng::GameObject* o = effect.get();
  auto* ps = o ? o->getComponent<eng::ParticleSystem>() : nullptr;
  if (!ps) return;
  o->transform().setPosition(at);
  ps->emit(count);
}
}  // namespace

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
  eng::Vec3 feet = at - eng::Vec3{0, 0.3f * p->jumpDir, 0};
  if (p->IsBot() != bottom_) emitAt(sparkle, at, 18);
  else if (grounded_ && !p->IsGrounded()) emitAt(dust, feet, 8);
  else if (!grounded_ && p->IsGrounded()) emitAt(dust, feet, 5);
  grounded_ = p->IsGrounded();
  bottom_ = p->IsBot();
}

}  // namespace game::TwoSlideJump
