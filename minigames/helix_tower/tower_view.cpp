/*
 * Adds the view and sound effects around the tower. The follower runs in the late update and only
 * ever lowers its height, while the feedback sorts each trigger the ball enters into danger piece,
 * gap or ground, in that order, and plays at most one effect set for it. The panel fade restarts
 * on every enable.
 */
#include "minigames/helix_tower/tower_view.h"

#include <algorithm>

#include "minigames/arcade/view_pieces.h"
#include "minigames/helix_tower/error.h"
#include "minigames/helix_tower/level_controller.h"
#include "minigames/helix_tower/score_trigger.h"
#include "platform/anim/tween.h"
#include "platform/ui/alpha_target.h"

namespace game::HelixTower {

void FollowBall::lateUpdate() {
  eng::GameObject* t = target.get();
  if (!t) return;
  float y = t->transform().position().y;
  // The first frame takes the target's height as it is, since the initial 0 could be too low.
  // After that, heights 5, 3, 4 give 5, 3, 3.
  lowest_ = tracking_ ? std::min(lowest_, y) : y;
  tracking_ = true;
  eng::Vec3 p = transform().position();
  transform().setPosition({p.x, lowest_ + offsetY, p.z});
}

void TowerFeedback::onTriggerEnter(eng::Collider& other) {
  LevelController* level = LevelController::instance(world());
  if (level && level->gameOver) return;
  eng::GameObject& o = other.gameObject();
  const eng::Vec3 ball = transform().position();
  // Tested before the ground layer, so a danger piece that also lies on a ground layer does not
  // sound like a bounce.
  if (o.getComponent<Error>()) {
    play(loseClip);
    arcade::burstAt(loseBurst, ball, 40);
    return;
  }
  if (ScoreTrigger* gap = o.getComponent<ScoreTrigger>()) {
    // Heard before the gap itself: its colliders are still on only on the first entry of a pass.
    bool live = std::any_of(gap->colliders.begin(), gap->colliders.end(),
                            [](const auto& c) { return c.get() && c->enabled(); });
    if (!live) return;
    play(breakClip);
    arcade::burstAt(breakBurst, ball, 24);
    return;
  }
  if (!eng::layerInMask(o.layer, ground)) return;
  play(bounceClip);
  arcade::burstAt(bouncePuff, ball - eng::Vec3{0, 0.25f, 0}, 6);
  if (eng::GameObject* model = squashModel.get()) {
    // A tween left from the previous bounce would keep writing the scale and fight the new squash.
    eng::tween::killAll(world(), model->ref());
    model->transform().localScale = {1.25f, 0.75f, 1.25f};
    eng::tween::scale(world(), model->ref(), eng::Vec3::one(), 0.18f).ease(eng::Ease::OutQuad);
  }
}

void TowerFeedback::play(const std::shared_ptr<eng::AudioClip>& clip) {
  if (eng::AudioSource* s = source.get(); s && clip) s->playOneShot(clip);
}

void FadeInOnShow::onEnable() {
  for (auto& c : gameObject().components())
    if (auto* target = dynamic_cast<eng::AlphaTarget*>(c.get())) {
      // Starts from fully transparent, otherwise a panel already at alpha 1 would have nothing to
      // fade.
      target->setAlpha(0);
      break;
    }
  eng::tween::killAll(world(), gameObject().ref());
  eng::tween::fade(world(), gameObject().ref(), 1, seconds).ease(eng::Ease::OutQuad);
}

}  // namespace game::HelixTower
