#pragma once
// Scene queries against every live collider of a world: ray casts and sphere overlaps,
// filtered by the colliders' object layers.
//
//   Ray ray = camera.screenPointToRay(touch.position);
//   RaycastHit hit;
//   if (physics::raycast(world, ray, kInfinity, layerMask(world, {"Slime"}), &hit)) ...
//
// Results are in a fixed order for the same scene: raycastAll by distance, then registration
// order; overlapSphere in registration order.
#include <limits>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace eng::physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

enum class TriggerHits { Collide, Ignore };

// The nearest hit within maxDistance on a layer in layerMask; false (and `out` untouched)
// when nothing is hit. The ray's direction is normalised here, so distances are world units.
bool raycast(World& world, const Ray& ray, float maxDistance, int layerMask, RaycastHit* out,
             TriggerHits triggers = TriggerHits::Collide);
inline bool raycast(World& world, const Ray& ray, RaycastHit* out) {
  return raycast(world, ray, kInfinity, kAllLayers, out);
}

// Every collider the ray meets (its nearest point on each), nearest first.
std::vector<RaycastHit> raycastAll(World& world, const Ray& ray, float maxDistance, int layerMask,
                                   TriggerHits triggers = TriggerHits::Collide);

// Colliders whose shape meets the sphere.
std::vector<Handle<Collider>> overlapSphere(World& world, Vec3 center, float radius, int layerMask,
                                            TriggerHits triggers = TriggerHits::Collide);

}  // namespace eng::physics
