// The procedural shapes: closed, wound outward (so culling keeps the outside and recalculated
// normals agree with the built ones) and fully textured.
#include "platform/render/mesh_shapes.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

// Walks the triangles of generated meshes and checks that each one faces away from a point inside
// the shape, then that the stored normals agree with recalculated ones. ShapeCase pairs a mesh
// with such a point, which must lie behind all its faces for the test to mean anything. The
// remaining tests check sizes, and how combined() shifts indices and fills in colours when one
// shape is appended to another.
struct ShapeCase {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vec3 inside;  // a point every face looks away from
};

// A box with a squashed sphere on it, as the game builds its 3D decoration pieces; the point
// (0, 0, 0) is inside both.
std::shared_ptr<Mesh> combined() {
  auto m = shapes::box({1, 1, 1});
  // Scaled by 0.6 and raised by 0.2, the sphere spans y from -0.1 to 0.5.
  shapes::append(*m, *shapes::sphere(0.5f, 12, 6), {0, 0.2f, 0}, {1.2f, 0.6f, 1.2f},
                 Color::rgb255(200, 30, 40));
  return m;
}

TEST(MeshShapesTest, TrianglesWindOutwardAndNormalsAgree) {
  const ShapeCase cases[] = {
      {"sphere", shapes::sphere(0.5f, 24, 12), {}},
      {"coarse sphere", shapes::sphere(2.0f, 3, 2), {}},
      {"box", shapes::box({1, 2, 3}), {}},
      {"quad", shapes::quad(2, 1), {0, 0, 1}},  // faces -Z: the inside is behind it
      {"star", shapes::starPrism(5, 0.5f, 0.2f, 0.15f), {}},
      {"six-point star", shapes::starPrism(6, 1.0f, 0.6f, 0.4f), {}},
      {"box and sphere combined", combined(), {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      // Checked before use: the indices go straight into the vertex array below.
      ASSERT_LT(m.indices[i], m.vertices.size());
      ASSERT_LT(m.indices[i + 1], m.vertices.size());
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], d = m.vertices[m.indices[i + 2]];
      // The order of the corners sets the direction of this product, so it shows the winding. Its
      // length is twice the area, and near zero it has no usable direction.
      Vec3 n = cross(b - a, d - a);
      ASSERT_GT(n.length(), 1e-7f) << "degenerate triangle " << i / 3;
      Vec3 centre = (a + b + d) / 3.0f;
      EXPECT_GT(dot(n, centre - c.inside), 0) << "triangle " << i / 3 << " faces inward";
    }
    // Works on a copy, so the built normals remain for the comparison.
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
  // Extents are half of the 2 x 1 size, and a flat quad has no depth.
  EXPECT_NEAR(q.extents.x, 1.0f, 1e-6f);
  EXPECT_NEAR(q.extents.y, 0.5f, 1e-6f);
  EXPECT_EQ(q.extents.z, 0.0f);
}

TEST(MeshShapesTest, APartKeepsItsTrianglesAndTakesItsColour) {
  auto m = combined();
  // The size of a box does not change its counts, so the default box tells where the first part
  // ends in the combined mesh.
  const size_t boxVertices = shapes::box()->vertices.size(), boxIndices = shapes::box()->indices.size();
  ASSERT_EQ(m->colors.size(), m->vertices.size());
  EXPECT_EQ(m->colors.front(), Color::white()) << "the first shape had no colours: white";
  EXPECT_EQ(m->colors.back(), Color::rgb255(200, 30, 40));
  // Appended indices must be moved up by the vertex count of the first part, or they would draw
  // triangles of the box.
  for (size_t i = boxIndices; i < m->indices.size(); ++i) EXPECT_GE(m->indices[i], boxVertices);
  Bounds b = m->bounds();
  EXPECT_NEAR(b.max().y, 0.5f, 1e-5f) << "the sphere's top: 0.2 + 0.5 x 0.6";
  Bounds star = shapes::starPrism(5, 0.5f, 0.25f, 0.2f)->bounds();
  EXPECT_NEAR(star.max().y, 0.5f, 1e-6f) << "the first tip on +Y";
  // The depth of 0.2 is split evenly around z = 0.
  EXPECT_NEAR(star.extents.z, 0.1f, 1e-6f);
}

}  // namespace
