/*
 * Forces and accelerations add up in force_ and torque_ until a step uses them, while impulses and
 * velocity changes alter the velocities at once. Enabling and disabling enters the body in the
 * world's PhysicsScene and takes it out.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_scene.h"
#include "platform/scene/scene.h"

namespace eng {

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += f;
      break;
    case ForceMode::Acceleration:
      // Turns the acceleration into a force for the shared sum: 3 on a mass of 2 adds 6.
      force_ += f * effectiveMass();
      break;
    case ForceMode::Impulse:
      velocity += f / effectiveMass();
      break;
    case ForceMode::VelocityChange:
      velocity += f;
      break;
  }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque_ += t;
      break;
    case ForceMode::Acceleration:
      torque_ += t * effectiveMass();
      break;
    case ForceMode::Impulse:
      angularVelocity += t / effectiveMass();
      break;
    case ForceMode::VelocityChange:
      angularVelocity += t;
      break;
  }
}

Vec3 Rigidbody::position() const {
  return transform().position();
}
void Rigidbody::setPosition(Vec3 p) {
  transform().setPosition(p);
}

void Rigidbody::onEnable() {
  physics::PhysicsScene::of(world()).add(*this);
}
void Rigidbody::onDisable() {
  physics::PhysicsScene::of(world()).remove(*this);
  // Unused forces must not act after a later enable.
  force_ = {};
  torque_ = {};
}

}  // namespace eng
