#pragma once
// The body step and the contact and trigger events.
//
// Once per fixed step (after the fixed updates) PhysicsSystem:
//   1. integrates velocities: gravity, accumulated forces, drag, constraints;
//   2. moves each dynamic body in registration order; a ball (a body with a solid sphere) moves
//      in sub-steps of at most half its radius, so it cannot pass through a thin ring or a
//      trigger in one step, and after each sub-step is pushed out of solid colliders with a
//      bounce (restitution) and friction;
//   3. finds the trigger pairs (a trigger and any collider, at least one of them on a body)
//      and the contact pairs touched during the step;
//   4. compares them with the previous step and calls the CollisionListener behaviours on
//      both objects: exits first, then enters, each in the order found.
// Events run after the whole step, so a listener may move, stop, disable or destroy anything;
// every reference is looked up again before each call, and a pair whose collider is
// destroyed ends without an exit call. Disabling a collider or its object ends its pairs
// with an exit call at the next step.
//
// The same scene and the same inputs give the same motion bit for bit: bodies and colliders
// are visited in registration order and nothing depends on addresses or wall time.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace eng {

struct Collision {
  Handle<Collider> collider;      // the other collider
  Handle<Collider> thisCollider;  // the receiver's own collider in the contact
  Ref gameObject;                 // the other collider's object
  Handle<Rigidbody> rigidbody;    // the other collider's body (empty when static)
  Vec3 point{};                   // on the surface where the two touch
  Vec3 normal{};                  // unit, from the other collider toward the receiver
  Vec3 relativeVelocity{};        // receiver's velocity minus the other's, before the bounce
};

// Implement on a behaviour to hear about its object's colliders (and, for a body, about the
// colliders below it). Only behaviours that are active and enabled are called.
class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(Collision& /*collision*/) {}
  virtual void onCollisionExit(Collision& /*collision*/) {}
};

class PhysicsSystem : public System {
 public:
  Vec3 gravity{0, -9.81f, 0};
  // Impacts slower than this (along the normal) do not bounce, so a ball comes to rest.
  float bounceThreshold = 1.0f;
  int maxSubsteps = 16;

  PhysicsSystem();
  // Colliders on layers a and b neither touch nor trigger each other.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  void physicsStep(World& world, double dt) override;

 private:
  struct Shape {
    Collider* collider;
    Rigidbody* body;  // null: static
    physics::Aabb bounds;
  };
  struct Pair {
    Handle<Collider> a, b;  // a is on the body that found the pair
    uint64_t keyLo, keyHi;
    Vec3 point{}, normal{}, relativeVelocity{};  // contacts: normal toward a
  };

  void integrateVelocity(Rigidbody& rb, float dt) const;
  void moveBody(Rigidbody& rb, float dt);
  void resolveBall(Rigidbody& rb, Shape& ball);
  void findTriggers(const Rigidbody& rb);
  void refreshBounds(const Rigidbody& rb);
  void addPair(std::vector<Pair>& list, const Collider& a, const Collider& b, Vec3 point = {},
               Vec3 normal = {}, Vec3 relVel = {});
  static bool hasPair(const std::vector<Pair>& list, const Collider& a, const Collider& b);
  void deliver(World& world);

  std::array<uint32_t, kLayerCount> layerCollision_;
  // Scratch kept between steps so a step allocates nothing once warmed up.
  std::vector<Shape> shapes_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Pair> triggers_, contacts_;          // this step
  std::vector<Pair> lastTriggers_, lastContacts_;  // the step before
};

}  // namespace eng
