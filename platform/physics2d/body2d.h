#pragma once
// A 2D rigid body on the x/y plane. Physics2DSystem moves it one fixed step at a time on Box2D.
//
// The fields are the body's state between steps: code reads and writes `velocity`,
// `angularVelocity`, `bodyType` and the rest at any time, and the next step takes them over.
// After each step the simulated position and rotation are written to the object's transform
// (z and the x/y tilt are kept), and `velocity` and `angularVelocity` are read back. Moving the
// transform by code teleports the body at the next step.
//
// Its colliders are the Collider2D components on its object and below it that no nearer
// Body2D claims; a collider with no body above it is static and follows its own transform.
//
// Switching types at run time keeps the velocity (a kinematic body then moves by it at a
// constant rate; set `velocity` to zero to park it). Static bodies never move.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace eng {

enum class BodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,    // mass * distance / s^2, applied over the next step
  Impulse,  // mass * distance / s, changes the velocity now
};

class Body2D : public Cloneable<Body2D> {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  Vec2 velocity{};
  float angularVelocity = 0;  // degrees per second, counter-clockwise
  float gravityScale = 1;
  float mass = 1;  // kilograms; the inertia follows the colliders' shapes
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool continuous = false;  // swept against other dynamic bodies too (fast small balls)

  bool isKinematic() const { return bodyType == BodyType2D::Kinematic; }
  // true: kinematic; false: dynamic (a static body stays static only through bodyType).
  void setKinematic(bool on) { bodyType = on ? BodyType2D::Kinematic : BodyType2D::Dynamic; }
  bool isDynamic() const { return bodyType == BodyType2D::Dynamic; }

  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Changes `velocity` by impulse / mass now; nothing on non-dynamic bodies.
  void applyImpulse(Vec2 impulse);
  void addTorque(float torque);             // over the next step
  void applyAngularImpulse(float impulse);  // degrees per second times the body's inertia

  Vec2 position() const;
  void setPosition(Vec2 world);  // a teleport; keeps the object's z
  float rotation() const;        // degrees about the view axis
  void setRotation(float degrees);
  float speed() const { return velocity.length(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2DSystem;
  Vec2 force_{};
  float torque_ = 0;
  float angularImpulse_ = 0;
};

}  // namespace eng
