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

std::shared_ptr<Mesh> starPrism(int points, float outer, float inner, float depth) {
  points = std::max(3, points);
  auto m = std::make_shared<Mesh>();
  m->name = "Star";
  const float pi = std::numbers::pi_v<float>, hz = depth * 0.5f;
  const int corners = 2 * points;
  auto corner = [&](int k) {
    float a = pi * 0.5f + pi * float(k) / float(points);  // the first tip on +Y, going anticlockwise
    float r = k % 2 == 0 ? outer : inner;
    return Vec3{r * std::cos(a), r * std::sin(a), 0};
  };
  auto capUv = [&](Vec3 p) { return Vec2{0.5f + p.x / (2 * outer), 0.5f + p.y / (2 * outer)}; };
  // The caps: a fan around the centre, front (-Z) and back (+Z).
  for (float z : {-hz, hz}) {
    auto base = uint32_t(m->vertices.size());
    Vec3 normal{0, 0, z < 0 ? -1.0f : 1.0f};
    m->vertices.push_back({0, 0, z});
    m->normals.push_back(normal);
    m->uv.push_back({0.5f, 0.5f});
    for (int k = 0; k < corners; ++k) {
      Vec3 p = corner(k);
      p.z = z;
      m->vertices.push_back(p);
      m->normals.push_back(normal);
      m->uv.push_back(capUv(p));
    }
    for (int k = 0; k < corners; ++k) {
      uint32_t a = base + 1 + uint32_t(k), b = base + 1 + uint32_t((k + 1) % corners);
      // Corners run anticlockwise seen from +Z, so the back cap winds (centre, a, b) and the
      // front one the other way.
      if (z < 0)
        m->indices.insert(m->indices.end(), {base, b, a});
      else
        m->indices.insert(m->indices.end(), {base, a, b});
    }
  }
  // The sides: one flat quad per edge of the outline.
  for (int k = 0; k < corners; ++k) {
    Vec3 a = corner(k), b = corner((k + 1) % corners);
    Vec3 edge = b - a;
    Vec3 normal = Vec3{edge.y, -edge.x, 0}.normalized();  // outward for an anticlockwise outline
    auto base = uint32_t(m->vertices.size());
    const Vec3 quad[4] = {{a.x, a.y, -hz}, {b.x, b.y, -hz}, {b.x, b.y, hz}, {a.x, a.y, hz}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      m->vertices.push_back(quad[i]);
      m->normals.push_back(normal);
      m->uv.push_back(uvs[i]);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }
  return m;
}

void append(Mesh& into, const Mesh& part, Vec3 offset, Vec3 scale, Color color) {
  const auto base = uint32_t(into.vertices.size());
  into.colors.resize(into.vertices.size(), Color::white());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    const Vec3 v = part.vertices[i];
    into.vertices.push_back(Vec3{v.x * scale.x, v.y * scale.y, v.z * scale.z} + offset);
    // A normal under a non-uniform scale goes with the inverse scale.
    Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3{};
    into.normals.push_back(Vec3{n.x / scale.x, n.y / scale.y, n.z / scale.z}.normalized());
    into.uv.push_back(i < part.uv.size() ? part.uv[i] : Vec2{});
    into.colors.push_back(color);
  }
  for (uint32_t index : part.indices) into.indices.push_back(base + index);
  into.markDirty();
}

}  // namespace eng::shapes
