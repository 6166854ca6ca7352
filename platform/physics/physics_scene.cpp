#include "platform/physics/physics_scene.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace eng::physics {

PhysicsScene& PhysicsScene::of(World& world) {
  if (auto* s = world.services().get<PhysicsScene>()) return *s;
  return world.services().set(std::make_unique<PhysicsScene>());
}

namespace {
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
