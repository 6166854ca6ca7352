#pragma once
// Meshes the physics tests build: a UV sphere (front faces outward) and a flat grid.
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/render/media.h"

namespace physics_test {

inline std::shared_ptr<eng::Mesh> uvSphere(float radius, int rings, int segments) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "sphere";
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= segments; ++j) {
      float th = pi * float(i) / float(rings), ph = 2 * pi * float(j) / float(segments);
      m->vertices.push_back(
          eng::Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)} * radius);
    }
  auto at = [&](int i, int j) { return uint32_t(i * (segments + 1) + j); };
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    eng::Vec3 n = cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
    if (n.sqrLength() == 0) return;  // the pole rows collapse to a point
    if (dot(n, m->vertices[a] + m->vertices[b] + m->vertices[c]) < 0) std::swap(b, c);
    m->indices.insert(m->indices.end(), {a, b, c});
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  m->recalculateNormals();
  return m;
}

// A square grid in the XZ plane, y = 0, front faces up, `cells` quads a side.
inline std::shared_ptr<eng::Mesh> grid(float size, int cells) {
  auto m = std::make_shared<eng::Mesh>();
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j)
      m->vertices.push_back(
          {-size / 2 + size * float(j) / float(cells), 0, -size / 2 + size * float(i) / float(cells)});
  auto at = [&](int i, int j) { return uint32_t(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      // Counter-clockwise seen from +y.
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      m->indices.insert(m->indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  return m;
}

}  // namespace physics_test
