#include "content/play/play_stage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "platform/resources/resources.h"
#include "play/mesh_deformer.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec3;

// The slime's object for each shape (the camera stands at (0, 0, -10) looking along +Z). The
// round slime is seen from a little above, filling nine tenths of a phone's width, with the
// table's far edge above it; the flat slime lies on the table seen from above (leaning back a
// little, so the planks draw together towards the top of the screen), about as wide.
constexpr content::StagePose kRoundPose{{0, -0.12f, -2.3f}, -16};
constexpr content::StagePose kFlatPose{{0, 0.3f, -2.35f}, 6};

// The set in the slime object's space. The round slime's rest shape sits on the table; the wall
// stands far back, so the table's edge shows above the slime.
constexpr float kWallZ = 22;
constexpr float kPlankTile = 4;  // world units per repeat of the table picture (four planks)
constexpr float kWallTile = 5;

// The way the scene's light travels (the renderer's key light): shadows fall along it.
constexpr Vec3 kLightTravel{0.45f, -0.7f, 0.55f};

// Shadow tints: a deep violet ink, warmed by the slime's own colour.
const Color kShadowInk{0.2f, 0.14f, 0.26f, 1};
constexpr float kContactAlpha = 0.7f;
constexpr float kCastAlpha = 0.34f;
constexpr int kContactOrder = -20;  // below every other see-through thing on the set
constexpr int kCastOrder = -21;

float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Color mix(Color a, Color b, float t) {
  return eng::lerp(a, b, t);
}

// A flat grid of cols x rows quads from `origin` along `u` and `v` (its face looks along
// cross(v, u)); the texture repeats every `tile` world units; `light` colours each vertex.
std::shared_ptr<eng::Mesh> grid(const std::string& name, Vec3 origin, Vec3 u, Vec3 v, int cols, int rows,
                                float tileU, float tileV, const std::function<Color(Vec3)>& light) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = name;
  const Vec3 normal = eng::cross(v, u).normalized();
  const float lu = u.length(), lv = v.length();
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      float a = float(i) / float(cols), b = float(j) / float(rows);
      Vec3 p = origin + u * a + v * b;
      m->vertices.push_back(p);
      m->normals.push_back(normal);
      m->uv.push_back({a * lu / tileU, b * lv / tileV});
      m->colors.push_back(light(p));
    }
  const auto row = uint32_t(cols + 1);
  for (uint32_t j = 0; j < uint32_t(rows); ++j)
    for (uint32_t i = 0; i < uint32_t(cols); ++i) {
      uint32_t a = j * row + i, b = a + 1, c = b + row, d = a + row;
      m->indices.insert(m->indices.end(), {a, c, b, a, d, c});
    }
  return m;
}

std::shared_ptr<eng::Material> setMaterial(eng::Resources& res, const std::string& name,
                                           const char* texture) {
  if (auto m = res.get<eng::Material>(name)) return m;
  auto m = std::make_shared<eng::Material>();
  m->name = name;
  m->shader = eng::ShaderKind::Unlit;               // the vertex colours are its light
  m->mainTexture = res.get<eng::Texture>(texture);  // none in a world without the game's art: plain
  res.add(name, m);
  return m;
}

eng::GameObject& setPiece(eng::World& world, eng::GameObject& parent, const char* name,
                          std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  eng::GameObject& o = world.createObject(name, &parent);
  o.addComponent<eng::MeshFilter>(std::move(mesh));
  // Still scenery: a renderer that draws on the processor keeps its picture.
  o.addComponent<eng::MeshRenderer>(std::move(material)).backdrop = true;
  return o;
}

eng::Handle<eng::SpriteRenderer> shadowSprite(eng::World& world, eng::GameObject& parent, const char* name,
                                              int order, bool onTable) {
  eng::GameObject& o = world.createObject(name, &parent);
  if (onTable) o.transform().setLocalEulerAngles({90, 0, 0});  // the picture's face turned up
  auto& r = o.addComponent<eng::SpriteRenderer>(world.resources().get<eng::Sprite>(art::kStageShadow));
  r.sortingOrder = order;
  return eng::Handle<eng::SpriteRenderer>(r);
}

