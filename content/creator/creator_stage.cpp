#include "content/creator/creator_stage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/slime_meshes.h"
#include "creator/create_slime.h"
#include "creator/slime_create.h"
#include "platform/paint/paint.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "play/mesh_deformer_input.h"
#include "shell/game_mng.h"

namespace content::creator {

namespace {

constexpr int kDecorations = 10;
constexpr float kModelScale = 1.4f;
constexpr float kDecalRadius = 0.08f;
constexpr float kDecorationScale = 0.22f;
// In the decoration's own units, along its facing (the creator turns it to face the camera).
constexpr float kDecorationLift = 1.2f;
constexpr eng::Vec3 kStagePosition{0, -0.2f, 0.5f};

// The round slime faces -Z in its own space. The model is turned -90 degrees about X under a
// stage turned 180 degrees about Y (so the decorations, laid flat by the creator, face the
// camera); the mesh is turned the other way, (x, y, z) -> (-x, z, y), so the whole still shows
// the slime upright with its front to the camera.
eng::Vec3 turn(eng::Vec3 v) {
  return {-v.x, v.z, v.y};
}

// How far from the middle of the face the front half of the vertices reaches (radians): less
// upwards and least downwards, where the slime is lower and flattened onto its belly, so that a
// decoration pinned anywhere in it stays wholly on the face.
constexpr float kDegree = 3.14159265f / 180;
constexpr float kFaceSideways = 38 * kDegree;
constexpr float kFaceUp = 30 * kDegree;
constexpr float kFaceDown = 13 * kDegree;

// The direction `d` (slime space) drawn towards the front (-Z) along its great circle: an angle
// a from the front becomes a' with tan(a'/2) = tan(A/2) tan(a/2), A the face's reach in that
// direction. The front and back poles stay, every direction keeps its bearing around the front,
// and the half of the sphere in front goes within the face.
eng::Vec3 towardsFront(eng::Vec3 d) {
  const eng::Vec3 front{0, 0, -1};
  const float c = std::clamp(eng::dot(d, front), -1.0f, 1.0f);
  eng::Vec3 side = d - front * c;
  const float sideLength = side.length();
  if (sideLength < 1e-6f) return d;  // on the axis
  side = side * (1 / sideLength);
  // The face's outline: an ellipse with its upper and lower halves of different heights.
  const float across = side.x, up = side.y;
  const float tall = up >= 0 ? kFaceUp : kFaceDown;
  const float reach =
      1 / std::sqrt(across * across / (kFaceSideways * kFaceSideways) + up * up / (tall * tall));
  const float a = std::acos(c);
  const float drawn = 2 * std::atan2(std::tan(reach / 2) * std::sin(a / 2), std::cos(a / 2));
  return front * std::cos(drawn) + side * std::sin(drawn);
}

// The creator's slime: the play slime's shape with the denser half of its vertices on the face,
// numbered from the middle of the face outwards. The creator pins decorations to vertices 0 to
// 4999, so they all land on the face, most of them near its middle; a uniform mesh would put
// half of them on the rim, edge-on to the player. Each vertex moves along the surface: its
// direction from the centre is drawn towards the front and it goes where that direction meets
// the original surface, with the texture coordinate found there.
std::shared_ptr<eng::Mesh> creatorMesh() {
  std::shared_ptr<eng::Mesh> round = makeRoundSlimeMesh();
  const eng::Mesh& src = *round;
  const size_t n = src.vertices.size();
  const bool hasUv = src.uv.size() == n;
  const eng::Vec3 front{0, 0, -1};
  eng::physics::MeshBvh surface;
  surface.update(round);
  std::vector<eng::Vec3> moved = src.vertices;
  std::vector<eng::Vec2> uv = hasUv ? src.uv : std::vector<eng::Vec2>{};
  for (size_t i = 0; i < n; ++i) {
    const float r = src.vertices[i].length();
    if (!(r > 1e-6f)) continue;
    eng::physics::MeshRayHit hit;
    if (!surface.raycast({0, 0, 0}, towardsFront(src.vertices[i] * (1 / r)), 10 * r, true, &hit))
      continue;  // the shape is seen whole from its centre; a miss keeps the vertex where it was
    const size_t t = size_t(hit.triangle) * 3;
    const uint32_t a = src.indices[t], b = src.indices[t + 1], c = src.indices[t + 2];
    const float wa = 1 - hit.u - hit.v;
    moved[i] = src.vertices[a] * wa + src.vertices[b] * hit.u + src.vertices[c] * hit.v;
    if (hasUv) uv[i] = src.uv[a] * wa + src.uv[b] * hit.u + src.uv[c] * hit.v;
  }

  // The vertices closest to the middle of the face first, in rings that follow the face's
  // outline (rings around the front before the move), so the first half is the face and surface
  // neighbours stay near each other in the arrays.
  std::vector<float> facing(n);
  for (size_t i = 0; i < n; ++i) facing[i] = eng::dot(src.vertices[i].normalized(), front);
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return facing[a] > facing[b]; });
  std::vector<uint32_t> newIndex(n);
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "Slime_Create_Mesh";
  mesh->vertices.resize(n);
  mesh->uv.resize(hasUv ? n : 0);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t i = order[k];
    newIndex[i] = uint32_t(k);
    mesh->vertices[k] = turn(moved[i]);
    if (hasUv) mesh->uv[k] = uv[i];
  }
  mesh->indices.reserve(src.indices.size());
  for (uint32_t i : src.indices) mesh->indices.push_back(newIndex[i]);
  mesh->recalculateNormals();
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
  ps.palette = {eng::Color::rgb255(255, 92, 147),  eng::Color::rgb255(255, 200, 61),
                eng::Color::rgb255(92, 200, 255),  eng::Color::rgb255(130, 222, 120),
                eng::Color::rgb255(186, 128, 255), eng::Color::white()};
  ps.gravityModifier = 0.12f;
  ps.drag = 0.9f;
  ps.colorOverLifetime =
      eng::Gradient({{0, eng::Color::white()}, {0.8f, eng::Color::white()}, {1, eng::Color{1, 1, 1, 0}}});
  ps.sprite = confettiStrip();
  ps.sortingOrder = 20;       // over the slime and its decorations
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

  // The decorations' pictures face the player, on a surface that slopes away towards the edge of
  // the face: each is lifted towards the player off the point its child is pinned to, so no
  // part of it sinks into the jelly. Seen from the front the lift does not show.
  for (int i = 0; i < kDecorations; ++i) {
    eng::GameObject& d = world.createObject("Decoration_" + std::to_string(i), &model);
    d.transform().localScale = {kDecorationScale, kDecorationScale, kDecorationScale};
    eng::GameObject& picture = world.createObject("Picture", &d);
    picture.transform().localPosition = {0, 0, -kDecorationLift};
    auto& sprite = picture.addComponent<eng::SpriteRenderer>();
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
