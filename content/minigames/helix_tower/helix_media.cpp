/*
 * Builds the tower game's meshes and materials in code and hands them out as one struct.
 * helixMedia first checks the world's resources; on a miss it makes the ring sectors, the gap
 * slabs, the pillar, the ball and five materials and registers them by name. It then looks them up
 * by those same names, so a first call and a later one return through the same path. The sectors,
 * slabs and pillar are put together from addQuad faces, with polar turning angles into points and
 * normals.
 */
#include "content/minigames/helix_tower/helix_media.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "content/sounds/arcade_sounds.h"
#include "platform/render/mesh_shapes.h"

namespace content::helix {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a flat quad a-b-c-d (in order around its edge) facing `normal`; the winding follows the
// normal whichever way round the corners were given.
void addQuad(eng::Mesh& m, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c, eng::Vec3 d, eng::Vec3 normal) {
  // The index of this quad's first vertex, taken before the push. The four corners are not shared
  // with neighbouring quads, which is what lets each face keep its own flat normal.
  auto base = uint32_t(m.vertices.size());
  for (eng::Vec3 v : {a, b, c, d}) {
    m.vertices.push_back(v);
    m.normals.push_back(normal);
  }
  m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Compares the side the corners wind towards with the wanted normal. A sector's top and bottom
  // caps pass their corners in the same order; from 0 degrees that order winds towards -Y, so the
  // top cap is flipped, from 0-1-2 and 0-2-3 to 0-2-1 and 0-3-2, and the bottom cap is left alone.
  bool flip = eng::dot(eng::cross(b - a, c - a), normal) < 0;
  uint32_t q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  if (flip) {
    std::swap(q[1], q[2]);
    std::swap(q[4], q[5]);
  }
  m.indices.insert(m.indices.end(), std::begin(q), std::end(q));
}

// Angle 0 points along +X and 90 degrees along +Z. With radius 1 and y 0 the result serves as a
// unit normal, and a negative radius gives the opposite direction.
eng::Vec3 polar(float radius, float radians, float y) {
  return {radius * std::cos(radians), y, radius * std::sin(radians)};
}

// An open tube without end caps, centred on the origin: height 48 runs from -24 to 24. The normal
// of a facet is taken at its middle angle, so 24 segments show as 24 flat faces of 15 degrees.
std::shared_ptr<eng::Mesh> cylinderMesh(float radius, float height, int segments) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "HelixPillar";
  float h = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
    eng::Vec3 n = polar(1, (a0 + a1) * 0.5f, 0);
    addQuad(*m, polar(radius, a0, -h), polar(radius, a1, -h), polar(radius, a1, h), polar(radius, a0, h), n);
  }
  return m;
}

std::shared_ptr<eng::Material> material(const std::string& name, eng::Color color) {
  auto m = std::make_shared<eng::Material>();
  m->name = name;
  m->shader = eng::ShaderKind::Lit;
  m->color = color;
  m->glossiness = 0.75f;
  return m;
}

}  // namespace

// Makes a closed solid: four quads a step (top, bottom, outer wall, inner wall) and then the two
// flat ends. With 4 steps that is 18 quads, or 72 vertices.
std::shared_ptr<eng::Mesh> sectorMesh(float fromDeg, float toDeg, float innerRadius, float outerRadius,
                                      float bottom, float top, int steps) {
  auto m = std::make_shared<eng::Mesh>();
  float a0 = fromDeg * kPi / 180, a1 = toDeg * kPi / 180;
  // With zero steps the loop would not run and just the two end faces would be left.
  steps = std::max(1, steps);
  for (int i = 0; i < steps; ++i) {
    // Both edges are worked out from the step number instead of being added up, so a facet's end
    // equals the next one's start and no crack opens between them.
    float s0 = a0 + (a1 - a0) * float(i) / float(steps);
    float s1 = a0 + (a1 - a0) * float(i + 1) / float(steps);
    float mid = (s0 + s1) * 0.5f;
    addQuad(*m, polar(innerRadius, s0, top), polar(outerRadius, s0, top), polar(outerRadius, s1, top),
            polar(innerRadius, s1, top), eng::Vec3::up());
    addQuad(*m, polar(innerRadius, s0, bottom), polar(outerRadius, s0, bottom),
            polar(outerRadius, s1, bottom), polar(innerRadius, s1, bottom), {0, -1, 0});
    addQuad(*m, polar(outerRadius, s0, bottom), polar(outerRadius, s1, bottom), polar(outerRadius, s1, top),
            polar(outerRadius, s0, top), polar(1, mid, 0));
    // The radius of -1 turns the normal towards the axis, since this wall is seen from inside the
    // ring.
    addQuad(*m, polar(innerRadius, s0, bottom), polar(innerRadius, s1, bottom), polar(innerRadius, s1, top),
            polar(innerRadius, s0, top), polar(-1, mid, 0));
  }
  // The two flat ends, facing away from the sector.
  eng::Vec3 end0 = eng::cross(eng::Vec3::up(), polar(1, a0, 0));
  // The operands are swapped against end0's to reverse the direction: for an edge at 0 degrees
  // this gives +Z, the way the angles grow, and end0's order gives -Z.
  eng::Vec3 end1 = eng::cross(polar(1, a1, 0), eng::Vec3::up());
  addQuad(*m, polar(innerRadius, a0, bottom), polar(outerRadius, a0, bottom), polar(outerRadius, a0, top),
          polar(innerRadius, a0, top), end0);
  addQuad(*m, polar(innerRadius, a1, bottom), polar(outerRadius, a1, bottom), polar(outerRadius, a1, top),
          polar(innerRadius, a1, top), end1);
  return m;
}

