#pragma once
// A rigid body: moves its scene object under gravity, forces and contacts, one fixed step at
// a time (PhysicsSystem). Its colliders are those on its object and below it that no nearer
// body claims.
//
// Collision response is built for balls: a body whose colliders include a non-trigger
// SphereCollider bounces off static and kinematic boxes, spheres and mesh triangles and off
// other dynamic spheres. Bodies with other shapes move and report triggers but pass through
// solid colliders. Rotation is simple: angular velocity (radians per second, world axes)
// turns the object and decays with angular drag; contacts do not spin it.
#include <cstdint>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace eng {

enum class ForceMode {
  Force,           // mass * distance / s^2, applied over the next step
  Acceleration,    // distance / s^2, over the next step, whatever the mass
  Impulse,         // mass * distance / s, changes the velocity now
  VelocityChange,  // distance / s, changes the velocity now, whatever the mass
};

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  // Constraint bits (world axes).
  static constexpr uint32_t kFreezePositionX = 1u << 0;
  static constexpr uint32_t kFreezePositionY = 1u << 1;
  static constexpr uint32_t kFreezePositionZ = 1u << 2;
  static constexpr uint32_t kFreezeRotationX = 1u << 3;
  static constexpr uint32_t kFreezeRotationY = 1u << 4;
  static constexpr uint32_t kFreezeRotationZ = 1u << 5;
  static constexpr uint32_t kFreezePosition = 7u;
  static constexpr uint32_t kFreezeRotation = 7u << 3;
  static constexpr uint32_t kFreezeAll = kFreezePosition | kFreezeRotation;

  float mass = 1;  // kilograms; values below kMinMass count as kMinMass
  float drag = 0;  // velocity loss per second: v /= 1 + drag * dt each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform: no gravity, forces or contacts; dynamic balls bounce off it
  // as off a static collider, and it still reports triggers.
  bool isKinematic = false;
  Vec3 velocity{};
  Vec3 angularVelocity{};  // radians per second
  uint32_t constraints = 0;

  static constexpr float kMinMass = 1e-6f;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addImpulse(Vec3 impulse) { addForce(impulse, ForceMode::Impulse); }
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // unit inertia per unit mass
  Vec3 position() const;
  void setPosition(Vec3 world);  // moves the object at once (a teleport, no sweep)
  float effectiveMass() const { return mass > kMinMass ? mass : kMinMass; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  Vec3 force_{};  // accumulated until the next step
  Vec3 torque_{};
};

}  // namespace eng