// The pale wood under a pool of light round the slime (a little to the left and in front of
// it, where the light comes from), dimming into lilac shade towards the sides and the far wall.
Color tableLight(Vec3 p, float tableY) {
  const Color shade{0.74f, 0.68f, 0.84f, 1}, lit{1.04f, 1.0f, 0.99f, 1};
  float dx = p.x + 0.6f, dz = p.z + 0.6f;
  float pool = std::exp(-(dx * dx * 0.6f + dz * dz * 0.22f) / 16.0f);
  float far = smooth(2, kWallZ, p.z);
  Color c = mix(shade, lit, std::clamp(pool * (1 - 0.5f * far) + 0.12f, 0.0f, 1.0f));
  // The table darkens where it meets the wall, as corners do.
  float corner = 1 - smooth(0, 1.6f, kWallZ - p.z);
  (void)tableY;
  return mix(c, shade * Color{0.85f, 0.85f, 0.9f, 1}, corner * 0.55f);
}

// The wall: brightest low and behind the slime, deepening to lavender upwards and sideways.
Color wallLight(Vec3 p, float tableY) {
  const Color deep{0.66f, 0.58f, 0.84f, 1}, glow{1.02f, 0.97f, 1.02f, 1};
  float up = p.y - tableY;
  float t = std::exp(-(p.x * p.x * 0.35f + up * up * 0.9f) / 60.0f);
  Color c = mix(deep, glow, t);
  float foot = 1 - smooth(0, 1.2f, up);  // the corner shade at the foot of the wall
  return mix(c, deep * Color{0.85f, 0.85f, 0.9f, 1}, foot * 0.5f);
}

// The table seen from above behind the flat slime: a pool round the slime, a little above-left.
Color tableTopLight(Vec3 p, Vec3 centre) {
  const Color shade{0.72f, 0.66f, 0.84f, 1}, lit{1.04f, 1.0f, 0.99f, 1};
  float dx = p.x - centre.x + 0.7f, dy = p.y - centre.y - 0.8f;
  float pool = std::exp(-(dx * dx * 0.8f + dy * dy * 0.5f) / 10.0f);
  return mix(shade, lit, std::clamp(pool * 1.1f, 0.0f, 1.0f));
}

// The shadows read every few vertices of the slime: a soft shadow needs no more, and the
// slime has some ten thousand of them.
constexpr size_t kShadowStride = 4;

// How far the slime is squished: the mean distance of its vertices from their rest places, in
// its object's units (scaled as it is drawn); 0 at rest.
float squash(eng::GameObject& slime) {
  auto* d = slime.getComponent<game::MeshDeformer>();
  if (!d || !d->m_isStart) return 0;
  const auto rest = d->originalVertices(), now = d->displacedVertices();
  if (rest.empty()) return 0;
  double sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < rest.size(); i += kShadowStride, ++n) sum += (now[i] - rest[i]).length();
  return float(sum / double(n)) * slime.transform().localScale.x;
}

// The slime's mesh now (every few vertices): the deformer's displaced vertices once it has run,
// else the mesh's.
template <class F>
void forEachVertex(eng::GameObject& slime, F&& f) {
  if (auto* d = slime.getComponent<game::MeshDeformer>(); d && d->m_isStart) {
    const auto v = d->displacedVertices();
    for (size_t i = 0; i < v.size(); i += kShadowStride) f(v[i]);
    return;
  }
  if (auto* filter = slime.getComponent<eng::MeshFilter>(); filter && filter->sharedMesh) {
    const auto& v = filter->sharedMesh->vertices;
    for (size_t i = 0; i < v.size(); i += kShadowStride) f(v[i]);
  }
}

Color slimeTint(eng::GameObject& slime) {
  auto* r = slime.getComponent<eng::MeshRenderer>();
  return r && r->sharedMaterial ? r->sharedMaterial->color : Color::white();
}

// `press`: 0 at rest, towards 1 squished hard (the contact deepens as the jelly is pressed
// onto the table).
void tintShadow(const PlayStage::Shadow& s, Color tint, float press) {
  if (eng::SpriteRenderer* c = s.contact.get()) {
    Color k = mix(kShadowInk, tint * Color{0.35f, 0.35f, 0.35f, 1}, 0.3f);
    c->color = {k.r, k.g, k.b, std::min(kContactAlpha + 0.2f * press, 0.9f)};
  }
  if (eng::SpriteRenderer* c = s.cast.get()) {
    Color k = mix(kShadowInk, tint * Color{0.55f, 0.55f, 0.55f, 1}, 0.45f);
    c->color = {k.r, k.g, k.b, kCastAlpha};
  }
}

