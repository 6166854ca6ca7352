// Renderers without a graphics library: per-object instances of shared meshes and materials,
// bounds, and the screen rectangles scripts and the tree printer read.
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_platform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Checks how objects share or own what they draw, then the boxes and rectangles derived from it.
// materialInstance() and meshInstance() copy on the first call and store the copy in
// sharedMaterial or sharedMesh, so the shared field afterwards holds the object's own version.
// renderBounds() gives a box in world units and the inspector projects an object to pixels through
// the main camera; both give an empty result where nothing would be drawn.
TEST(MeshRendererTest, MaterialInstanceIsMadeOnceAndLeavesTheSharedOneAlone) {
  World world;
  auto shared = std::make_shared<Material>();
  shared->name = "Jelly";
  GameObject& a = world.createObject("A");
  auto& ra = a.addComponent<MeshRenderer>(shared);
  auto& rb = world.createObject("B").addComponent<MeshRenderer>(shared);

  std::shared_ptr<Material> mine = ra.materialInstance();
  mine->color = Color{1, 0, 0, 1};
  EXPECT_EQ(ra.materialInstance(), mine) << "the same instance on every later call";
  EXPECT_EQ(ra.sharedMaterial, mine) << "the instance is what is drawn";
  EXPECT_EQ(mine->name, "Jelly (Instance)");
  EXPECT_EQ(shared->color, Color::white());
  EXPECT_EQ(rb.sharedMaterial, shared);

  // A copy shows what the original showed and makes its own instance when it needs one.
  auto* copy = world.instantiate(a).getComponent<MeshRenderer>();
  EXPECT_EQ(copy->sharedMaterial, mine);
  EXPECT_NE(copy->materialInstance(), mine);
  EXPECT_EQ(copy->materialInstance()->color, (Color{1, 0, 0, 1}));

  // Assigning another shared material starts over.
  auto other = std::make_shared<Material>();
  ra.sharedMaterial = other;
  EXPECT_NE(ra.materialInstance(), other);
  EXPECT_EQ(other->color, Color::white());
}

TEST(MeshRendererTest, MeshInstanceCopiesTheSharedMeshForThisObjectOnly) {
  World world;
  auto sphere = shapes::sphere();
  auto& fa = world.createObject("A").addComponent<MeshFilter>(sphere);
  auto& fb = world.createObject("B").addComponent<MeshFilter>(sphere);
  std::shared_ptr<Mesh> own = fa.meshInstance();
  // Edits the copy directly; the checks below show that neither the source mesh nor the other
  // filter sees it.
  own->vertices[0] = {9, 9, 9};
  EXPECT_EQ(fa.meshInstance(), own);
  EXPECT_EQ(fa.sharedMesh, own);
  EXPECT_NE(sphere->vertices[0], (Vec3{9, 9, 9}));
  EXPECT_EQ(fb.sharedMesh, sphere);
  // A filter without a mesh gets a new empty one, not null, so callers can fill it at once.
  EXPECT_TRUE(world.createObject("C").addComponent<MeshFilter>().meshInstance()->vertices.empty());
}

TEST(MeshRendererTest, RenderBoundsFollowTheTransformAndTheSpritePivot) {
  World world;
  GameObject& ball = world.createObject("Ball");
  ball.addComponent<MeshFilter>(shapes::sphere(0.5f));
  ball.addComponent<MeshRenderer>();
  ball.transform().localPosition = {1, 2, 3};
  ball.transform().localScale = {2, 2, 2};
  auto b = renderBounds(ball);
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->center.x, 1, 1e-5f);
  EXPECT_NEAR(b->center.z, 3, 1e-5f);
  // Extents are half sizes: a radius of 0.5 scaled by 2 gives 1.
  EXPECT_NEAR(b->extents.y, 1, 1e-5f);

  GameObject& coin = world.createObject("Coin");
  auto sprite = Sprite::fromTexture("coin", Texture::make("coin", 100, 50));
  sprite->pivot = {0, 0};  // lower-left corner on the object
  coin.addComponent<SpriteRenderer>(sprite);
  coin.transform().localPosition = {0, 1, 0};
  // The 100 x 50 texture comes out 1 x 0.5 units, which is 100 pixels to the unit. With the pivot
  // in the corner the box starts at the object and runs from y = 1 to 1.5; a centred pivot would
  // shift it by half its size.
  auto s = renderBounds(coin);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->min().x, 0, 1e-5f);
  EXPECT_NEAR(s->max().x, 1, 1e-5f);
  EXPECT_NEAR(s->min().y, 1, 1e-5f);
  EXPECT_NEAR(s->max().y, 1.5f, 1e-5f);

  EXPECT_FALSE(renderBounds(world.createObject("Empty")));
  GameObject& filterOnly = world.createObject("NoRenderer");
  filterOnly.addComponent<MeshFilter>(shapes::box());
  EXPECT_FALSE(renderBounds(filterOnly)) << "a mesh without a renderer draws nothing";
}

TEST(MeshRendererTest, InspectorGivesTheProjectedRectThroughTheMainCamera) {
  World world;
  headless::HeadlessPlatform platform(world, 1000, 2000);
  GameObject& cam = world.createObject("Main Camera");
  // The tag is set so that the inspector can find the camera to project through.
  cam.tag = "MainCamera";
  auto& camera = cam.addComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;  // 10 units high on 2000 pixels: 200 px per unit
  cam.transform().localPosition = {0, 0, -10};

  GameObject& box = world.createObject("Box");
  box.addComponent<MeshFilter>(shapes::box({1, 2, 1}));
  box.addComponent<MeshRenderer>();
  box.transform().localPosition = {2, 0, 0};  // to the right of the centre
  auto r = world.inspector().screenRect(box);
  ASSERT_TRUE(r);
  // The box is 1 wide and centred on x = 2, so its left edge is at 1.5 units, or 300 px right of
  // the middle: 800.
  EXPECT_NEAR(r->x, 500 + 1.5f * 200, 0.5f);
  EXPECT_NEAR(r->w, 200, 0.5f);
  // It is 2 high around the middle, so it reaches 200 px to either side of 1000.
  EXPECT_NEAR(r->y, 1000 - 200, 0.5f);
  EXPECT_NEAR(r->h, 400, 0.5f);

  // The camera stands at z = -10 and looks along +Z, so this point has a negative depth and must
  // give no rectangle, not a mirrored one.
  box.transform().localPosition = {0, 0, -20};  // behind the camera
  EXPECT_FALSE(world.inspector().screenRect(box));
  // The camera's object has no renderer.
  EXPECT_FALSE(world.inspector().screenRect(cam));
  installRenderInspector(world);  // a second install adds no second provider
  box.transform().localPosition = {0, 0, 0};
  EXPECT_TRUE(world.inspector().screenRect(box));
}

}  // namespace
