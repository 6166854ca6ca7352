/*
 * Decides whether two colliders touch and, for a sphere, where, in which direction and how deep.
 * The sphere test switches on the other collider's shape, and its helpers write the contact only
 * when they return true. The pair test compares world bounds first, reuses the sphere test when
 * either side is a sphere, and otherwise chooses a box test. Mesh candidates are gathered in mesh
 * space but measured in world space, so uneven scale does not distort distances.
 */
#include "platform/physics/contacts.h"

#include <cmath>

#include "platform/scene/scene.h"

namespace eng::physics {

namespace {

bool sphereSphere(Vec3 oc, float orad, Vec3 c, float r, Contact* out) {
  Vec3 d = c - oc;
  float dist = d.length(), reach = r + orad;
  // Spheres that just touch are no contact, which keeps depth above zero. Radii 1 and 0.5 with
  // centres 1.2 apart give depth 0.3.
  if (dist >= reach) return false;
  // Coincident centres give no direction, so up is used to keep the normal unit length.
  Vec3 n = dist > 1e-6f ? d / dist : Vec3{0, 1, 0};
  *out = {oc + n * orad, n, reach - dist};
  return true;
}

bool sphereBox(const Obb& box, Vec3 c, float r, Contact* out) {
  if (obbContains(box, c)) {
    // Centre inside: leave through the nearest face.
    Vec3 d = c - box.center;
    float h[3] = {box.half.x, box.half.y, box.half.z};
    int best = 0;
    float bestGap = 1e30f, bestSign = 1;
    for (int i = 0; i < 3; ++i) {
      float s = dot(d, box.axis[i]);
      // Distance from the centre to the nearer face on this axis. With half extent 1 and s = -0.8
      // the gap is 0.2 and the way out is the negative face; a sphere of radius 0.5 then gets
      // depth 0.7.
      float gap = h[i] - std::abs(s);
      if (gap < bestGap) {
        bestGap = gap;
        best = i;
        bestSign = s < 0 ? -1.0f : 1.0f;
      }
    }
    Vec3 n = box.axis[best] * bestSign;
    *out = {c + n * bestGap, n, r + bestGap};
    return true;
  }
  Vec3 q = closestPointOnObb(c, box);
  Vec3 d = c - q;
  float dist = d.length();
  if (dist >= r) return false;
  *out = {q, dist > 1e-6f ? d / dist : Vec3{0, 1, 0}, r - dist};
  return true;
}

bool sphereMesh(const MeshCollider& mc, Vec3 c, float r, Vec3 motion, Contact* out) {
  const MeshBvh& bvh = mc.tree();
  if (bvh.triangleCount() == 0) return false;
  Mat4 toWorld = mc.transform().localToWorld();
  // The box around the transformed corners may be larger than the sphere needs; the distance test
  // below drops the extra triangles.
  Aabb query = transformBounds(toWorld.inverse(), Aabb{c - Vec3{r, r, r}, c + Vec3{r, r, r}});
  // Starting at the radius makes a triangle count only when it is nearer than r, and each hit
  // tightens the limit.
  float bestDist = r;
  bool found = false;
  Vec3 bestPoint{}, bestFace{};
  bvh.forEachTriangleIn(query, [&](uint32_t, Vec3 la, Vec3 lb, Vec3 lc) {
    Vec3 a = toWorld.transformPoint(la), b = toWorld.transformPoint(lb), cc = toWorld.transformPoint(lc);
    Vec3 q = closestPointOnTriangle(c, a, b, cc);
    float dist = (c - q).length();
    if (dist < bestDist) {
      bestDist = dist;
      bestPoint = q;
      bestFace = cross(b - a, cc - a);
      found = true;
    }
  });
  if (!found) return false;
  Vec3 n;
  if (bestDist > 1e-6f) {
    n = (c - bestPoint) / bestDist;
  } else {
    // On the surface: push back against the way the sphere was going.
    n = bestFace.normalized();
    // With zero motion the triangle's winding decides the side.
    if (dot(n, motion) > 0) n = -n;
  }
  *out = {bestPoint, n, r - bestDist};
  return true;
}

bool boxMesh(const Obb& box, const MeshCollider& mc) {
  const MeshBvh& bvh = mc.tree();
  if (bvh.triangleCount() == 0) return false;
  Mat4 toWorld = mc.transform().localToWorld();
  Aabb query = transformBounds(toWorld.inverse(), box.bounds());
  bool hit = false;
  bvh.forEachTriangleIn(query, [&](uint32_t, Vec3 la, Vec3 lb, Vec3 lc) {
    // The callback cannot stop the walk, so the flag skips the costly test once one triangle has
    // overlapped.
    if (!hit)
      hit = triangleObbOverlap(toWorld.transformPoint(la), toWorld.transformPoint(lb),
                               toWorld.transformPoint(lc), box);
  });
  return hit;
}

}  // namespace

// The casts rely on shape() naming the concrete class. A new shape needs a case here, or it reads
// as no contact.
bool sphereContact(const Collider& other, Vec3 center, float radius, Vec3 motion, Contact* out) {
  switch (other.shape()) {
    case ColliderShape::Sphere: {
      auto& s = static_cast<const SphereCollider&>(other);
      return sphereSphere(s.worldCenter(), s.worldRadius(), center, radius, out);
    }
    case ColliderShape::Box:
      return sphereBox(static_cast<const BoxCollider&>(other).worldBox(), center, radius, out);
    case ColliderShape::Mesh:
      return sphereMesh(static_cast<const MeshCollider&>(other), center, radius, motion, out);
  }
  return false;
}

bool overlaps(const Collider& a, const Collider& b) {
  if (!a.worldBounds().overlaps(b.worldBounds())) return false;
  Contact c;
  if (a.shape() == ColliderShape::Sphere) {
    auto& s = static_cast<const SphereCollider&>(a);
    // Zero motion is enough, since it affects only the contact's normal and the contact is
    // dropped.
    return sphereContact(b, s.worldCenter(), s.worldRadius(), {}, &c);
  }
  if (b.shape() == ColliderShape::Sphere) {
    auto& s = static_cast<const SphereCollider&>(b);
    return sphereContact(a, s.worldCenter(), s.worldRadius(), {}, &c);
  }
  if (a.shape() == ColliderShape::Box && b.shape() == ColliderShape::Box)
    return obbOverlap(static_cast<const BoxCollider&>(a).worldBox(),
                      static_cast<const BoxCollider&>(b).worldBox());
  if (a.shape() == ColliderShape::Box && b.shape() == ColliderShape::Mesh)
    return boxMesh(static_cast<const BoxCollider&>(a).worldBox(), static_cast<const MeshCollider&>(b));
  if (a.shape() == ColliderShape::Mesh && b.shape() == ColliderShape::Box)
    return boxMesh(static_cast<const BoxCollider&>(b).worldBox(), static_cast<const MeshCollider&>(a));
  return false;
}

}  // namespace eng::physics