HelixMedia helixMedia(eng::World& world) {
  eng::Resources& res = world.resources();
  HelixMedia m;
  // This one material stands for the whole set, so whatever is added to the block must be
  // registered along with it.
  if (!res.get<eng::Material>("HelixSafe")) {
    for (int k = 0; k < kSectors; ++k) {
      float from = float(k) * kSectorDegrees, to = float(k + 1) * kSectorDegrees;
      auto sector =
          sectorMesh(from, to, kInnerRadius, kOuterRadius, -kThickness * 0.5f, kThickness * 0.5f, 4);
      sector->name = "HelixSector" + std::to_string(k);
      res.add(sector->name, sector);
      // The slab's heights, -0.6 to -0.4, are built into the mesh, so an object that uses it can
      // sit at the ring's own origin.
      auto slab = sectorMesh(from, to, kInnerRadius, kOuterRadius, kGapBottom, kGapTop, 4);
      slab->name = "HelixGap" + std::to_string(k);
      res.add(slab->name, slab);
    }
    // The pillar and the ball share their names with a material; the typed lookups below tell mesh
    // and material apart.
    res.add<eng::Mesh>("HelixPillar", cylinderMesh(kInnerRadius, 48, 24));
    // 0.3 is also the value of kBallRadius, which sizes the ball's collider in the scene; change
    // the two together.
    auto ball = eng::shapes::sphere(0.3f, 24, 12);
    ball->name = "HelixBall";
    res.add<eng::Mesh>("HelixBall", ball);
    // The home palette: mint and lilac rings in turn, coral danger pieces, a cream pillar and a
    // sky-blue ball, all glossy.
    res.add("HelixSafe", material("HelixSafe", eng::Color::rgb255(110, 214, 172)));
    res.add("HelixSafeAlt", material("HelixSafeAlt", eng::Color::rgb255(186, 160, 250)));
    res.add("HelixDanger", material("HelixDanger", eng::Color::rgb255(240, 64, 100)));
    res.add("HelixPillar", material("HelixPillar", eng::Color::rgb255(255, 236, 244)));
    res.add("HelixBall", material("HelixBall", eng::Color::rgb255(90, 150, 245)));
  }
  for (int k = 0; k < kSectors; ++k) {
    m.sectors[k] = res.get<eng::Mesh>("HelixSector" + std::to_string(k));
    m.gapSlabs[k] = res.get<eng::Mesh>("HelixGap" + std::to_string(k));
  }
  m.pillar = res.get<eng::Mesh>("HelixPillar");
  m.ball = res.get<eng::Mesh>("HelixBall");
  m.safe = res.get<eng::Material>("HelixSafe");
  m.safeAlt = res.get<eng::Material>("HelixSafeAlt");
  m.danger = res.get<eng::Material>("HelixDanger");
  m.pillarMaterial = res.get<eng::Material>("HelixPillar");
  m.ballMaterial = res.get<eng::Material>("HelixBall");
  m.bounce = arcadeSound(world, "Arcade_Blip");
  m.crunch = arcadeSound(world, "Arcade_Break");
  m.lose = arcadeSound(world, "Arcade_GameOver");
  return m;
}

}  // namespace content::helix
