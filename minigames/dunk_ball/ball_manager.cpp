/*
 * Places the stored ball in awake() and turns taps into impulses. update() reads input and kicks
 * once per press, while fixedUpdate() caps the speed at each physics step. Both need the body
 * found in awake() and do nothing to the ball without it.
 */
#include "minigames/dunk_ball/ball_manager.h"

#include <string>

#include "core/store_access.h"
#include "platform/log/log.h"

namespace game::DunkBall {

void BallManager::awake() {
  balls.clear();
  for (const std::string& name : world().resources().templateNamesIn("balls")) {
    eng::GameObject* t = world().resources().loadTemplate(name);
    if (!t) continue;
    balls.emplace_back(t);
    eng::log::info(t->name);
  }
  if (balls.empty()) {
    eng::log::error("dunk ball: the resource folder \"balls\" holds no ball");
    return;
  }
  int chosen = storeGetInt(world(), "ball", 0);
  if (chosen < 0 || chosen >= int(balls.size())) {
    // A stored number from a build with more balls: play the first one rather than fail.
    eng::log::warning("dunk ball: stored ball " + std::to_string(chosen) + " is not one of the " +
                      std::to_string(balls.size()) + " balls; playing ball 0");
    chosen = 0;
  }
  eng::GameObject& placed = world().instantiate(*balls[size_t(chosen)], nullptr, {-1, 3.5f, 0}, eng::Quat{});
  placed.name = "ball";
  ball = eng::Ref(placed);
  vpower = {3.5f, 6};
  r = eng::Handle<eng::Body2D>(placed.getComponent<eng::Body2D>());
}

void BallManager::kick(bool fromKey) {
  eng::Body2D* body = r.get();
  if (!body) return;
  // Either branch returns the body to physics; gameManager::revive() parks it as kinematic, so the
  // next tap is what releases it.
  if (fromKey)
    body->setKinematic(false);
  else
    body->bodyType = eng::BodyType2D::Dynamic;
  // Clearing the velocity first gives each kick the same strength, however fast the ball was
  // falling.
  body->velocity = {};
  body->applyImpulse(vpower);
  // The sideways part goes 3.5, -2, 2, -2 and so on; the upward part stays at 6.
  vpower.x = vpower.x > 0 ? -2.0f : 2.0f;
}

void BallManager::update() {
  if (world().input().keyDown(eng::Key::Space)) kick(true);
  if (world().input().pointerDown()) kick(false);
}

void BallManager::fixedUpdate() {
  eng::Body2D* body = r.get();
  if (!body) return;
  float speed = body->velocity.length();
  // Scaling keeps the direction: (6, 8) has length 10 and becomes (4.8, 6.4).
  if (speed > kMaxSpeed) body->velocity = body->velocity * (kMaxSpeed / speed);
}

}  // namespace game::DunkBall
