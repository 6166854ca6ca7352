#pragma once
// Colliders: the shapes that ray casts, overlap queries, triggers and bodies see.
//
// A collider lives in its object's transform (position, rotation, scale of the whole chain).
// Only colliders that are enabled on an object active in the hierarchy take part; they join
// their world's physics scene on enable and leave it on disable or destroy, so a query never
// walks the object tree. An object queued for destroy stops being hit at once.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor (its
// "attached" body); without one it is static (it may still be moved by its transform, like
// the turning rings of a tower).
//
// Shapes: SphereCollider (radius scaled by the largest axis scale, so it stays a sphere),
// BoxCollider (an oriented box), MeshCollider (the triangles of a mesh, seen as a surface:
// both faces by default; a body inside a closed mesh that touches no triangle is not in it).
#include <memory>

#include "platform/physics/geometry.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/render/camera.h"
#include "platform/render/media.h"
#include "platform/scene/game_object.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};       // unit, facing the ray's origin
  float distance = 0;  // from the ray's origin along its direction
  Handle<Collider> collider;
  Ref object;              // the collider's scene object
  int triangleIndex = -1;  // mesh hits: index into Mesh::indices / 3
  Vec3 barycentric{};      // mesh hits: weights of the triangle's three vertices
};

enum class ColliderShape { Sphere, Box, Mesh };

class Collider : public Component {
 public:
  bool isTrigger = false;
  // Surface response for bodies that hit this collider; a contact uses the average of the
  // two colliders' values.
  float bounciness = 0;  // 0: no bounce .. 1: keeps its speed
  float friction = 0.4f;

  virtual ColliderShape shape() const = 0;
  virtual physics::Aabb worldBounds() const = 0;
  // Nearest hit of `ray` (unit direction, world space) within maxDistance, ignoring layers.
  virtual bool raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const = 0;

  // The enabled body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  Vec3 center{};  // local
  float radius = 0.5f;

  ColliderShape shape() const override { return ColliderShape::Sphere; }
  physics::Aabb worldBounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const override;
  Vec3 worldCenter() const;
  float worldRadius() const;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  Vec3 center{};            // local
  Vec3 size = Vec3::one();  // local, full edge lengths

  ColliderShape shape() const override { return ColliderShape::Box; }
  physics::Aabb worldBounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const override;
  physics::Obb worldBox() const;
};

// The triangles of a mesh, usually the same mesh instance the renderer draws and a deformer
// moves. The search tree follows the mesh by itself: before each query it compares
// Mesh::version (and the array sizes) with what it last saw and refits or rebuilds only then: a
// refit while Mesh::topologyVersion stands (markVerticesDirty), a rebuild when it moved.
// refresh() is for code that moved vertices without marking the mesh: the next query refits.
class MeshCollider : public Cloneable<MeshCollider, Collider> {
 public:
  std::shared_ptr<Mesh> mesh;
  bool twoSided = true;  // false: rays hit only front faces (counter-clockwise seen from the ray)

  ColliderShape shape() const override { return ColliderShape::Mesh; }
  physics::Aabb worldBounds() const override;
  bool raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const override;

  void refresh() { tree_.invalidate(); }
  // The up-to-date tree in mesh space (empty when there is no mesh).
  const physics::MeshBvh& tree() const;

 private:
  mutable physics::MeshBvh tree_;
};

namespace physics {
// Normals go through the inverse transpose: n' = (worldToLocal)^T n, then normalised.
Vec3 transformNormal(const Mat4& worldToLocal, Vec3 n);
Aabb transformBounds(const Mat4& m, const Aabb& local);
}  // namespace physics

}  // namespace eng
