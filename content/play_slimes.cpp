#include "content/play_slimes.h"

#include <algorithm>

#include "content/catalogs/catalog_media.h"
#include "content/play/play_stage.h"
#include "content/slime_meshes.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input.h"

namespace content {

namespace {

constexpr int kPictureCount = 8;
constexpr int kPieceCount = 8;
constexpr float kRoundScale = 1.9f;  // about 4 world units across
constexpr float kFlatScale = 2.6f;   // further back, so wider

// Vertices for the decorations: spread over the side of the mesh that faces `toward` (mesh
// space), picked by farthest-point sampling among the vertices that face it, so the same mesh
// always gets the same, evenly spaced set.
std::vector<int> spreadVertices(const eng::Mesh& mesh, eng::Vec3 toward, int count) {
  std::vector<int> candidates;
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    if (i < mesh.normals.size() && eng::dot(mesh.normals[i], toward) > 0.55f) candidates.push_back(int(i));
  std::vector<int> picked;
  if (candidates.empty()) return picked;
  // Start from the vertex most directly facing `toward`.
  int first = *std::max_element(candidates.begin(), candidates.end(), [&](int a, int b) {
    return eng::dot(mesh.normals[size_t(a)], toward) < eng::dot(mesh.normals[size_t(b)], toward);
  });
  picked.push_back(first);
  std::vector<float> nearest(candidates.size(), 1e30f);
  while (int(picked.size()) < count) {
    eng::Vec3 last = mesh.vertices[size_t(picked.back())];
    size_t best = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
      nearest[c] = std::min(nearest[c], (mesh.vertices[size_t(candidates[c])] - last).sqrLength());
      if (nearest[c] > nearest[best]) best = c;
    }
    picked.push_back(candidates[best]);
  }
  return picked;
}

eng::GameObject& buildSlime(eng::World& world, eng::GameObject& parent, const char* name,
                            std::shared_ptr<eng::Mesh> mesh, float scale, eng::Vec3 facing,
                            const PlaySlimeTuning& tuning) {
  eng::Resources& res = world.resources();
  eng::GameObject& slime = world.createObject(name, &parent);
  slime.layer = eng::layers(world).define(game::kSlimeLayer);
  slime.transform().localScale = {scale, scale, scale};
  slime.addComponent<eng::MeshFilter>(mesh);
  auto material = resolveMaterial(res, "Slime_Play_Default", eng::Color::rgb255(164, 220, 255), nullptr);
  slime.addComponent<eng::MeshRenderer>(material);
  slime.addComponent<eng::MeshCollider>().mesh = mesh;  // the deformer gives both its own copy
  auto& deformer = slime.addComponent<game::MeshDeformer>();
  deformer.springForce = tuning.springForce;
  deformer.damping = tuning.damping;
  deformer.valueChange = tuning.valueChange;

  eng::GameObject& pictures = world.createObject("Decoration_2D", &slime);
  auto sprite = resolveSprite(res, "Slime_Decoration_Default", eng::Color::white());
  std::vector<int> at = spreadVertices(*mesh, facing, kPictureCount);
  for (size_t i = 0; i < at.size(); ++i) {
    eng::GameObject& pic = world.createObject("Picture_" + std::to_string(i), &pictures);
    pic.transform().localScale = {0.18f, 0.18f, 0.18f};
    auto& renderer = pic.addComponent<eng::SpriteRenderer>(sprite);
    renderer.sortingOrder = 1;
    deformer.m_list_Toppings.emplace_back(at[i], pic.ref(), eng::Handle<eng::SpriteRenderer>(renderer));
  }

  eng::GameObject& pieces = world.createObject("Decoration_3D", &slime);
  pieces.setActive(false);
  auto pieceMesh = eng::shapes::box({0.5f, 0.5f, 0.5f});
  auto pieceMaterial =
      resolveMaterial(res, "Slime_Piece_Default", eng::Color::rgb255(255, 196, 220), nullptr);
  std::vector<int> pieceAt = spreadVertices(*mesh, facing, kPieceCount);
  for (size_t i = 0; i < pieceAt.size(); ++i) {
    eng::GameObject& piece = world.createObject("Piece_" + std::to_string(i), &pieces);
    piece.transform().localScale = {0.12f, 0.12f, 0.12f};
    piece.addComponent<eng::MeshFilter>(pieceMesh);
    piece.addComponent<eng::MeshRenderer>(pieceMaterial);
    deformer.m_list_Toppings_3D.emplace_back(pieceAt[i], piece.ref());
  }
  return slime;
}

}  // namespace

PlaySlimes buildPlaySlimes(eng::World& world, eng::GameObject& parent, PlaySlimeTuning tuning) {
  registerSlimeMeshes(world);
  eng::Resources& res = world.resources();
  PlaySlimes out;
  PlayStage& stage = addPlayStage(world, parent);
  // The round slime faces the camera with its -Z side; the flat one lies in its XZ plane and
  // is turned up to face the camera by its reset pose (-90 degrees about X).
  eng::GameObject& sphere = buildSlime(world, parent, "Slime_Sphere", res.get<eng::Mesh>(kRoundSlimeMesh),
                                       kRoundScale, {0, 0, -1}, tuning);
  eng::GameObject& plane = buildSlime(world, parent, "Slime_Plane", res.get<eng::Mesh>(kFlatSlimeMesh),
                                      kFlatScale, {0, 1, 0}, tuning);
  plane.transform().localPosition = {0, -0.39f, 2.84f};
  plane.transform().setLocalEulerAngles({-90, 0, 0});
  plane.setActive(false);  // the sphere is the shape a new scene starts with
  out.sphere = sphere.ref();
  out.plane = plane.ref();
  buildStageSets(world, stage, out);
  return out;
}

}  // namespace content
