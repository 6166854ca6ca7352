#pragma once
// A 2D collider: one component class for the four shape kinds, so scene trees and tools see
// one name ("Collider2D") whatever the shape.
//
//   auto& c = o.addComponent<Collider2D>(Collider2D::box({2, 1}));
//   c.isTrigger = true;
//
// Shapes are in the object's local space (its transform's position, rotation about the view
// axis and x/y scale apply), moved by `offset`:
//   Box      `size` (full edge lengths) centred on `offset`
//   Circle   `radius` (times the larger of the x/y scales) around `offset`
//   Polygon  `points`: a convex outline, any winding (more than 8 points are split in a fan)
//   Edge     `points`: an open line through the points (two or more); edges have no inside
//
// Surface response: a contact uses friction sqrt(fa * fb) and the larger bounciness.
// A collider takes part while it is enabled on an object active in the hierarchy; its body
// is the nearest enabled Body2D on its object or above it (none: static).
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace eng {

class Body2D;

enum class ColliderShape2D { Box, Circle, Polygon, Edge };

class Collider2D : public Cloneable<Collider2D> {
 public:
  ColliderShape2D shape = ColliderShape2D::Box;
  Vec2 size{1, 1};           // Box
  float radius = 0.5f;       // Circle
  std::vector<Vec2> points;  // Polygon, Edge
  Vec2 offset{};
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;  // 0: no bounce .. 1: keeps its speed

  // Settings for addComponent<Collider2D>(...).
  static Collider2D box(Vec2 size, Vec2 offset = {});
  static Collider2D circle(float radius, Vec2 offset = {});
  static Collider2D polygon(std::vector<Vec2> points);
  static Collider2D edge(std::vector<Vec2> points);

  // The enabled body this collider moves with, or null for a static collider.
  Body2D* attachedBody() const;

  // The outline in world space: the box's or polygon's corners, the edge's points, or for a
  // circle its centre followed by a point on its rim.
  std::vector<Vec2> worldPoints() const;
  // World-space bounds (lower-left corner, size).
  Rect worldBounds() const;
  bool overlapPoint(Vec2 worldPoint) const;  // false for edges

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
