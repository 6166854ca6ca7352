/*
 * Describes 2D shapes and answers geometric questions about them in world space. worldPoints
 * applies offset and transform, and worldBounds and overlapPoint build on its result, so they
 * depend on the point order it uses for each shape. Enabling and disabling keeps the collider's id
 * in the world's Registry.
 */
#include "platform/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/body2d.h"
#include "platform/physics2d/physics2d_system.h"
#include "platform/scene/scene.h"

namespace eng {

Collider2D Collider2D::box(Vec2 size, Vec2 offset) {
  Collider2D c;
  c.shape = ColliderShape2D::Box;
  c.size = size;
  c.offset = offset;
  return c;
}

Collider2D Collider2D::circle(float radius, Vec2 offset) {
  Collider2D c;
  c.shape = ColliderShape2D::Circle;
  c.radius = radius;
  c.offset = offset;
  return c;
}

Collider2D Collider2D::polygon(std::vector<Vec2> points) {
  Collider2D c;
  c.shape = ColliderShape2D::Polygon;
  c.points = std::move(points);
  return c;
}

Collider2D Collider2D::edge(std::vector<Vec2> points) {
  Collider2D c;
  c.shape = ColliderShape2D::Edge;
  c.points = std::move(points);
  return c;
}

// Walks from the collider's own object up to the root and stops at the first enabled body, so a
// disabled one is passed over in favour of one higher up.
Body2D* Collider2D::attachedBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (Body2D* b : o->getComponents<Body2D>())
      if (b->enabled()) return b;
  return nullptr;
}

std::vector<Vec2> Collider2D::worldPoints() const {
  Mat4 m = transform().localToWorld();
  auto toWorld = [&](Vec2 p) {
    Vec3 w = m.transformPoint({p.x + offset.x, p.y + offset.y, 0});
    return Vec2{w.x, w.y};
  };
  std::vector<Vec2> out;
  switch (shape) {
    case ColliderShape2D::Box: {
      float hx = size.x * 0.5f, hy = size.y * 0.5f;
      for (Vec2 p : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) out.push_back(toWorld(p));
      break;
    }
    case ColliderShape2D::Circle: {
      Vec3 s = transform().lossyScale();
      // Absolute values keep a mirrored object's radius positive: radius 0.5 with scale (-2, 1)
      // gives 1.
      float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
      Vec2 c = toWorld({0, 0});
      out.push_back(c);
      // The rim point lies along world +x whatever the rotation, so callers get the radius back as
      // the difference of the two x values.
      out.push_back({c.x + r, c.y});
      break;
    }
    case ColliderShape2D::Polygon:
    case ColliderShape2D::Edge:
      for (Vec2 p : points) out.push_back(toWorld(p));
      break;
  }
  return out;
}

Rect Collider2D::worldBounds() const {
  std::vector<Vec2> pts = worldPoints();
  // A polygon or edge without points has an empty rectangle at the origin; the code below reads
  // pts[0].
  if (pts.empty()) return {};
  if (shape == ColliderShape2D::Circle) {
    float r = pts[1].x - pts[0].x;
    return {pts[0].x - r, pts[0].y - r, 2 * r, 2 * r};
  }
  float lx = pts[0].x, ly = pts[0].y, hx = lx, hy = ly;
  for (Vec2 p : pts)
    lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
  return {lx, ly, hx - lx, hy - ly};
}

bool Collider2D::overlapPoint(Vec2 q) const {
  std::vector<Vec2> pts = worldPoints();
  switch (shape) {
    case ColliderShape2D::Circle: {
      float r = pts[1].x - pts[0].x;
      float dx = q.x - pts[0].x, dy = q.y - pts[0].y;
      return dx * dx + dy * dy <= r * r;
    }
    case ColliderShape2D::Box:
    case ColliderShape2D::Polygon: {
      if (pts.size() < 3) return false;
      // Inside a convex outline of either winding: every edge sees the point on one side.
      int sign = 0;
      for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // The cross product's sign tells the side of edge a-b that q is on. For the unit square
        // and q = (2, 0.5), the bottom edge gives 0.5 and the right edge -1, so the signs differ
        // and q is outside.
        float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        int s = c > 1e-7f ? 1 : (c < -1e-7f ? -1 : 0);
        // A point on the edge's line takes no side, so points on the border count as inside.
        if (s == 0) continue;
        if (sign == 0)
          sign = s;
        else if (s != sign)
          return false;
      }
      return true;
    }
    case ColliderShape2D::Edge:
      return false;
  }
  return false;
}

void Collider2D::onEnable() {
  auto& r = physics2d::Registry::of(world());
  r.add(r.colliders, id());
}

void Collider2D::onDisable() {
  std::erase(physics2d::Registry::of(world()).colliders, id());
}

}  // namespace eng
