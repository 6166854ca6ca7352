/*
 * Impulses change velocity directly, while forces, torques and angular impulses are summed until
 * Physics2DSystem takes them. Position and rotation go straight to the transform, which keeps its
 * other axes.
 */
#include "platform/physics2d/body2d.h"

#include <algorithm>

#include "platform/physics2d/physics2d_system.h"
#include "platform/scene/scene.h"

namespace eng {

void Body2D::addForce(Vec2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Impulse) {
    applyImpulse(force);
    return;
  }
  force_ += force;
}

void Body2D::applyImpulse(Vec2 impulse) {
  if (bodyType != BodyType2D::Dynamic) return;
  // The floor keeps a zero or negative mass from dividing by zero or reversing the push.
  velocity += impulse / std::max(mass, 1e-6f);
}

void Body2D::addTorque(float torque) {
  torque_ += torque;
}

void Body2D::applyAngularImpulse(float impulse) {
  angularImpulse_ += impulse;
}

Vec2 Body2D::position() const {
  Vec3 p = transform().position();
  return {p.x, p.y};
}

void Body2D::setPosition(Vec2 world) {
  Vec3 p = transform().position();
  transform().setPosition({world.x, world.y, p.z});
}

float Body2D::rotation() const {
  return transform().eulerAngles().z;
}

void Body2D::setRotation(float degrees) {
  Vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, degrees});
}

void Body2D::onEnable() {
  auto& r = physics2d::Registry::of(world());
  // Only the id is listed, so the registry holds no pointer to the body.
  r.add(r.bodies, id());
}

void Body2D::onDisable() {
  std::erase(physics2d::Registry::of(world()).bodies, id());
}

}  // namespace eng
