// The surface painter: gradients, the paint texture's set-up and restore, snapshots, and a held
// pointer painting a sphere through the main camera (where, when not, and without gaps).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_systems.h"
#include "platform/log/log.h"
#include "platform/paint/paint.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui_factory.h"

namespace {

using namespace eng;

void expectColor(Color got, Color want, float tol = 1e-4f) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
  EXPECT_NEAR(got.a, want.a, tol);
}

// ---- Gradient ----

TEST(GradientTest, EvaluatesClampedAndLinearBetweenTheKeysAroundT) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 0};
  const Gradient ramp{{{0, red}, {1, blue}}};
  const Gradient inner{{{0.75f, blue}, {0.25f, red}}};  // keys out of order, none at the ends
  const Gradient three{{{0, red}, {0.5f, green}, {1, blue}}};
  struct Case {
    const char* name;
    const Gradient* g;
    float t;
    Color want;
  };
  const Gradient none{};
  const Gradient solid = Gradient::solid(green);
  const Case cases[] = {
      {"no keys is white", &none, 0.3f, Color::white()},
      {"solid anywhere", &solid, 0.9f, green},
      {"start", &ramp, 0, red},
      {"middle", &ramp, 0.5f, {0.5f, 0, 0.5f, 1}},
      {"below 0 clamps", &ramp, -3, red},
      {"above 1 clamps", &ramp, 7, blue},
      {"NaN reads as 0", &ramp, std::nanf(""), red},
      {"before the first key", &inner, 0.1f, red},
      {"after the last key", &inner, 0.9f, blue},
      {"between unordered keys", &inner, 0.5f, {0.5f, 0, 0.5f, 1}},
      {"on a middle key", &three, 0.5f, green},
      {"second span", &three, 0.75f, {0, 0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectColor(c.g->evaluate(c.t), c.want);
  }
}

// ---- fixture: a unit sphere three units in front of the main camera ----

class PaintTest : public ::testing::Test {
 public:  // the case tables below reach in through lambdas
  World world;
  GameObject* model = nullptr;
  std::shared_ptr<Material> material;
  std::shared_ptr<Texture> picture;

  void SetUp() override {
    log::setQuiet(true);
    world.screen().resize(200, 200);
    installEngineSystems(world);
    GameObject& cam = world.createObject("Main Camera");
    cam.transform().localPosition = {0, 0, -3};
    cam.addComponent<Camera>().isMain = true;

    picture = Texture::make("Stripes", 8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) picture->setPixel(x, y, x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    material = std::make_shared<Material>();
    material->name = "Slime";
    material->mainTexture = picture;
    material->textureScale = {2, 2};
  }
  void TearDown() override { log::setQuiet(false); }

  void setSetting(std::string value) {
    auto settings = std::make_unique<Settings>();
    settings->applyOverride("paint_texture_size=" + value);
    world.services().set<Settings>(std::move(settings));
  }

  // A unit sphere model drawn with `material`, hit through a mesh collider on the drawn mesh
  // or (sphereCollider > 0) a sphere collider of that radius.
  GameObject& makeModel(float sphereCollider = 0, int size = 128) {
    GameObject& o = world.createObject("Slime");
    auto mesh = shapes::sphere(1, 48, 24);
    o.addComponent<MeshFilter>(mesh);
    o.addComponent<MeshRenderer>(material);
    if (sphereCollider <= 0)
      o.addComponent<MeshCollider>().mesh = mesh;
    else
      o.addComponent<SphereCollider>().radius = sphereCollider;
    o.addComponent<Paintable>().activated = true;
    setSetting(std::to_string(size));
    o.addComponent<PaintableTexture>();
    model = &o;
    return o;
  }
  DecalPainter& makeBrush(Color tint = {1, 0, 0, 1}) {
    auto& d = world.createObject("Brush").addComponent<DecalPainter>();
    d.gradient = Gradient::solid(tint);
    return d;
  }
  void whiten() {
    auto tex = model->getComponent<PaintableTexture>()->current();
    std::fill(tex->rgba.begin(), tex->rgba.end(), uint8_t(255));
  }
  Texture& paint() { return *model->getComponent<PaintableTexture>()->current(); }
  static bool painted(const Texture& t, int x, int y) { return t.pixel(x, y).g < 0.8f; }
  int paintedCount() {
    const Texture& t = paint();
    int n = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) n += painted(t, x, y);
    return n;
  }
  void frame() { world.runFrame(1.0 / 60); }
  void press(Vec2 p) {
    world.input().queuePointerDown(0, p);
    frame();
  }
  void moveTo(Vec2 p) {
    world.input().queuePointerMove(0, p);
    frame();
  }
  void release() {
    world.input().queuePointerUp(0);
    frame();
  }
};

// ---- PaintableTexture ----

TEST_F(PaintTest, TextureSizeComesFromThePartTheSettingOrTheDefault) {
  struct Case {
    const char* setting;  // null: no Settings service
    int partSize;
    int want;
  };
  const Case cases[] = {
      {nullptr, 0, 1024}, {"48", 0, 48}, {"48", 16, 16}, {"0", 0, 1024}, {"99999", 0, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting ? c.setting : "none") + " / " + std::to_string(c.partSize));
    if (c.setting) setSetting(c.setting);
    GameObject& o = world.createObject("Model");
    o.addComponent<MeshFilter>(shapes::sphere());
    o.addComponent<MeshRenderer>(material);
    auto& part = o.addComponent<PaintableTexture>();
    part.size = c.partSize;
    frame();  // start honours a size set after adding
    ASSERT_NE(part.current(), nullptr);
    EXPECT_EQ(part.current()->width, c.want);
    EXPECT_EQ(part.current()->height, c.want);
    EXPECT_EQ(part.current()->rgba.size(), size_t(c.want) * size_t(c.want) * 4);
    world.destroyImmediate(o);
  }
}

