/*
 * Stateless tests between rays, points, spheres, boxes and triangles. Box rays are clipped against
 * pairs of parallel faces, sphere rays solve a quadratic, and triangle rays solve for two vertex
 * weights and a distance; these ray tests write their outputs only on a hit. The overlap tests
 * search for an axis on which the two shapes' projections part, and report an overlap when none of
 * the tried axes separates them, so shapes that just touch count as meeting. Oriented boxes must
 * arrive with unit, mutually perpendicular axes, because projections onto them are used directly
 * as distances.
 */
#include "platform/physics/geometry.h"

#include <cmath>

namespace eng::physics {

namespace {
float comp(Vec3 v, int i) {
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
}  // namespace

Aabb Obb::bounds() const {
  Vec3 e{};
  for (int i = 0; i < 3; ++i) {
    float h = comp(half, i);
    // Each box axis adds its absolute components times its half extent. A box with half extents 1,
    // turned 45 degrees about z, reaches 0.707 + 0.707 = 1.414 along x.
    e += Vec3{std::abs(axis[i].x), std::abs(axis[i].y), std::abs(axis[i].z)} * h;
  }
  return {center - e, center + e};
}

Vec3 safeInverse(Vec3 d) {
  auto inv = [](float x) {
    if (std::abs(x) > 1e-30f) return 1.0f / x;
    // signbit tells -0 from +0, which a comparison with zero would not.
    return std::signbit(x) ? -1e30f : 1e30f;
  };
  return {inv(d.x), inv(d.y), inv(d.z)};
}

bool rayAabb(Vec3 o, Vec3 inv, const Aabb& box, float maxT, float* tEnter) {
  float t1 = (box.lo.x - o.x) * inv.x, t2 = (box.hi.x - o.x) * inv.x;
  // A negative direction meets the hi face first, so min and max sort the two crossings into near
  // and far.
  float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
  t1 = (box.lo.y - o.y) * inv.y;
  t2 = (box.hi.y - o.y) * inv.y;
  tmin = std::max(tmin, std::min(t1, t2));
  tmax = std::min(tmax, std::max(t1, t2));
  t1 = (box.lo.z - o.z) * inv.z;
  t2 = (box.hi.z - o.z) * inv.z;
  tmin = std::max(tmin, std::min(t1, t2));
  tmax = std::min(tmax, std::max(t1, t2));
  // A ray that starts inside the box enters at 0, unlike in rayObb. The tree walk depends on this,
  // as rays often begin inside a node's box.
  tmin = std::max(tmin, 0.0f);
  tmax = std::min(tmax, maxT);
  if (tmin > tmax) return false;
  if (tEnter) *tEnter = tmin;
  return true;
}

bool raySphere(Vec3 o, Vec3 d, Vec3 center, float radius, float maxT, float* t, Vec3* normal) {
  Vec3 m = o - center;
  float c = dot(m, m) - radius * radius;
  if (c <= 0) return false;  // starts inside
  float b = dot(m, d);
  if (b >= 0) return false;  // outside and pointing away
  float a = dot(d, d);
  // With b = m.d the quadratic is a*t^2 + 2*b*t + c = 0, so the usual factors 2 and 4 cancel. From
  // (-5,0,0) along +x at a unit sphere on the origin: b = -5, c = 24, disc = 1, t = 4.
  float disc = b * b - a * c;
  if (disc < 0 || a <= 0) return false;
  // Here c > 0 and b < 0, so both roots lie ahead and the smaller one is the entry.
  float hitT = (-b - std::sqrt(disc)) / a;
  if (hitT < 0 || hitT > maxT) return false;
  *t = hitT;
  *normal = (o + d * hitT - center).normalized();
  return true;
}

bool rayObb(Vec3 o, Vec3 d, const Obb& box, float maxT, float* t, Vec3* normal) {
  Vec3 p = o - box.center;
  float tEnter = -1e30f, tExit = 1e30f;
  int enterAxis = -1;
  float enterSign = 1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float start = dot(p, box.axis[i]), dir = dot(d, box.axis[i]), h = comp(box.half, i);
    if (std::abs(start) > h) inside = false;
    if (std::abs(dir) < 1e-20f) {
      // A ray parallel to this pair of faces never crosses them: it misses when it starts outside
      // them, and otherwise they set no limit.
      if (std::abs(start) > h) return false;
      continue;
    }
    // With h = 1, start = -4 and dir = 1 the crossings are 3 and 5, and sign stays -1, so the
    // normal faces back toward the origin.
    float t1 = (-h - start) / dir, t2 = (h - start) / dir;
    float sign = -1;  // entering through the -axis face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The ray is in the box only once it has passed the last of its entry faces, so the latest
    // entry gives both the hit and the normal.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (inside || enterAxis < 0 || tEnter < 0 || tEnter > maxT) return false;
  *t = tEnter;
  *normal = box.axis[enterAxis] * enterSign;
  return true;
}

bool rayTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float maxT, bool twoSided, float* t, float* u,
                 float* v) {
  Vec3 e1 = b - a, e2 = c - a;
  Vec3 pvec = cross(d, e2);
  float det = dot(e1, pvec);
  // det > 0: the triangle is counter-clockwise as seen from the ray origin (its front).
  if (twoSided ? std::abs(det) < 1e-30f : det < 1e-30f) return false;
  // The determinant test above keeps this division away from zero, which a ray parallel to the
  // triangle's plane or a triangle without area would cause.
  float inv = 1.0f / det;
  Vec3 s = o - a;
  float uu = dot(s, pvec) * inv;
  if (uu < 0 || uu > 1) return false;
  Vec3 q = cross(s, e1);
  float vv = dot(d, q) * inv;
  // With uu already at least 0, these two checks also keep the third weight, 1 - uu - vv, within
  // 0..1.
  if (vv < 0 || uu + vv > 1) return false;
  float tt = dot(e2, q) * inv;
  if (tt < 0 || tt > maxT) return false;
  *t = tt;
  *u = uu;
  *v = vv;
  return true;
}

Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  // Voronoi regions of the triangle: vertices, then edges, then the face.
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  // The d values project p, seen from each vertex in turn, onto the two edges that leave a.
  float d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are the unscaled weights of c, b and a; one at or below zero puts p on or beyond
  // the opposite edge. For a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,3): d1 = 4, d3 =
  // -12, vc = -128, so the result is a + ab * 4/16 = (1,0,0).
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float sum = va + vb + vc;
  if (std::abs(sum) < 1e-30f) return a;  // degenerate triangle
  float denom = 1.0f / sum;
  return a + ab * (vb * denom) + ac * (vc * denom);
}

