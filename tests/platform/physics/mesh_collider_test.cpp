// Mesh colliders against a mesh that a deformer moves every frame: the search tree must give
// exactly the hits a plain loop over all triangles gives, follow moved vertices, and survive
// meshes edited behind its back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"
#include "tests/platform/physics/test_meshes.h"

namespace {

using namespace eng;
using physics::kInfinity;

// The nearest hit by testing every triangle: the reference the tree must agree with.
std::optional<physics::MeshRayHit> bruteForce(const Mesh& m, Vec3 o, Vec3 d) {
  std::optional<physics::MeshRayHit> best;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    float t, u, v;
    if (physics::rayTriangle(o, d, m.vertices[m.indices[i]], m.vertices[m.indices[i + 1]],
                             m.vertices[m.indices[i + 2]], best ? best->t : kInfinity, true, &t, &u, &v))
      best = physics::MeshRayHit{t, uint32_t(i / 3), u, v};
  }
  return best;
}

// Pushes vertices near `at` inward, as a finger squish does.
void dent(Mesh& m, Vec3 at, float depth) {
  for (Vec3& v : m.vertices) {
    float w = std::max(0.0f, 1 - distance(v, at) / 0.6f);
    v = v - v.normalized() * (depth * w);
  }
  m.markVerticesDirty();
}

class MeshColliderTest : public ::testing::Test {
 protected:
  World world;
  std::shared_ptr<Mesh> mesh = physics_test::uvSphere(1, 40, 80);
  GameObject& slime = world.createObject("slime");
  MeshCollider& collider = slime.addComponent<MeshCollider>();
  void SetUp() override { collider.mesh = mesh; }
};

TEST_F(MeshColliderTest, TreeAgreesWithEveryTriangleTestedWhileTheMeshDeforms) {
  Random rng;
  rng.setSeed(7);
  int hits = 0;
  for (int round = 0; round < 6; ++round) {
    if (round > 0)
      dent(*mesh, Vec3{rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)}.normalized(),
           0.3f);
    const physics::MeshBvh& tree = collider.tree();
    for (int i = 0; i < 150; ++i) {
      Vec3 o = Vec3{rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)}.normalized() * 3;
      Vec3 target{rng.range(-0.9f, 0.9f), rng.range(-0.9f, 0.9f), rng.range(-0.9f, 0.9f)};
      Vec3 d = (target - o).normalized();
      auto want = bruteForce(*mesh, o, d);
      physics::MeshRayHit got;
      bool hit = tree.raycast(o, d, kInfinity, true, &got);
      ASSERT_EQ(hit, want.has_value()) << "round " << round << " ray " << i;
      if (!hit) continue;
      ++hits;
      // Same distance; on a shared edge either neighbour may be named.
      EXPECT_FLOAT_EQ(got.t, want->t);
    }
  }
  EXPECT_GT(hits, 600) << "most rays aim inside the slime";
  EXPECT_EQ(collider.tree().rebuilds(), 1u) << "vertex moves are refits, not rebuilds";
  EXPECT_EQ(collider.tree().refits(), 5u);
}

// The refit reads each vertex with one 16-byte load, except the mesh's last vertex (nothing of
// ours lies after it): a vertex pulled out along each axis in turn, the first, a middle and the
// last one, must set the tree's bounds exactly, and a ray at its tip must hit as a plain loop does.
TEST_F(MeshColliderTest, RefittedBoundsFollowTheFirstMiddleAndLastVertex) {
  // The sphere's last vertex is a pole copy in no triangle: give the mesh a last vertex in use.
  const uint32_t k = 20 * 81;  // on the equator
  mesh->vertices.push_back(mesh->vertices[k] * 1.05f + Vec3{0, 0.01f, 0});
  mesh->indices.insert(mesh->indices.end(), {uint32_t(mesh->vertices.size() - 1), k, k + 81});
  collider.tree();
  const size_t n = mesh->vertices.size();
  for (size_t which : {size_t(0), n / 2, n - 1}) {
    for (int axis = 0; axis < 3; ++axis) {
      Vec3 out{};
      (axis == 0 ? out.x : axis == 1 ? out.y : out.z) = -1.7f;
      const Vec3 was = mesh->vertices[which];
      mesh->vertices[which] = out;
      mesh->markVerticesDirty();
      physics::Aabb want;
      for (uint32_t i : mesh->indices) want.grow(mesh->vertices[i]);
      physics::Aabb got = collider.tree().bounds();
      EXPECT_EQ(got.lo, want.lo) << "vertex " << which << " axis " << axis;
      EXPECT_EQ(got.hi, want.hi) << "vertex " << which << " axis " << axis;
      // Off the axes, so the ray meets no box face edge-on.
      Vec3 o = out * 3 + Vec3{0.011f, 0.007f, 0.013f}, d = (out * 0.95f - o).normalized();
      physics::MeshRayHit hit;
      auto ref = bruteForce(*mesh, o, d);
      ASSERT_EQ(collider.tree().raycast(o, d, kInfinity, true, &hit), ref.has_value());
      if (ref) {
        EXPECT_FLOAT_EQ(hit.t, ref->t);
      }
      mesh->vertices[which] = was;
      mesh->markVerticesDirty();
    }
  }
  EXPECT_GT(collider.tree().refits(), 0u);
}

