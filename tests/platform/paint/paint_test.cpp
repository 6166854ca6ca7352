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
 protected:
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

  // A sphere model drawn with `material`, hit through a mesh collider or a sphere collider.
  GameObject& makeModel(bool meshCollider = true, int size = 128) {
    GameObject& o = world.createObject("Slime");
    auto mesh = shapes::sphere(1, 48, 24);
    o.addComponent<MeshFilter>(mesh);
    o.addComponent<MeshRenderer>(material);
    if (meshCollider)
      o.addComponent<MeshCollider>().mesh = mesh;
    else
      o.addComponent<SphereCollider>().radius = 1;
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
  makeModel(true, 32);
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
  EXPECT_EQ(material->mainTexture, picture) << "the shared material is left alone";
  EXPECT_EQ(other.getComponent<MeshRenderer>()->sharedMaterial->mainTexture, picture);

  world.destroyImmediate(*part);
  EXPECT_EQ(shown->mainTexture, picture);
  EXPECT_EQ(shown->textureScale.x, 2);
}

TEST_F(PaintTest, TextureWithoutAMainTextureIsWhiteAndWithoutARendererThereIsNone) {
  material->mainTexture = nullptr;
  makeModel(true, 8);
  for (uint8_t b : paint().rgba) ASSERT_EQ(b, 255);

  auto& bare = world.createObject("Bare").addComponent<PaintableTexture>();
  EXPECT_EQ(bare.current(), nullptr);
  EXPECT_EQ(paintSnapshot(bare), nullptr);
}

TEST_F(PaintTest, InstantiatedModelPaintsItsOwnTextureAndRestoresTheOriginal) {
  makeModel(true, 16);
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
  makeModel(true, 64);
  auto* part = model->getComponent<PaintableTexture>();
  std::shared_ptr<Texture> shot = paintSnapshot(*part);
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot, part->current());
  EXPECT_EQ(shot->width, 64);
  EXPECT_EQ(shot->height, 64);
  EXPECT_TRUE(shot->repeat);
  EXPECT_EQ(shot->rgba, part->current()->rgba);
  const std::vector<uint8_t> before = shot->rgba;

  makeBrush();
  press({100, 100});
  moveTo({120, 110});
  release();
  EXPECT_NE(part->current()->rgba, before) << "the brush painted";
  EXPECT_EQ(shot->rgba, before) << "the snapshot did not follow";
}

}  // namespace