TEST_F(PaintTest, TextureIsFilledFromTheMainTextureWithItsScaleAndShownInItsPlace) {
  GameObject& other = world.createObject("Other");  // shares the material
  other.addComponent<MeshRenderer>(material);
  makeModel(0, 32);
  auto* part = model->getComponent<PaintableTexture>();
  std::shared_ptr<Texture> tex = part->current();
  ASSERT_NE(tex, nullptr);
  // Scale 2: the red/blue stripes twice across, wrapping.
  expectColor(tex->pixel(3, 5), {1, 0, 0, 1}, 0.01f);
  expectColor(tex->pixel(11, 20), {0, 0, 1, 1}, 0.01f);
  expectColor(tex->pixel(19, 0), {1, 0, 0, 1}, 0.01f);
  expectColor(tex->pixel(27, 31), {0, 0, 1, 1}, 0.01f);

  auto shown = model->getComponent<MeshRenderer>()->sharedMaterial;
  EXPECT_EQ(shown->mainTexture, tex);
  EXPECT_EQ(shown->textureScale.x, 1);  // the tiling is in the pixels now
  EXPECT_TRUE(tex->repeat);
  EXPECT_FALSE(tex->mipmaps) << "re-uploaded while painting";
  EXPECT_EQ(material->mainTexture, picture) << "the shared material is left alone";
  EXPECT_EQ(other.getComponent<MeshRenderer>()->sharedMaterial->mainTexture, picture);

  world.destroyImmediate(*part);
  EXPECT_EQ(shown->mainTexture, picture);
  EXPECT_EQ(shown->textureScale.x, 2);
}

TEST_F(PaintTest, TextureWithoutAMainTextureIsWhiteAndWithoutARendererThereIsNone) {
  material->mainTexture = nullptr;
  makeModel(0, 8);
  for (uint8_t b : paint().rgba) ASSERT_EQ(b, 255);

  auto& bare = world.createObject("Bare").addComponent<PaintableTexture>();
  EXPECT_EQ(bare.current(), nullptr);
  EXPECT_EQ(paintSnapshot(bare), nullptr);
}