TEST_F(MeshColliderTest, HitFollowsAMovedVertexAfterMarkDirtyOrRefresh) {
  // Aim at vertex k on the equator (ring 20 of 40) straight from outside.
  uint32_t k = 20 * 81 + 10;
  Vec3 rest = mesh->vertices[k];
  Vec3 dir = -rest.normalized();
  Ray ray{rest * 3, dir};
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(world, ray, &hit));
  EXPECT_NEAR(hit.distance, 2, 1e-3f);

  // Pull it out by 0.5: the ray now meets the spike earlier.
  mesh->vertices[k] = rest * 1.5f;
  mesh->markVerticesDirty();
  ASSERT_TRUE(physics::raycast(world, ray, &hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(distance(hit.point, rest * 1.5f), 0, 1e-3f);

  // Pushed further without markDirty: refresh() tells the collider to look again.
  mesh->vertices[k] = rest * 2.0f;
  collider.refresh();
  ASSERT_TRUE(physics::raycast(world, ray, &hit));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  EXPECT_EQ(collider.tree().rebuilds(), 1u);

  // The hit names the triangle and where in it the point lies.
  const uint32_t* tri = &mesh->indices[size_t(hit.triangleIndex) * 3];
  Vec3 rebuilt = mesh->vertices[tri[0]] * hit.barycentric.x + mesh->vertices[tri[1]] * hit.barycentric.y +
                 mesh->vertices[tri[2]] * hit.barycentric.z;
  EXPECT_NEAR(distance(rebuilt, hit.point), 0, 1e-4f);
  EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1, 1e-5f);
}

TEST_F(MeshColliderTest, ObjectTransformIsFollowedWithoutTouchingTheTree) {
  slime.transform().localPosition = {5, 0, 0};
  RaycastHit hit;
  EXPECT_FALSE(physics::raycast(world, {{0, 0, -5}, {0, 0, 1}}, &hit));
  ASSERT_TRUE(physics::raycast(world, {{5, 0, -5}, {0, 0, 1}}, &hit));
  EXPECT_NEAR(hit.point.z, -1, 2e-3f);
  EXPECT_EQ(collider.tree().rebuilds(), 1u);
  EXPECT_EQ(collider.tree().refits(), 0u);
}

TEST_F(MeshColliderTest, TopologyChangesRebuildAndBrokenMeshesAreSafe) {
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(world, {{0, 0, -5}, {0, 0, 1}}, &hit));
  // Same index count, different triangles: a rebuild, not a refit.
  std::reverse(mesh->indices.begin(), mesh->indices.end());
  mesh->markDirty();
  ASSERT_TRUE(physics::raycast(world, {{0, 0, -5}, {0, 0, 1}}, &hit));
  EXPECT_EQ(collider.tree().rebuilds(), 2u);

  // A shape drifting far from the one the tree was built for earns a rebuild.
  for (size_t i = 0; i < mesh->vertices.size(); ++i)
    if (i % 2) mesh->vertices[i] = -mesh->vertices[i] * 2.0f;
  mesh->markVerticesDirty();
  physics::raycast(world, {{0, 0, -5}, {0, 0, 1}}, &hit);
  EXPECT_EQ(collider.tree().rebuilds(), 3u);

  // Vertices dropped without markDirty: the size check catches it, nothing reads past the end.
  mesh->vertices.resize(mesh->vertices.size() / 2);
  physics::raycast(world, {{0, 0, -5}, {0, 0, 1}}, &hit);
  EXPECT_EQ(collider.tree().rebuilds(), 4u);

  // Triangles that name missing vertices are skipped; the rest still hit.
  auto flat = physics_test::grid(2, 2);
  flat->indices.insert(flat->indices.end(), {0, 1, 999});
  collider.mesh = flat;
  ASSERT_TRUE(physics::raycast(world, {{0.2f, 5, 0.2f}, {0, -1, 0}}, &hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-5f);
  EXPECT_EQ(collider.tree().triangleCount(), 8u);

  // No mesh, an empty mesh: no hit.
  collider.mesh = std::make_shared<Mesh>();
  EXPECT_FALSE(physics::raycast(world, {{0.2f, 5, 0.2f}, {0, -1, 0}}, &hit));
  collider.mesh.reset();
  EXPECT_FALSE(physics::raycast(world, {{0.2f, 5, 0.2f}, {0, -1, 0}}, &hit));
}

TEST_F(MeshColliderTest, OneSidedMeshIgnoresBackFaces) {
  collider.mesh = physics_test::grid(2, 2);
  collider.twoSided = false;
  RaycastHit hit;
  EXPECT_TRUE(physics::raycast(world, {{0.1f, 5, 0.1f}, {0, -1, 0}}, &hit));
  EXPECT_FALSE(physics::raycast(world, {{0.1f, -5, 0.1f}, {0, 1, 0}}, &hit));
  collider.twoSided = true;
  ASSERT_TRUE(physics::raycast(world, {{0.1f, -5, 0.1f}, {0, 1, 0}}, &hit));
  EXPECT_NEAR(hit.normal.y, -1, 1e-5f) << "seen from below, the normal faces down";
}

}  // namespace
