#pragma once
// Shape-against-shape tests between colliders in world space, for overlap queries, triggers
// and the ball contacts of the body step.
#include "platform/physics/collider.h"

namespace eng::physics {

struct Contact {
  Vec3 point{};     // on the other collider's surface
  Vec3 normal{};    // unit, from the other collider toward the sphere's centre
  float depth = 0;  // how far the sphere reaches into the other collider (> 0)
};

// A sphere (world centre and radius) against a collider. `motion` is the sphere's direction
// of travel, used only to orient the normal when the centre lies exactly on a mesh surface.
bool sphereContact(const Collider& other, Vec3 center, float radius, Vec3 motion, Contact* out);

// Do the two colliders' shapes meet? Mesh against mesh is not tested and reads as false.
bool overlaps(const Collider& a, const Collider& b);

}  // namespace eng::physics