void place(const eng::Handle<eng::SpriteRenderer>& sprite, Vec3 at, float w, float h) {
  if (eng::SpriteRenderer* r = sprite.get()) {
    r->transform().localPosition = at;
    r->transform().localScale = {std::max(w, 0.01f), std::max(h, 0.01f), 1};
  }
}

struct Extent {
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::max()};
  Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
          -std::numeric_limits<float>::max()};
  void add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bool empty() const { return lo.x > hi.x; }
};

eng::Mat4 localMatrix(eng::GameObject& o) {
  const eng::Transform& t = o.transform();
  return eng::Mat4::trs(t.localPosition, t.localRotation, t.localScale);
}

}  // namespace

void PlayStage::onEnable() {
  shape_ = -1;
  placeForShape();
  lateUpdate();
}

void PlayStage::update() {
  placeForShape();
}

void PlayStage::placeForShape() {
  eng::GameObject* plane = m_Slime_Plane.get();
  eng::GameObject* root = gameObject().parent();
  if (!root || !plane || !m_Set_Round.get() || !m_Set_Flat.get()) return;
  const int shape = plane->activeSelf() ? 1 : 0;
  if (shape == shape_) return;
  shape_ = shape;
  const StagePose& pose = shape == 1 ? m_Pose_Flat : m_Pose_Round;
  root->transform().localPosition = pose.position;
  root->transform().setLocalEulerAngles({pose.lean, 0, 0});
  m_Set_Round->setActive(shape == 0);
  m_Set_Flat->setActive(shape == 1);
}

void PlayStage::lateUpdate() {
  if (shape_ == 0) {
    if (eng::GameObject* s = m_Slime_Sphere.get()) fitRoundShadow(*s);
  } else if (shape_ == 1) {
    if (eng::GameObject* s = m_Slime_Plane.get()) fitFlatShadow(*s);
  }
}

void PlayStage::fitRoundShadow(eng::GameObject& slime) {
  // The footprint: the lowest tenth of the slime's height, in the slime object's space.
  const eng::Mat4 m = localMatrix(slime);
  Extent all;
  forEachVertex(slime, [&](Vec3 v) { all.add(m.transformPoint(v)); });
  if (all.empty()) return;
  const float band = all.lo.y + (all.hi.y - all.lo.y) * 0.12f;
  Extent foot;
  forEachVertex(slime, [&](Vec3 v) {
    Vec3 p = m.transformPoint(v);
    if (p.y <= band) foot.add(p);
  });
  if (foot.empty()) foot = all;
  const float w = foot.hi.x - foot.lo.x, d = foot.hi.z - foot.lo.z;
  const float cx = (foot.lo.x + foot.hi.x) * 0.5f, cz = (foot.lo.z + foot.hi.z) * 0.5f;
  const float height = all.hi.y - m_Table_Y;
  // Pressed jelly spreads onto the table: the contact widens with the squish, and pulses with
  // the wobble after it.
  const float press = std::clamp(squash(slime) * 8, 0.0f, 1.0f);
  const float spread = 1 + 0.18f * press;
  place(m_Shadow_Round.contact, {cx, m_Table_Y + 0.012f, cz}, w * 1.3f * spread, d * 1.35f * spread);
  // Thrown along the light, longer the taller the slime stands.
  const float along = std::max(height, 0.0f) * 0.35f;
  const float sx = kLightTravel.x / -kLightTravel.y, sz = kLightTravel.z / -kLightTravel.y;
  place(m_Shadow_Round.cast, {cx + sx * along, m_Table_Y + 0.006f, cz + sz * along}, w * 1.3f + along * 0.5f,
        d * 1.35f + along);
  tintShadow(m_Shadow_Round, slimeTint(slime), press);
}

