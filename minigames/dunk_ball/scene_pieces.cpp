/*
 * Writes object transforms on every update, from the ball, the clock or stored end points. The
 * followers look the ball up at start, and the sliding movers record their origin there, so start
 * has to run before update.
 */
#include "minigames/dunk_ball/scene_pieces.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace game::DunkBall {

namespace {
eng::Ref findBall(eng::World& world, const eng::Ref& set) {
  return set ? set : eng::Ref(world.find("ball"));
}
}  // namespace

// Folds t into a round trip of 2 * length: with length 1, t = 1.5 is past the top and comes back
// as 0.5. The early return keeps fmod from a zero divisor.
float pingPong(float t, float length) {
  if (length <= 0) return 0;
  float m = std::fmod(std::fabs(t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

void follow::start() {
  ball = findBall(world(), ball);
}

void follow::update() {
  if (eng::GameObject* b = ball.get()) {
    eng::Vec3 p = b->transform().position();
    transform().setPosition({p.x + x, p.y + y, 0});
  }
}

void followRotation::start() {
  ball = findBall(world(), ball);
}

void followRotation::update() {
  if (eng::GameObject* b = ball.get()) transform().setRotation(b->transform().rotation());
}

void movement::start() {
  position1 = transform().position();
  position2 = position1;
  if (y)
    position2.y += float(distance);
  else
    position2.x += float(distance);
  startTime_ = world().time().time;
}

void movement::update() {
  // Half the elapsed seconds: t is 1 at 2 s and 0 again at 4 s.
  float t = pingPong(float(world().time().time - startTime_) * 0.5f, 1);
  transform().setPosition(eng::lerp(position1, position2, t));
}

void rotation::update() {
  transform().rotate({0, 0, speed * float(world().time().deltaTime)});
}

void animate::start() {
  eng::Vec3 at = transform().position();
  p = {at.x, at.y};
  eng::log::info("POSITION : (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
}

void animate::update() {
  // Reaches 1 at about 0.83 s, so a mover started later stands at its target from its first
  // update.
  float t = eng::clamp01(1.2f * float(world().time().unscaledTime));
  eng::Vec2 at = eng::lerp(p, position, t);
  transform().setPosition({at.x, at.y, transform().position().z});
}

}  // namespace game::DunkBall
