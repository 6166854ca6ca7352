// The slime types' built-in 3D decorations: small glossy pieces made of the engine's shapes,
// one look per word in the template's name (cherry, sprinkles, snowflake, star or crown; any
// other name gets a round bead). Playing such a slime copies the piece's mesh and material onto
// every 3D decoration holder of the play slimes.
#include <string>

#include "content/art/art_internal.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/scene.h"

namespace content::art {

namespace {

using eng::Color;
using eng::Vec3;
namespace shapes = eng::shapes;

bool has(const std::string& name, const char* word) {
  return name.find(word) != std::string::npos;
}

// A cherry: a red ball, a stem leaning out of its top and a leaf.
std::shared_ptr<eng::Mesh> cherry() {
  auto m = std::make_shared<eng::Mesh>();
  shapes::append(*m, *shapes::sphere(0.45f, 20, 12), {}, Vec3::one(), Color::rgb255(214, 28, 52));
  shapes::append(*m, *shapes::box({0.07f, 0.5f, 0.07f}), {0.04f, 0.62f, 0}, Vec3::one(),
                 Color::rgb255(96, 140, 48));
  shapes::append(*m, *shapes::sphere(0.5f, 12, 6), {0.2f, 0.8f, 0}, {0.36f, 0.08f, 0.18f},
                 Color::rgb255(84, 176, 64));
  return m;
}

// Three candy sprinkles of different colours, one along each axis.
std::shared_ptr<eng::Mesh> sprinkles() {
  auto m = std::make_shared<eng::Mesh>();
  auto rod = shapes::sphere(0.5f, 12, 8);
  shapes::append(*m, *rod, {0, 0, 0}, {0.9f, 0.2f, 0.2f}, Color::rgb255(255, 110, 170));
  shapes::append(*m, *rod, {0.25f, 0.1f, 0.2f}, {0.2f, 0.9f, 0.2f}, Color::rgb255(255, 220, 70));
  shapes::append(*m, *rod, {-0.2f, 0.2f, -0.1f}, {0.2f, 0.2f, 0.9f}, Color::rgb255(90, 180, 255));
  return m;
}

// A six-armed flake with a round middle, icy blue.
std::shared_ptr<eng::Mesh> snowflake() {
  auto m = std::make_shared<eng::Mesh>();
  const Color ice = Color::rgb255(176, 212, 252);  // blue enough to show on a white slime
  shapes::append(*m, *shapes::starPrism(6, 0.55f, 0.14f, 0.08f), {}, Vec3::one(), ice);
  shapes::append(*m, *shapes::sphere(0.5f, 12, 6), {}, {0.34f, 0.34f, 0.14f}, ice);
  return m;
}

// A plump five-pointed star, gold.
std::shared_ptr<eng::Mesh> star() {
  auto m = std::make_shared<eng::Mesh>();
  shapes::append(*m, *shapes::starPrism(5, 0.55f, 0.26f, 0.22f), {}, Vec3::one(),
                 Color::rgb255(255, 204, 64));
  return m;
}

std::shared_ptr<eng::Mesh> bead(Color color) {
  auto m = std::make_shared<eng::Mesh>();
  shapes::append(*m, *shapes::sphere(0.4f, 16, 10), {}, Vec3::one(), color);
  return m;
}

std::shared_ptr<eng::Mesh> pieceMesh(const std::string& name, Color color) {
  if (has(name, "cherry")) return cherry();
  if (has(name, "sprinkle")) return sprinkles();
  if (has(name, "snow") || has(name, "flake")) return snowflake();
  if (has(name, "star") || has(name, "crown")) return star();
  return bead(color);
}

}  // namespace

void registerPiece(eng::Resources& res, const std::string& name, Color color) {
  if (res.hasTemplate(name)) return;
  res.registerTemplate(name, [name, color](eng::World&, eng::GameObject& root) {
    auto mesh = pieceMesh(name, color);
    mesh->name = name;
    // Candy-like: the colours are the mesh's own, lit with a firm highlight, not translucent.
    auto material = std::make_shared<eng::Material>();
    material->name = name;
    material->shader = eng::ShaderKind::Lit;
    material->glossiness = 0.9f;
    root.addComponent<eng::MeshFilter>(mesh);
    root.addComponent<eng::MeshRenderer>(material);
  });
}

}  // namespace content::art