Vec3 closestPointOnObb(Vec3 p, const Obb& box) {
  Vec3 d = p - box.center;
  Vec3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    float h = comp(box.half, i);
    // A point inside the box comes back as itself, up to rounding, so its distance says nothing of
    // depth; sphereBox handles that case before calling this.
    q += box.axis[i] * std::clamp(dot(d, box.axis[i]), -h, h);
  }
  return q;
}

bool obbContains(const Obb& box, Vec3 p) {
  Vec3 d = p - box.center;
  for (int i = 0; i < 3; ++i)
    if (std::abs(dot(d, box.axis[i])) > comp(box.half, i)) return false;
  return true;
}

bool obbOverlap(const Obb& a, const Obb& b) {
  // 15 axes: three of each box and the nine edge cross products. R expresses b in a's frame.
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;  // parallel edges give a zero cross product
    }
  Vec3 d = b.center - a.center;
  float t[3] = {dot(d, a.axis[0]), dot(d, a.axis[1]), dot(d, a.axis[2])};
  float ha[3] = {a.half.x, a.half.y, a.half.z}, hb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    float ra = ha[i], rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
    // Two aligned boxes with half extents 1 and centres 2.5 apart on this axis part here, as 2.5
    // exceeds 2 plus the small padding.
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j], rb = hb[j];
    // Column j of R is b's axis j in a's frame, so this sum is the centre offset along that axis.
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so only the
      // other two extents of each box add reach. It is not normalised, but both sides of the
      // comparison scale alike.
      float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
      float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
      float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

bool triangleObbOverlap(Vec3 a, Vec3 b, Vec3 c, const Obb& box) {
  // Into the box frame, where the box is [-half, half].
  auto local = [&](Vec3 p) {
    Vec3 d = p - box.center;
    return Vec3{dot(d, box.axis[0]), dot(d, box.axis[1]), dot(d, box.axis[2])};
  };
  Vec3 v[3] = {local(a), local(b), local(c)};
  float h[3] = {box.half.x, box.half.y, box.half.z};
  auto separated = [&](Vec3 axis) {
    float p0 = dot(v[0], axis), p1 = dot(v[1], axis), p2 = dot(v[2], axis);
    // The box is centred on zero in this frame, so its projection is [-r, r].
    float r = h[0] * std::abs(axis.x) + h[1] * std::abs(axis.y) + h[2] * std::abs(axis.z);
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  // Box faces.
  for (int i = 0; i < 3; ++i) {
    float lo = std::min({comp(v[0], i), comp(v[1], i), comp(v[2], i)});
    float hi = std::max({comp(v[0], i), comp(v[1], i), comp(v[2], i)});
    if (lo > h[i] || hi < -h[i]) return false;
  }
  Vec3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  // A triangle without area gives a zero axis, which separates nothing, and the remaining axes
  // decide.
  if (separated(cross(e[0], e[1]))) return false;  // the triangle's plane
  const Vec3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const Vec3& edge : e)
    for (const Vec3& u : units) {
      Vec3 axis = cross(edge, u);
      // An edge parallel to a box axis gives a cross product near zero, which has no usable
      // direction.
      if (axis.sqrLength() > 1e-20f && separated(axis)) return false;
    }
  return true;
}

}  // namespace eng::physics
