#include "content/slime_meshes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/resources/resources.h"

namespace content {

namespace {

constexpr int kPlaySubdivisions = 5;

uint32_t midpoint(std::vector<eng::Vec3>& v, std::unordered_map<uint64_t, uint32_t>& cache, uint32_t a,
                  uint32_t b) {
  uint64_t key = a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  uint32_t index = uint32_t(v.size());
  v.push_back(((v[a] + v[b]) * 0.5f).normalized());
  cache.emplace(key, index);
  return index;
}

// Normals and planar texture coordinates from the final positions; u from x, v from the axis
// the player looks along the other way (y for the round slime, z for the flat one).
void finish(eng::Mesh& m, bool flat) {
  eng::Bounds b = m.bounds();
  eng::Vec3 lo = b.min(), size = b.extents * 2;
  m.uv.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const eng::Vec3& p = m.vertices[i];
    float u = size.x > 0 ? (p.x - lo.x) / size.x : 0.5f;
    float w =
        flat ? (size.z > 0 ? (p.z - lo.z) / size.z : 0.5f) : (size.y > 0 ? (p.y - lo.y) / size.y : 0.5f);
    m.uv[i] = {u, w};
  }
  m.recalculateNormals();
}

// Renumbers the vertices of a sphere-like mesh so that neighbours on the surface are near in
// the arrays: bands of latitude about one edge wide, each swept along the longitude, back and
// forth. Subdivision numbers a new vertex when its edge is split, which scatters neighbours all
// over the arrays; after this a vertex's ring lies within a few hundred entries of it, so the
// per-frame normal pass finds its neighbours in the nearest cache instead of farther out.
void sortForLocality(std::vector<eng::Vec3>& v, std::vector<uint32_t>& faces, std::vector<uint32_t>& coarse) {
  if (v.empty() || faces.size() < 3) return;
  const float pi = 3.14159265f;
  float edge =
      std::acos(std::clamp(eng::dot(v[faces[0]].normalized(), v[faces[1]].normalized()), -1.0f, 1.0f));
  float band = std::max(edge, 1e-4f);
  struct Key {
    int band;
    float along;
    uint32_t index;
  };
  std::vector<Key> keys(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    eng::Vec3 d = v[i].normalized();
    int b = int(std::acos(std::clamp(d.y, -1.0f, 1.0f)) / band);
    float phi = std::atan2(d.z, d.x) + pi;
    keys[i] = {b, b % 2 ? -phi : phi, uint32_t(i)};
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return a.band != b.band ? a.band < b.band : a.along < b.along;
  });
  std::vector<uint32_t> newIndex(v.size());
  std::vector<eng::Vec3> sorted(v.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    newIndex[keys[i].index] = uint32_t(i);
    sorted[i] = v[keys[i].index];
  }
  v = std::move(sorted);
  for (uint32_t& f : faces) f = newIndex[f];
  for (uint32_t& f : coarse) f = newIndex[f];
}

// Outward winding: cross(b - a, c - a) points away from the centre.
void windOutward(const std::vector<eng::Vec3>& v, std::vector<uint32_t>& faces) {
  for (size_t f = 0; f + 2 < faces.size(); f += 3) {
    eng::Vec3 a = v[faces[f]], b = v[faces[f + 1]], c = v[faces[f + 2]];
    if (eng::dot(eng::cross(b - a, c - a), a + b + c) < 0) std::swap(faces[f + 1], faces[f + 2]);
  }
}

}  // namespace

std::shared_ptr<eng::Mesh> makeIcosphere(int subdivisions, float radius) {
  auto mesh = std::make_shared<eng::Mesh>();
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<eng::Vec3>& v = mesh->vertices;
  for (eng::Vec3 p : {eng::Vec3{-1, t, 0},
                      {1, t, 0},
                      {-1, -t, 0},
                      {1, -t, 0},
                      {0, -1, t},
                      {0, 1, t},
                      {0, -1, -t},
                      {0, 1, -t},
                      {t, 0, -1},
                      {t, 0, 1},
                      {-t, 0, -1},
                      {-t, 0, 1}})
    v.push_back(p.normalized());
  std::vector<uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                 4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                 6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  // The triangles one subdivision less: a split keeps every vertex it had and only adds new
  // ones, so they are drawn from the same vertex array (the cheaper look for software GL).
  std::vector<uint32_t> coarse;
  for (int s = 0; s < subdivisions; ++s) {
    if (s + 1 == subdivisions) coarse = faces;
    std::unordered_map<uint64_t, uint32_t> cache;
    cache.reserve(faces.size());
    std::vector<uint32_t> next;
    next.reserve(faces.size() * 4);
    for (size_t f = 0; f < faces.size(); f += 3) {
      uint32_t a = faces[f], b = faces[f + 1], c = faces[f + 2];
      uint32_t ab = midpoint(v, cache, a, b), bc = midpoint(v, cache, b, c), ca = midpoint(v, cache, c, a);
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    faces = std::move(next);
  }
  windOutward(v, faces);
  windOutward(v, coarse);
  sortForLocality(v, faces, coarse);
  for (eng::Vec3& p : v) p *= radius;
  mesh->indices = std::move(faces);
  if (!coarse.empty())
    mesh->coarse = std::make_shared<const eng::Mesh::Coarse>(
        eng::Mesh::Coarse{std::move(coarse), mesh->topologyVersion});
  mesh->name = "Icosphere";
  finish(*mesh, false);
  return mesh;
}

std::shared_ptr<eng::Mesh> makeRoundSlimeMesh() {
  auto mesh = makeIcosphere(kPlaySubdivisions);
  for (eng::Vec3& p : mesh->vertices) {
    // Squashed, the underside pushed up and out a little: a blob resting on its belly.
    float y = p.y;
    float widen = 1.04f - 0.04f * y;
    p = {p.x * widen, 0.82f * y + (y < 0 ? 0.22f * y * y : 0.0f), p.z * widen};
  }
  mesh->name = kRoundSlimeMesh;
  finish(*mesh, false);
  return mesh;
}

std::shared_ptr<eng::Mesh> makeFlatSlimeMesh() {
  auto mesh = makeIcosphere(kPlaySubdivisions);
  for (eng::Vec3& p : mesh->vertices) p.y *= 0.16f;
  mesh->name = kFlatSlimeMesh;
  finish(*mesh, true);
  return mesh;
}

void registerSlimeMeshes(eng::World& world) {
  eng::Resources& res = world.resources();
  if (!res.get<eng::Mesh>(kRoundSlimeMesh)) res.add<eng::Mesh>(kRoundSlimeMesh, makeRoundSlimeMesh());
  if (!res.get<eng::Mesh>(kFlatSlimeMesh)) res.add<eng::Mesh>(kFlatSlimeMesh, makeFlatSlimeMesh());
}

}  // namespace content
