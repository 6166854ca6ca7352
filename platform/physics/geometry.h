#pragma once
// The geometric tests the colliders, the queries and the body step are built from. All in
// world units; rays carry a direction that need not be unit length, so a hit at parameter t
// is the point origin + direction * t (callers with a unit direction get distances).
#include "platform/math/vec.h"

namespace eng::physics {

struct Aabb {
  Vec3 lo{1e30f, 1e30f, 1e30f};
  Vec3 hi{-1e30f, -1e30f, -1e30f};

  bool empty() const { return lo.x > hi.x; }
  void grow(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  void grow(const Aabb& b) {
    grow(b.lo);
    grow(b.hi);
  }
  Vec3 center() const { return (lo + hi) * 0.5f; }
  Vec3 extent() const { return hi - lo; }
  float surfaceArea() const {
    if (empty()) return 0;
    Vec3 e = extent();
    return 2 * (e.x * e.y + e.y * e.z + e.z * e.x);
  }
  bool overlaps(const Aabb& b) const {
    return lo.x <= b.hi.x && hi.x >= b.lo.x && lo.y <= b.hi.y && hi.y >= b.lo.y && lo.z <= b.hi.z &&
           hi.z >= b.lo.z;
  }
};

// An oriented box: unit axes, half extents along them.
struct Obb {
  Vec3 center{};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{};
  Aabb bounds() const;
};

// 1 / direction with zero components mapped to a huge value of the right sign, so slab
// tests never multiply 0 by infinity.
Vec3 safeInverse(Vec3 direction);

// Entry parameter of the ray into the box when it meets it within [0, maxT].
bool rayAabb(Vec3 origin, Vec3 invDirection, const Aabb& box, float maxT, float* tEnter);

// Hits from outside only: a ray that starts inside a sphere or box does not hit it.
bool raySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float maxT, float* t, Vec3* normal);
bool rayObb(Vec3 origin, Vec3 direction, const Obb& box, float maxT, float* t, Vec3* normal);

// Moller-Trumbore. On a hit, the point is a*(1-u-v) + b*u + c*v. `twoSided` false skips
// triangles seen from their back (clockwise from the ray origin).
bool rayTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxT, bool twoSided, float* t,
                 float* u, float* v);

Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
Vec3 closestPointOnObb(Vec3 p, const Obb& box);
bool obbContains(const Obb& box, Vec3 p);

// Separating-axis tests.
bool obbOverlap(const Obb& a, const Obb& b);
bool triangleObbOverlap(Vec3 a, Vec3 b, Vec3 c, const Obb& box);

}  // namespace eng::physics