void PlayStage::fitFlatShadow(eng::GameObject& slime) {
  const eng::Mat4 m = localMatrix(slime);
  Extent all;
  forEachVertex(slime, [&](Vec3 v) { all.add(m.transformPoint(v)); });
  if (all.empty()) return;
  const float w = all.hi.x - all.lo.x, h = all.hi.y - all.lo.y;
  const float cx = (all.lo.x + all.hi.x) * 0.5f, cy = (all.lo.y + all.hi.y) * 0.5f;
  // The slime lies on the table: its shadow rings it, a little towards where the light goes.
  const float lift = std::max(m_Table_Top_Z - all.hi.z, 0.0f);
  const float press = std::clamp(squash(slime) * 8, 0.0f, 1.0f);
  const float spread = 1 + 0.12f * press;
  place(m_Shadow_Flat.contact, {cx + 0.05f, cy - 0.08f, m_Table_Top_Z - 0.012f}, w * 1.28f * spread,
        h * 1.28f * spread);
  place(m_Shadow_Flat.cast, {cx + 0.3f + lift, cy - 0.45f - lift, m_Table_Top_Z - 0.006f}, w * 1.42f,
        h * 1.42f);
  tintShadow(m_Shadow_Flat, slimeTint(slime), press);
}

PlayStage& addPlayStage(eng::World& world, eng::GameObject& root) {
  eng::GameObject& o = world.createObject("Stage", &root);
  auto& stage = o.addComponent<PlayStage>();
  stage.m_Pose_Round = kRoundPose;
  stage.m_Pose_Flat = kFlatPose;
  return stage;
}

void buildStageSets(eng::World& world, PlayStage& stage, const PlaySlimes& slimes) {
  eng::Resources& res = world.resources();
  eng::GameObject& root = *stage.gameObject().parent();
  stage.m_Slime_Sphere = slimes.sphere;
  stage.m_Slime_Plane = slimes.plane;
  auto table = setMaterial(res, "Stage_Table", art::kStageTable);
  auto wall = setMaterial(res, "Stage_Wall", art::kStageWall);

  // The round slime rests on the table: the table top at its rest shape's lowest point.
  Extent rest;
  if (eng::GameObject* s = slimes.sphere.get()) {
    const eng::Mat4 m = localMatrix(*s);
    forEachVertex(*s, [&](Vec3 v) { rest.add(m.transformPoint(v)); });
  }
  const float tableY = rest.empty() ? 0 : rest.lo.y;
  stage.m_Table_Y = tableY;
  eng::GameObject& round = world.createObject("Set_Round", &root);
  setPiece(world, round, "Table",
           grid("Stage_Table_Mesh", {-14, tableY, -14}, {28, 0, 0}, {0, 0, kWallZ + 14}, 14, 18, kPlankTile,
                kPlankTile, [&](Vec3 p) { return tableLight(p, tableY); }),
           table);
  setPiece(world, round, "Wall",
           grid("Stage_Wall_Mesh", {-30, tableY, kWallZ}, {60, 0, 0}, {0, 40, 0}, 20, 16, kWallTile,
                kWallTile, [&](Vec3 p) { return wallLight(p, tableY); }),
           wall);
  stage.m_Shadow_Round.cast = shadowSprite(world, round, "Shadow_Cast", kCastOrder, true);
  stage.m_Shadow_Round.contact = shadowSprite(world, round, "Shadow_Contact", kContactOrder, true);
  stage.m_Set_Round = round.ref();

  // The flat slime lies face up on the table: the table top just behind its back.
  Extent flat;
  if (eng::GameObject* s = slimes.plane.get()) {
    const eng::Mat4 m = localMatrix(*s);
    forEachVertex(*s, [&](Vec3 v) { flat.add(m.transformPoint(v)); });
  }
  const float topZ = flat.empty() ? 3 : flat.hi.z;
  const Vec3 centre = flat.empty() ? Vec3{} : (flat.lo + flat.hi) * 0.5f;
  stage.m_Table_Top_Z = topZ;
  eng::GameObject& flatSet = world.createObject("Set_Flat", &root);
  setPiece(world, flatSet, "Table_Top",
           grid("Stage_Table_Top_Mesh", {-12, -18, topZ}, {24, 0, 0}, {0, 36, 0}, 12, 18, kPlankTile,
                kPlankTile, [&](Vec3 p) { return tableTopLight(p, centre); }),
           table);
  stage.m_Shadow_Flat.cast = shadowSprite(world, flatSet, "Shadow_Cast", kCastOrder, false);
  stage.m_Shadow_Flat.contact = shadowSprite(world, flatSet, "Shadow_Contact", kContactOrder, false);
  stage.m_Set_Flat = flatSet.ref();
  flatSet.setActive(false);
  stage.update();
  stage.lateUpdate();
}

}  // namespace content
