#include "platform/render/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::shapes {

namespace {

// One flat face: `u` is the picture's right and `v` its up as seen from outside, so
// cross(u, v) points into the face (the viewer's forward) and the triangles below wind outward.
void addFace(Mesh& m, Vec3 center, Vec3 normal, Vec3 u, Vec3 v) {
  auto base = uint32_t(m.vertices.size());
  const Vec3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uv.push_back(uvs[i]);
  }
  for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

}  // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i <= rings; ++i) {
    float v = float(i) / float(rings);
    float y = -std::cos(pi * v), ringRadius = std::sin(pi * v);
    for (int j = 0; j <= segments; ++j) {
      float u = float(j) / float(segments);
      float phi = 2 * pi * (j == segments ? 0.0f : u);  // the seam column sits exactly on the first
      Vec3 n{ringRadius * std::cos(phi), y, ringRadius * std::sin(phi)};
      if (i == 0 || i == rings) {
        n = {0, y, 0};
        if (j < segments) u = (float(j) + 0.5f) / float(segments);  // a pole point serves one segment
      }
      m->vertices.push_back(n * radius);
      m->normals.push_back(n.normalized());
      m->uv.push_back({u, v});
    }
  }
  const auto row = uint32_t(segments + 1);
  for (uint32_t i = 0; i < uint32_t(rings); ++i)
    for (uint32_t j = 0; j < uint32_t(segments); ++j) {
      uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      // The rows next to the poles are fans of one triangle per segment.
      if (i == 0)
        m->indices.insert(m->indices.end(), {a, c, d});
      else if (i + 1 == uint32_t(rings))
        m->indices.insert(m->indices.end(), {a, c, b});
      else
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

std::shared_ptr<Mesh> quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  addFace(*m, {}, {0, 0, -1}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
  return m;
}

std::shared_ptr<Mesh> box(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  const Vec3 h = size * 0.5f;
  addFace(*m, {0, 0, -h.z}, {0, 0, -1}, {h.x, 0, 0}, {0, h.y, 0});   // front, seen from -Z
  addFace(*m, {0, 0, h.z}, {0, 0, 1}, {-h.x, 0, 0}, {0, h.y, 0});    // back
  addFace(*m, {h.x, 0, 0}, {1, 0, 0}, {0, 0, h.z}, {0, h.y, 0});     // right
  addFace(*m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});  // left
  addFace(*m, {0, h.y, 0}, {0, 1, 0}, {h.x, 0, 0}, {0, 0, h.z});     // top
  addFace(*m, {0, -h.y, 0}, {0, -1, 0}, {h.x, 0, 0}, {0, 0, -h.z});  // bottom
  return m;
}

}  // namespace eng::shapes