TEST_F(PaintTest, InstantiatedModelPaintsItsOwnTextureAndRestoresTheOriginal) {
  makeModel(0, 16);
  auto* part = model->getComponent<PaintableTexture>();
  part->current()->setPixel(0, 0, Color{0, 1, 0, 1});
  GameObject& copy = world.instantiate(*model);
  auto* copyPart = copy.getComponent<PaintableTexture>();
  ASSERT_NE(copyPart->current(), nullptr);
  EXPECT_NE(copyPart->current(), part->current());
  EXPECT_EQ(copyPart->current()->width, 16);
  expectColor(copyPart->current()->pixel(0, 0), {0, 1, 0, 1}, 0.01f);  // starts from what was shown
  auto copyMaterial = copy.getComponent<MeshRenderer>()->sharedMaterial;
  EXPECT_EQ(copyMaterial->mainTexture, copyPart->current());
  world.destroyImmediate(*copyPart);
  EXPECT_EQ(copyMaterial->mainTexture, picture);
}

// ---- snapshot ----

TEST_F(PaintTest, SnapshotIsASeparateCopyOfTheRightSize) {
  makeModel(0, 64);
  auto* part = model->getComponent<PaintableTexture>();
  std::shared_ptr<Texture> shot = paintSnapshot(*part);
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot, part->current());
  EXPECT_EQ(shot->width, 64);
  EXPECT_EQ(shot->height, 64);
  EXPECT_TRUE(shot->repeat);
  EXPECT_TRUE(shot->mipmaps) << "drawn tiled and small";
  EXPECT_EQ(shot->rgba, part->current()->rgba);
  const std::vector<uint8_t> before = shot->rgba;

  makeBrush();
  press({100, 100});
  moveTo({120, 110});
  release();
  EXPECT_NE(part->current()->rgba, before) << "the brush painted";
  EXPECT_EQ(shot->rgba, before) << "the snapshot did not follow";
}

// ---- painting with a held pointer ----

// Where the camera's ray through `screen` meets a sphere of `hitRadius` at the origin, taken
// in to the unit sphere and read as the sphere mesh lays out its texture: u around the equator
// from +X towards +Z, v from the bottom pole.
// `model`, when given, turns the world point into its own space first.
Vec2 expectedUv(World& world, Vec2 screen, float hitRadius = 1, const GameObject* model = nullptr) {
  Ray ray = Camera::main(world)->screenPointToRay(screen);
  float b = dot(ray.origin, ray.direction), c = dot(ray.origin, ray.origin) - hitRadius * hitRadius;
  float t = -b - std::sqrt(b * b - c);
  Vec3 p = ray.at(t).normalized();
  if (model) p = model->transform().worldToLocal().transformPoint(p);
  const float pi = 3.14159265f;
  float phi = std::atan2(p.z, p.x);
  if (phi < 0) phi += 2 * pi;
  return {phi / (2 * pi), std::acos(-p.y) / pi};
}

class PaintStrokeTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    material->mainTexture = nullptr;  // white, so any tint shows
  }
  bool paintedAt(Vec2 uv) {
    const Texture& t = paint();
    return painted(t, int(uv.x * float(t.width)), int(uv.y * float(t.height)));
  }
};

