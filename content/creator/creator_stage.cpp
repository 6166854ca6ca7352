#include "content/creator/creator_stage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/slime_meshes.h"
#include "shell/game_mng.h"
#include "creator/create_slime.h"
#include "creator/slime_create.h"
#include "platform/paint/paint.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "play/mesh_deformer_input.h"

namespace content::creator {

namespace {

constexpr int kDecorations = 10;
constexpr float kModelScale = 1.4f;
constexpr float kDecalRadius = 0.08f;
constexpr float kDecorationScale = 0.28f;
constexpr eng::Vec3 kStagePosition{0, -0.2f, 0.5f};

// The round slime faces -Z in its own space. The model is turned -90 degrees about X under a
// stage turned 180 degrees about Y (so the decorations, laid flat by the creator, face the
// camera); the mesh is turned the other way, (x, y, z) -> (-x, z, y), so the whole still shows
// the slime upright with its front to the camera.
eng::Vec3 turn(eng::Vec3 v) {
  return {-v.x, v.z, v.y};
}

std::shared_ptr<eng::Mesh> creatorMesh() {
  std::shared_ptr<eng::Mesh> round = makeRoundSlimeMesh();
  const eng::Mesh& src = *round;
  const size_t n = src.vertices.size();
  const eng::Vec3 front = turn({0, 0, -1});
  // The vertices facing the camera most squarely first: rings around the front, so surface
  // neighbours stay near each other in the arrays.
  std::vector<float> facing(n, -1);
  for (size_t i = 0; i < n && i < src.normals.size(); ++i) facing[i] = eng::dot(turn(src.normals[i]), front);
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return facing[a] > facing[b]; });
  std::vector<uint32_t> newIndex(n);
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "Slime_Create_Mesh";
  mesh->vertices.resize(n);
  mesh->normals.resize(src.normals.size() == n ? n : 0);
  mesh->uv.resize(src.uv.size() == n ? n : 0);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t i = order[k];
    newIndex[i] = uint32_t(k);
    mesh->vertices[k] = turn(src.vertices[i]);
    if (!mesh->normals.empty()) mesh->normals[k] = turn(src.normals[i]);
    if (!mesh->uv.empty()) mesh->uv[k] = src.uv[i];
  }
  mesh->indices.reserve(src.indices.size());
  for (uint32_t i : src.indices) mesh->indices.push_back(newIndex[i]);
  return mesh;
}

// A paper strip: a white band across a clear square, tinted per particle.
std::shared_ptr<eng::Sprite> confettiStrip() {
  auto texture = eng::Texture::make("Confetti_Strip", 8, 8, eng::Color::clear());
  for (int y = 2; y < 6; ++y)
    for (int x = 0; x < 8; ++x) texture->setPixel(x, y, eng::Color::white());
  return eng::Sprite::fromTexture("Confetti_Strip", texture);
}

// The confetti a finished creation is celebrated with: two bursts of paper strips from above
// the slime, fluttering down over the stage in front of the camera. Hidden until it plays.
void buildConfetti(eng::World& world, game::GameMng& gameMng) {
  eng::GameObject& confetti = world.createObject("Confetti");
  confetti.transform().localPosition = {0, 4.2f, -3};
  auto& ps = confetti.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.loop = false;
  ps.duration = 0.5f;
  ps.emissionRate = 0;
  ps.bursts = {{0, 90}, {0.15f, 60}};
  ps.shape = eng::EmitterShape::Cone;
  ps.direction = {0, -1, 0};
  ps.coneAngle = 70;
  ps.radius = 1.5f;
  ps.startLifetime = {2.4f, 3.4f};
  ps.startSpeed = {1.5f, 4.5f};
  ps.startSize = {0.16f, 0.26f};
  ps.startRotation = {0, 360};
  ps.rotationSpeed = {-360, 360};
  ps.palette = {eng::Color::rgb255(255, 92, 147), eng::Color::rgb255(255, 200, 61),
                eng::Color::rgb255(92, 200, 255), eng::Color::rgb255(130, 222, 120),
                eng::Color::rgb255(186, 128, 255), eng::Color::white()};
  ps.gravityModifier = 0.12f;
  ps.drag = 0.9f;
  ps.colorOverLifetime = eng::Gradient({{0, eng::Color::white()}, {0.8f, eng::Color::white()},
                                        {1, eng::Color{1, 1, 1, 0}}});
  ps.sprite = confettiStrip();
  ps.sortingOrder = 20;  // over the slime and its decorations
  confetti.setActive(false);  // shown when played
  gameMng.m_Conectifi = confetti.ref();
}

}  // namespace

void buildCreatorStage(eng::World& world, game::GameMng& gameMng) {
  eng::GameObject& stage = world.createObject("CreateSlime");
  stage.transform().localPosition = kStagePosition;
  stage.transform().setLocalEulerAngles({0, 180, 0});

  eng::GameObject& model = world.createObject("Slime_Create", &stage);
  model.layer = eng::layers(world).define(game::kSlimeLayer);
  model.transform().localPosition = {0, 0, game::CreateSlime::m_Min_Z_Axis};
  model.transform().setLocalEulerAngles({-90, 0, 0});
  model.transform().localScale = {kModelScale, kModelScale, kModelScale};
  std::shared_ptr<eng::Mesh> mesh = creatorMesh();
  model.addComponent<eng::MeshFilter>(mesh);
  // Its own material: the creator tints it and puts the type's texture and the paint on it.
  auto material = std::make_shared<eng::Material>();
  material->name = "Slime_Create_Material";
  model.addComponent<eng::MeshRenderer>(material);
  model.addComponent<eng::MeshCollider>().mesh = mesh;
  model.addComponent<game::SlimeCreate>();
  // Paintable once a slime type is chosen (the creator switches it on and activates it).
  model.addComponent<eng::Paintable>().setEnabled(false);

  for (int i = 0; i < kDecorations; ++i) {
    eng::GameObject& d = world.createObject("Decoration_" + std::to_string(i), &model);
    d.transform().localScale = {kDecorationScale, kDecorationScale, kDecorationScale};
    auto& sprite = d.addComponent<eng::SpriteRenderer>();
    sprite.sortingOrder = 1;
    sprite.setEnabled(false);
  }

  // The brush stamps white through a stamp shape. It starts with a clear one, so holding the
  // slime paints nothing until a recolourable decoration gives the brush its pattern.
  auto& decal = stage.addComponent<eng::DecalPainter>();
  decal.texture = eng::Texture::make("Decal_Start", 4, 4, eng::Color::clear());
  decal.gradient = eng::Gradient::solid(eng::Color::white());
  decal.radius = kDecalRadius;

  auto& create = stage.addComponent<game::CreateSlime>();
  create.m_Obj_Slime = model.ref();
  create.m_paintDecal = eng::Handle<eng::DecalPainter>(decal);
  create.m_Number_Decorations = kDecorations;

  stage.setActive(false);
  gameMng.m_CreateSlime_Obj = stage.ref();
  buildConfetti(world, gameMng);
}

}  // namespace content::creator
