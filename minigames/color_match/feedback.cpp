/*
 * Adds effects to landings and countdown changes, reading the run state but never writing it.
 * Block effects go through objects looked up by name at each landing, and a missing block body
 * just skips its animation.
 */
#include "minigames/color_match/feedback.h"

#include "minigames/arcade/view_pieces.h"
#include "minigames/color_match/game_manager.h"
#include "platform/anim/tween.h"
#include "platform/ui/text.h"

namespace game::ColorMatch {

namespace {
void burst(eng::World& world, const std::string& name, eng::Vec3 at, eng::Color color, int count) {
  arcade::burstAt(eng::Ref(world.find(name)), at, count, color);
}
}  // namespace

void PieceFeedback::onCollisionEnter2D(eng::Collision2D& collision) {
  eng::GameObject* other = collision.gameObject.get();
  // This has to run before FallingPiece handles the same miss, because that handler calls GameOver
  // and this check would then suppress the effect.
  if (!other || runState(world()).gameOver) return;
  eng::Vec3 at = transform().position();
  if (collision.contactCount() > 0) {
    eng::Vec2 p = collision.getContact(0).point;
    at = {p.x, p.y, 0};
  }
  eng::GameObject* body = world().find(blockModel);
  if (other->tag == gameObject().tag) {
    burst(world(), catchBurst, at, color, 26);
    if (body) {
      // Stops an earlier pop from still writing the scale when catches follow closely.
      eng::tween::killAll(world(), body->ref());
      body->transform().localScale = {1.12f, 1.12f, 1};
      eng::tween::scale(world(), body->ref(), eng::Vec3::one(), 0.3f).ease(eng::Ease::OutBack);
    }
  } else {
    burst(world(), missBurst, at, color, 34);
    if (body) {
      eng::tween::killAll(world(), body->ref());
      body->transform().localPosition = {0.25f, 0, 0};
      // The shake ends at the local origin, so the body must rest there.
      eng::tween::moveLocal(world(), body->ref(), {}, 0.5f).ease(eng::Ease::OutElastic);
    }
  }
}

void CountdownFeedback::lateUpdate() {
  auto* t = getComponent<eng::Text>();
  if (!t || t->text == last_) return;
  // Stored before the checks below, so a change that plays nothing is not replayed later.
  last_ = t->text;
  eng::AudioSource* s = source.get();
  if (!s || last_.empty()) return;
  s->playOneShot(last_ == "GO!" ? goClip : tickClip);
}

}  // namespace game::ColorMatch
