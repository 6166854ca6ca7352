// The procedural shapes: closed, wound outward (so culling keeps the outside and recalculated
// normals agree with the built ones) and fully textured.
#include "platform/render/mesh_shapes.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vec3 inside;  // a point every face looks away from
};

TEST(MeshShapesTest, TrianglesWindOutwardAndNormalsAgree) {
  const ShapeCase cases[] = {
      {"sphere", shapes::sphere(0.5f, 24, 12), {}},
      {"coarse sphere", shapes::sphere(2.0f, 3, 2), {}},
      {"box", shapes::box({1, 2, 3}), {}},
      {"quad", shapes::quad(2, 1), {0, 0, 1}},  // faces -Z: the inside is behind it
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i], m.vertices.size());
      ASSERT_LT(m.indices[i + 1], m.vertices.size());
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], d = m.vertices[m.indices[i + 2]];
      Vec3 n = cross(b - a, d - a);
      ASSERT_GT(n.length(), 1e-7f) << "degenerate triangle " << i / 3;
      Vec3 centre = (a + b + d) / 3.0f;
      EXPECT_GT(dot(n, centre - c.inside), 0) << "triangle " << i / 3 << " faces inward";
    }
    Mesh recalculated = m;
    recalculated.recalculateNormals();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      if (recalculated.normals[i].sqrLength() == 0) continue;  // the spare seam point at a pole
      EXPECT_GT(dot(recalculated.normals[i], m.normals[i]), 0.0f) << "vertex " << i;
      EXPECT_GE(m.uv[i].x, 0.0f);
      EXPECT_LE(m.uv[i].x, 1.0f);
      EXPECT_GE(m.uv[i].y, 0.0f);
      EXPECT_LE(m.uv[i].y, 1.0f);
    }
  }
}

TEST(MeshShapesTest, SphereHasItsRadiusAndTheQuadItsSize) {
  auto s = shapes::sphere(1.5f, 16, 8);
  for (const Vec3& v : s->vertices) EXPECT_NEAR(v.length(), 1.5f, 1e-5f);
  Bounds b = s->bounds();
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
  Bounds q = shapes::quad(2, 1)->bounds();
  EXPECT_NEAR(q.extents.x, 1.0f, 1e-6f);
  EXPECT_NEAR(q.extents.y, 0.5f, 1e-6f);
  EXPECT_EQ(q.extents.z, 0.0f);
}

}  // namespace
