#pragma once
// The per-world list of colliders and bodies that take part in physics now (enabled, on an
// active object). Colliders and bodies add themselves on enable and remove themselves on
// disable and destroy; queries and the body step read these lists instead of walking the
// object tree. Kept in registration order, so every query and step is repeatable.
//
// Lives in the world's services (made on first use), not in PhysicsSystem: queries and
// colliders work in worlds that never step bodies, and adding a system from inside a
// component hook could happen while the world walks its systems. Making it also tells the
// world's inspector how to find a collider's screen rectangle (colliderScreenRect), for the
// tree printer and script taps on 3D objects; providers added earlier (renderers) win.
#include <optional>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace eng::physics {

class PhysicsScene {
 public:
  static PhysicsScene& of(World& world);

  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);

  // Live entries, in registration order. Objects queued for destroy (or under one that is)
  // are left out. The callback must not enable or disable colliders.
  template <class Fn>
  void forEachCollider(World& world, Fn&& fn) const {
    for (ComponentId id : colliders_)
      if (auto* c = static_cast<Collider*>(world.component(id)); c && !goingAway(c->gameObject())) fn(*c);
  }
  template <class Fn>
  void forEachBody(World& world, Fn&& fn) const;
  std::vector<Collider*> colliders(World& world) const;
  std::vector<Rigidbody*> bodies(World& world) const;
  size_t colliderCount() const { return colliders_.size(); }

  static bool goingAway(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
      if (p->isPendingDestroy()) return true;
    return false;
  }

 private:
  std::vector<ComponentId> colliders_;
  std::vector<ComponentId> bodies_;
};

// The screen rectangle (pixels, origin lower-left) of the object's own live colliders' world
// bounds as the main camera sees them; none without a camera, a live collider, or with the
// bounds wholly behind the camera.
std::optional<Rect> colliderScreenRect(const GameObject& object);

template <class Fn>
void PhysicsScene::forEachBody(World& world, Fn&& fn) const {
  for (ComponentId id : bodies_)
    if (auto* rb = static_cast<Rigidbody*>(world.component(id)); rb && !goingAway(rb->gameObject())) fn(*rb);
}

}  // namespace eng::physics
