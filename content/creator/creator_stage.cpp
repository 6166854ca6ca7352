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
}

}  // namespace content::creator