TEST_F(PaintStrokeTest, HeldPointerPaintsWhereItsRayMeetsTheSurface) {
  struct Case {
    const char* name;
    float sphereCollider;  // 0: a mesh collider on the drawn mesh
    Vec2 screen;
    float turnY = 0;  // the model turned about its vertical axis, degrees
  };
  const Case cases[] = {
      {"mesh collider, centre", 0, {100, 100}},
      {"mesh collider, off centre", 0, {130, 80}},
      {"sphere collider, centre", 1, {100, 100}},
      {"sphere collider, off centre", 1, {130, 80}},
      // The ray meets the larger collider but passes beside the mesh: the mesh point under it.
      {"sphere collider around the mesh, beside it", 1.3f, {165, 100}},
      // The texture turns with the model; turned 70 degrees the point lies on the texture's
      // seam (u near 1), so the stamp wraps round to u near 0.
      {"mesh collider, model turned", 0, {130, 80}, 70},
      {"sphere collider, model turned", 1, {130, 80}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeModel(c.sphereCollider, 128);
    model->transform().setLocalEulerAngles({0, c.turnY, 0});
    makeBrush();
    press(c.screen);
    Vec2 uv = expectedUv(world, c.screen, c.sphereCollider > 0 ? c.sphereCollider : 1, model);
    EXPECT_TRUE(paintedAt(uv));
    // One stamp of radius 0.06: painted within it, nothing a little further out.
    const Texture& t = paint();
    const float r = 0.06f * 128;
    int inside = 0, outside = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        if (!painted(t, x, y)) continue;
        float dx = std::abs(float(x) + 0.5f - uv.x * 128), dy = float(y) + 0.5f - uv.y * 128;
        dx = std::min(dx, 128 - dx);  // a stamp on the seam wraps round to the other side
        (std::sqrt(dx * dx + dy * dy) <= r + 1.5f ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    release();
    for (GameObject* o : {model, world.find("Brush")}) world.destroyImmediate(*o);
  }
}

TEST_F(PaintStrokeTest, NothingIsPaintedUnlessThePartIsOnAndActivatedAndThePointerIsOffTheUi) {
  struct Case {
    const char* name;
    void (*prepare)(PaintStrokeTest&);
  };
  const Case cases[] = {
      {"part switched off",
       [](PaintStrokeTest& t) { t.model->getComponent<Paintable>()->setEnabled(false); }},
      {"not activated", [](PaintStrokeTest& t) { t.model->getComponent<Paintable>()->activated = false; }},
      {"brush switched off",
       [](PaintStrokeTest& t) { t.world.find("Brush")->getComponent<DecalPainter>()->setEnabled(false); }},
      {"no paintable part",
       [](PaintStrokeTest& t) { t.world.destroyImmediate(*t.model->getComponent<Paintable>()); }},
      {"pointer over the UI",
       [](PaintStrokeTest& t) {
         GameObject& canvas = ui::makeCanvas(t.world, "Canvas");
         ui::makeImage(canvas, "Panel", ui::stretched(), Color{1, 1, 1, 0.5f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeModel(0, 64);
    makeBrush();
    c.prepare(*this);
    press({100, 100});
    moveTo({120, 100});
    EXPECT_EQ(paintedCount(), 0);
    release();
    for (const char* name : {"Slime", "Brush", "Canvas"})
      if (GameObject* o = world.find(name)) world.destroyImmediate(*o);
  }
}

TEST_F(PaintStrokeTest, FastStrokeIsContinuousAndUploadsOnlyItsRows) {
  makeModel(0, 256);
  DecalPainter& brush = makeBrush();
  brush.gradient = Gradient({1, 0, 0, 1}, {0, 0, 1, 1});
  const Vec2 from{45, 100}, to{155, 100};  // most of the sphere's width in one frame
  const Vec2 uvFrom = expectedUv(world, from), uvTo = expectedUv(world, to);
  brush.gradientLength = uvTo.x - uvFrom.x;
  press(from);
  const uint64_t before = paint().version;
  moveTo(to);
  const Texture& t = paint();
  EXPECT_EQ(t.version, before + 1) << "one upload for the frame";
  EXPECT_EQ(t.dirtyRowsVersion, t.version);
  EXPECT_LE(t.dirtyRowsBegin, 128);
  EXPECT_GE(t.dirtyRowsEnd, 129);
  EXPECT_LT(t.dirtyRowsEnd - t.dirtyRowsBegin, t.height / 2) << "only the stroke's rows";

  const int row = int(0.5f * 256);
  for (int x = int(uvFrom.x * 256); x <= int(uvTo.x * 256); ++x)
    ASSERT_TRUE(painted(t, x, row)) << "gap at " << x;
  // The tint runs along the stroke: red where it began, blue where it is now.
  Color start = t.pixel(int(uvFrom.x * 256), row), end = t.pixel(int(uvTo.x * 256), row);
  // (Neighbouring stamps overlap, so the ends are blends leaning each way.)
  EXPECT_GT(start.r - start.b, 0.3f);
  EXPECT_GT(end.b - end.r, 0.3f);
  // Still held without moving: no more stamps, no upload.
  frame();
  EXPECT_EQ(paint().version, before + 1);
}

TEST_F(PaintStrokeTest, StrokeThatLeavesTheModelStartsAgainWhereItComesBack) {
  makeModel(0, 128);
  makeBrush();
  const Vec2 a{60, 100}, off{100, 190}, b{140, 100};
  press(a);
  moveTo(off);
  moveTo(b);
  EXPECT_TRUE(paintedAt(expectedUv(world, a)));
  EXPECT_TRUE(paintedAt(expectedUv(world, b)));
  EXPECT_FALSE(paintedAt(expectedUv(world, {100, 100}))) << "nothing painted across the gap";
  // Released and pressed elsewhere: a new stroke, not a line from the last point.
  release();
  press(a);
  EXPECT_FALSE(paintedAt(expectedUv(world, {100, 100})));
}

// ---- the stamp itself ----

TEST(DecalStampTest, PictureMasksByAlphaOrByBrightnessAndWrapsOverTheEdge) {
  // Left half of each picture is the "ink": opaque green, or white on black.
  auto withAlpha = Texture::make("Half", 8, 8, Color::clear());
  auto opaque = Texture::make("Mask", 8, 8, Color::black());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) {
      withAlpha->setPixel(x, y, Color{0, 1, 0, 1});
      opaque->setPixel(x, y, Color::white());
    }
  struct Case {
    const char* name;
    std::shared_ptr<Texture> picture;
    Color tint;
    Color ink;  // expected colour on the left half
  };
  const Case cases[] = {
      {"alpha: the picture's colours times the tint", withAlpha, {1, 1, 1, 1}, {0, 1, 0, 1}},
      {"alpha, tinted", withAlpha, {1, 0.5f, 1, 1}, {0, 0.5f, 0, 1}},
      {"brightness: the tint alone", opaque, {1, 0, 0, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = Texture::make("Paint", 100, 100, Color::white());
    DecalPainter brush;
    brush.texture = c.picture;
    brush.radius = 0.1f;
    int begin = 0, end = 0;
    brush.stamp(*target, {0.5f, 0.5f}, c.tint, &begin, &end);
    expectColor(target->pixel(45, 50), c.ink, 0.02f);
    expectColor(target->pixel(55, 50), Color::white(), 0.02f);
    expectColor(target->pixel(45, 65), Color::white(), 0.02f);  // outside the stamp
    EXPECT_EQ(begin, 40);
    EXPECT_EQ(end, 61);
  }
  // Over the left edge: the stamp goes on at the right edge, and every row may have changed.
  auto target = Texture::make("Paint", 100, 100, Color::white());
  DecalPainter dot;
  int begin = 0, end = 0;
  dot.stamp(*target, {0.0f, 0.02f}, {0, 0, 1, 1}, &begin, &end);
  EXPECT_LT(target->pixel(0, 2).r, 0.1f);
  EXPECT_LT(target->pixel(99, 2).r, 0.1f);
  EXPECT_LT(target->pixel(0, 99).r, 0.9f);
  EXPECT_EQ(begin, 0);
  EXPECT_EQ(end, 100);
}

}  // namespace
