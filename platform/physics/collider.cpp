/*
 * Places sphere, box and mesh shapes in the world through their object's transform and answers
 * bounds and ray casts from that placement. World centres, radii and boxes are worked out anew on
 * each call, so a moved object needs no notice here. Sphere and box rays are tested in world
 * space, while a mesh ray is carried into mesh space, where the search tree lives, and its normal
 * is carried back. Hits share one filler that clears the mesh-only fields, which the mesh path
 * then sets after it.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace eng {

namespace physics {
// m[c] is column c, so these dot products multiply by the transpose. With scale (2,1,1) the normal
// (1,1,0) becomes (0.5,1,0) before normalising, still perpendicular to the edge (1,-1,0) that
// became (2,-1,0).
Vec3 transformNormal(const Mat4& w, Vec3 n) {
  return Vec3{w.m[0][0] * n.x + w.m[0][1] * n.y + w.m[0][2] * n.z,
              w.m[1][0] * n.x + w.m[1][1] * n.y + w.m[1][2] * n.z,
              w.m[2][0] * n.x + w.m[2][1] * n.y + w.m[2][2] * n.z}
      .normalized();
}

Aabb transformBounds(const Mat4& m, const Aabb& local) {
  Aabb out;
  // Corners of an empty box (lo 1e30, hi -1e30) would grow the result into a huge real box.
  if (local.empty()) return out;
  // The bits of i pick a corner: 5 is hi.x, lo.y, hi.z. Rotation can make any corner the
  // outermost, so all eight are needed.
  for (int i = 0; i < 8; ++i)
    out.grow(m.transformPoint(
        {i & 1 ? local.hi.x : local.lo.x, i & 2 ? local.hi.y : local.lo.y, i & 4 ? local.hi.z : local.lo.z}));
  return out;
}
}  // namespace physics

// ----- Collider -----

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled body does not end the walk; an enabled one further up can still own this collider.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

void Collider::onEnable() {
  physics::PhysicsScene::of(world()).add(*this);
}
void Collider::onDisable() {
  physics::PhysicsScene::of(world()).remove(*this);
}

namespace {
float columnLength(const Mat4& m, int c) {
  return Vec3{m.m[c][0], m.m[c][1], m.m[c][2]}.length();
}

void fillHit(const Collider& c, const Ray& ray, float t, Vec3 normal, RaycastHit* hit) {
  hit->point = ray.at(t);
  hit->normal = normal;
  hit->distance = t;
  hit->collider = Handle<Collider>(const_cast<Collider*>(&c));
  hit->object = c.objectRef();
  hit->triangleIndex = -1;
  hit->barycentric = {};
}
}  // namespace

// ----- SphereCollider -----

Vec3 SphereCollider::worldCenter() const {
  return transform().transformPoint(center);
}

float SphereCollider::worldRadius() const {
  Mat4 m = transform().localToWorld();
  // With radius 0.5 and axis scales 1, 3 and 2 this gives 1.5.
  return radius * std::max({columnLength(m, 0), columnLength(m, 1), columnLength(m, 2)});
}

physics::Aabb SphereCollider::worldBounds() const {
  Vec3 c = worldCenter();
  float r = worldRadius();
  return {c - Vec3{r, r, r}, c + Vec3{r, r, r}};
}

bool SphereCollider::raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
  float t;
  Vec3 n;
  if (!physics::raySphere(ray.origin, ray.direction, worldCenter(), worldRadius(), maxDistance, &t, &n))
    return false;
  fillHit(*this, ray, t, n, hit);
  return true;
}

// ----- BoxCollider -----

physics::Obb BoxCollider::worldBox() const {
  Mat4 m = transform().localToWorld();
  physics::Obb b;
  b.center = m.transformPoint(center);
  float h[3] = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
  float half[3];
  for (int i = 0; i < 3; ++i) {
    Vec3 col{m.m[i][0], m.m[i][1], m.m[i][2]};
    float len = col.length();
    // An axis scaled to nothing has no direction, so a unit axis stands in and the division by
    // zero is avoided.
    b.axis[i] = len > 1e-12f ? col / len : Vec3{i == 0 ? 1.0f : 0, i == 1 ? 1.0f : 0, i == 2 ? 1.0f : 0};
    // The scale moves from the axis into the half extent: size 2 under scale 3 gives 1 * 3 = 3.
    half[i] = h[i] * len;
  }
  b.half = {half[0], half[1], half[2]};
  return b;
}

physics::Aabb BoxCollider::worldBounds() const {
  return worldBox().bounds();
}

bool BoxCollider::raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
  float t;
  Vec3 n;
  if (!physics::rayObb(ray.origin, ray.direction, worldBox(), maxDistance, &t, &n)) return false;
  fillHit(*this, ray, t, n, hit);
  return true;
}

// ----- MeshCollider -----

const physics::MeshBvh& MeshCollider::tree() const {
  // Const queries can still write here, because the tree catches up with the mesh on demand.
  tree_.update(mesh);
  return tree_;
}

physics::Aabb MeshCollider::worldBounds() const {
  return physics::transformBounds(transform().localToWorld(), tree().bounds());
}

bool MeshCollider::raycast(const Ray& ray, float maxDistance, RaycastHit* hit) const {
  const physics::MeshBvh& bvh = tree();
  if (!mesh || bvh.triangleCount() == 0) return false;
  Mat4 toWorld = transform().localToWorld();
  Mat4 toLocal = toWorld.inverse();
  // Unnormalised local direction: the ray parameter stays the world distance.
  Vec3 o = toLocal.transformPoint(ray.origin), d = toLocal.transformVector(ray.direction);
  // Cheap rejection on the tree's root box before walking it.
  float tEnter;
  if (!physics::rayAabb(o, physics::safeInverse(d), bvh.bounds(), maxDistance, &tEnter)) return false;
  physics::MeshRayHit mh;
  if (!bvh.raycast(o, d, maxDistance, twoSided, &mh)) return false;
  const Vec3* v = mesh->vertices.data();
  const uint32_t* tri = &mesh->indices[size_t(mh.triangle) * 3];
  Vec3 n = physics::transformNormal(toLocal, cross(v[tri[1]] - v[tri[0]], v[tri[2]] - v[tri[0]]));
  // A back-face hit, or a mirroring transform, can leave the normal pointing along the ray.
  if (dot(n, ray.direction) > 0) n = -n;
  fillHit(*this, ray, mh.t, n, hit);
  hit->triangleIndex = int(mh.triangle);
  // Same vertex order as the index triple: u = 0.2, v = 0.3 gives weights 0.5, 0.2, 0.3.
  hit->barycentric = {1 - mh.u - mh.v, mh.u, mh.v};
  return true;
}

}  // namespace eng
