/*
 * Holds component ids, not pointers, so each read resolves them through the world again and passes
 * over entries that are gone or being destroyed. The snapshot methods build on the forEach
 * templates and inherit that filter and the registration order.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace eng::physics {

PhysicsScene& PhysicsScene::of(World& world) {
  if (auto* s = world.services().get<PhysicsScene>()) return *s;
  // Runs only on the path that creates the scene, so a world gets this provider once.
  world.inspector().addRectProvider(colliderScreenRect);
  return world.services().set(std::make_unique<PhysicsScene>());
}

std::optional<Rect> colliderScreenRect(const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  Aabb box;
  for (Collider* c : object.getComponents<Collider>())
    if (c->isActiveAndEnabled()) box.grow(c->worldBounds());
  if (box.empty()) return std::nullopt;
  Camera* cam = Camera::main(object.world());
  if (!cam) return std::nullopt;
  float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
  bool inFront = false;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick low or high per axis: i = 5 (binary 101) gives hi.x, lo.y,
    // hi.z.
    Vec3 corner{i & 1 ? box.hi.x : box.lo.x, i & 2 ? box.hi.y : box.lo.y, i & 4 ? box.hi.z : box.lo.z};
    Vec3 p = cam->worldToScreenPoint(corner);
    // Corners at or behind the camera are left out, so a box crossing the camera plane is measured
    // by its front corners alone.
    if (p.z <= 0) continue;
    inFront = true;
    lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
  }
  if (!inFront) return std::nullopt;
  return Rect{lx, ly, hx - lx, hy - ly};
}

namespace {
// A repeated add keeps the first entry and its place in the order.
void addId(std::vector<ComponentId>& list, ComponentId id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
}  // namespace

void PhysicsScene::add(Collider& c) {
  addId(colliders_, c.id());
}
void PhysicsScene::remove(Collider& c) {
  std::erase(colliders_, c.id());
}
void PhysicsScene::add(Rigidbody& rb) {
  addId(bodies_, rb.id());
}
void PhysicsScene::remove(Rigidbody& rb) {
  std::erase(bodies_, rb.id());
}

std::vector<Collider*> PhysicsScene::colliders(World& world) const {
  std::vector<Collider*> out;
  out.reserve(colliders_.size());
  forEachCollider(world, [&](Collider& c) { out.push_back(&c); });
  return out;
}

std::vector<Rigidbody*> PhysicsScene::bodies(World& world) const {
  std::vector<Rigidbody*> out;
  out.reserve(bodies_.size());
  forEachBody(world, [&](Rigidbody& rb) { out.push_back(&rb); });
  return out;
}

}  // namespace eng::physics
