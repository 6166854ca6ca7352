#pragma once
// The 2D physics step on Box2D, its events and its scene queries.
//
// Once per fixed step (after the fixed updates) Physics2DSystem:
//   1. brings the Box2D world up to date with the scene: bodies and colliders that left
//      (disabled, inactive, destroyed or queued for destroy) are removed, new ones are made,
//      changed shapes are rebuilt, and each body takes its fields and any transform moved by
//      code;
//   2. steps Box2D;
//   3. writes positions, rotations and velocities back;
//   4. delivers the events Box2D reported, in the order it reported them, to the
//      CollisionListener2D behaviours on both colliders' objects and on their bodies' objects:
//      trigger and collision enters and exits, then a trigger stay for every trigger pair that
//      was already touching before this step.
// Box2D's callbacks only queue; every listener runs after the step, so a listener may move,
// disable or destroy anything. References are looked up again before each call; a pair whose
// collider was destroyed ends without an exit call; disabling a collider or its object ends
// its pairs with an exit call at the next step.
//
// A trigger pair or contact needs at least one dynamic body (Box2D's rule): a kinematic body
// passes static and kinematic colliders without events.
#include <memory>
#include <vector>

#include "platform/physics2d/body2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/world.h"

namespace eng {

struct ContactPoint2D {
  Vec2 point{};
  Vec2 normal{};  // unit, from the other collider toward the receiver
  float separation = 0;
};

struct Collision2D {
  Handle<Collider2D> collider;       // the other collider
  Handle<Collider2D> otherCollider;  // the receiver's own collider in the contact
  Ref gameObject;                    // the other collider's object
  Handle<Body2D> body;               // the other collider's body (empty when static)
  std::vector<ContactPoint2D> contacts;
  Vec2 relativeVelocity{};  // the receiver's velocity minus the other's, at first touch

  int contactCount() const { return int(contacts.size()); }
  ContactPoint2D getContact(int i) const { return contacts.at(size_t(i)); }
};

// Implement on a behaviour to hear about its object's 2D colliders (and, for a body's object,
// about the colliders below it). Only behaviours that are active and enabled are called.
class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void onCollisionExit2D(Collision2D& /*collision*/) {}
};

struct RaycastHit2D {
  Vec2 point{};
  Vec2 normal{};
  float distance = 0;
  float fraction = 0;  // of the cast length
  Handle<Collider2D> collider;
  Ref object;
  Handle<Body2D> body;
  explicit operator bool() const { return bool(collider); }
};

class Physics2DSystem : public System {
 public:
  Physics2DSystem();
  ~Physics2DSystem() override;

  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;

  void physicsStep(World& world, double dt) override;
  void sceneUnloaded(World& world) override;

  // Makes the Box2D world match the scene now (the step does this itself; queries too).
  void sync(World& world);

  // Nearest collider along the ray from `origin` in `direction` within `distance`, on a layer
  // in `layerMask`; an empty hit when none. Triggers are hit when `hitTriggers`.
  RaycastHit2D raycast(World& world, Vec2 origin, Vec2 direction, float distance, int layerMask = -1,
                       bool hitTriggers = true);
  // The first collider (registration order) containing the point.
  Handle<Collider2D> overlapPoint(World& world, Vec2 point, int layerMask = -1, bool hitTriggers = true);

  // How many Box2D bodies and fixtures exist now (tests).
  int nativeBodyCount() const;
  int nativeFixtureCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace physics2d {
// The world's 2D physics (installed by installEngineSystems); null when not installed.
Physics2DSystem* of(World& world);
void setGravity(World& world, Vec2 gravity);
Vec2 gravity(World& world);
RaycastHit2D raycast(World& world, Vec2 origin, Vec2 direction, float distance = 1e30f, int layerMask = -1);
Handle<Collider2D> overlapPoint(World& world, Vec2 point, int layerMask = -1);

// The per-world list of enabled bodies and colliders, in registration order.
class Registry {
 public:
  static Registry& of(World& world);
  std::vector<ComponentId> bodies;
  std::vector<ComponentId> colliders;
  void add(std::vector<ComponentId>& list, ComponentId id);
};
}  // namespace physics2d

}  // namespace eng
