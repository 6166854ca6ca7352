/*
 * Answers ray and sphere queries by visiting the colliders of the world's PhysicsScene one by one.
 * Each query rejects unusable input first, then filters by layer and trigger flag, then tests
 * world bounds, and runs the exact shape test on what is left. Nothing is kept between calls.
 */
#include "platform/physics/queries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/contacts.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/scene.h"

namespace eng::physics {

namespace {

bool accepts(const Collider& c, int layerMask, TriggerHits triggers) {
  if (triggers == TriggerHits::Ignore && c.isTrigger) return false;
  return layerInMask(c.gameObject().layer, layerMask);
}

// A usable ray: unit direction, finite numbers; false for a ray that cannot hit anything.
bool prepare(const Ray& in, float maxDistance, Ray* out) {
  if (!(maxDistance >= 0)) return false;  // also rejects NaN
  Vec3 d = in.direction.normalized();
  // A zero direction has no unit form, and an infinite or NaN component would spoil the
  // comparisons in the bounds and shape tests.
  if (d.sqrLength() == 0 || !std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return false;
  if (!std::isfinite(in.origin.x) || !std::isfinite(in.origin.y) || !std::isfinite(in.origin.z)) return false;
  *out = {in.origin, d};
  return true;
}

}  // namespace

bool raycast(World& world, const Ray& rayIn, float maxDistance, int layerMask, RaycastHit* out,
             TriggerHits triggers) {
  Ray ray;
  if (!prepare(rayIn, maxDistance, &ray)) return false;
  Vec3 inv = safeInverse(ray.direction);
  float best = maxDistance;
  bool found = false;
  RaycastHit hit, nearest;
  PhysicsScene::of(world).forEachCollider(world, [&](Collider& c) {
    if (!accepts(c, layerMask, triggers)) return;
    float tEnter;
    // Bounds first: cheap, and skips colliders that start beyond the nearest hit so far.
    if (!rayAabb(ray.origin, inv, c.worldBounds(), best, &tEnter)) return;
    // best shrinks with each hit, so later colliders must be nearer. With hits at 5, 3 and 3 the
    // second one stays, as a tie does not replace it. Testing found lets a first hit at exactly
    // maxDistance count.
    if (c.raycast(ray, best, &hit) && (!found || hit.distance < best)) {
      best = hit.distance;
      nearest = hit;
      found = true;
    }
  });
  if (found && out) *out = nearest;
  return found;
}

std::vector<RaycastHit> raycastAll(World& world, const Ray& rayIn, float maxDistance, int layerMask,
                                   TriggerHits triggers) {
  std::vector<RaycastHit> hits;
  Ray ray;
  if (!prepare(rayIn, maxDistance, &ray)) return hits;
  Vec3 inv = safeInverse(ray.direction);
  RaycastHit hit;
  PhysicsScene::of(world).forEachCollider(world, [&](Collider& c) {
    float tEnter;
    // The full maxDistance is used throughout, since farther hits are wanted too.
    if (!accepts(c, layerMask, triggers) || !rayAabb(ray.origin, inv, c.worldBounds(), maxDistance, &tEnter))
      return;
    if (c.raycast(ray, maxDistance, &hit)) hits.push_back(hit);
  });
  // A stable sort keeps hits at equal distance in the order they were visited.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Handle<Collider>> overlapSphere(World& world, Vec3 center, float radius, int layerMask,
                                            TriggerHits triggers) {
  std::vector<Handle<Collider>> out;
  // Rejects a negative or NaN radius; zero is allowed and tests a single point.
  if (!(radius >= 0)) return out;
  Aabb box{center - Vec3{radius, radius, radius}, center + Vec3{radius, radius, radius}};
  Contact contact;
  PhysicsScene::of(world).forEachCollider(world, [&](Collider& c) {
    if (!accepts(c, layerMask, triggers) || !box.overlaps(c.worldBounds())) return;
    // Only the yes or no matters here; the contact is scratch space.
    if (sphereContact(c, center, radius, {}, &contact)) out.emplace_back(&c);
  });
  return out;
}

}  // namespace eng::physics
