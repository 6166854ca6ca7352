// Ray casts and overlap queries against sphere, box and mesh colliders: hit points and
// normals, misses, rays that start past or inside a shape, distance limits, layer masks, and
// colliders that are switched off, hidden or destroyed.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "tests/platform/physics/test_meshes.h"

namespace {

using namespace eng;
using physics::kInfinity;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// gtest builds a new fixture for each test, so objects, layers and destroy queues in `world` do
// not carry over. The helpers return references to objects the world owns; they must not be used
// once the object is destroyed.
class RaycastTest : public ::testing::Test {
 protected:
  World world;

  // The object has no parent, so its local position is also its world position until a test calls
  // setParent.
  GameObject& sphereAt(Vec3 p, float r, std::string name = "ball") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = p;
    o.addComponent<SphereCollider>().radius = r;
    return o;
  }
  GameObject& boxAt(Vec3 p, Vec3 size, std::string name = "box") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = p;
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  GameObject& meshAt(Vec3 p, std::shared_ptr<Mesh> mesh, std::string name = "slime") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = p;
    o.addComponent<MeshCollider>().mesh = std::move(mesh);
    return o;
  }
  // The direction is normalized here, so distances and `maxDistance` are in world units however a
  // test writes the direction. Tests that call physics::raycast directly must pass a unit
  // direction themselves.
  std::optional<RaycastHit> cast(Vec3 origin, Vec3 dir, float maxDistance = kInfinity,
                                 int mask = kAllLayers) {
    RaycastHit hit;
    if (!physics::raycast(world, {origin, dir.normalized()}, maxDistance, mask, &hit)) return std::nullopt;
    return hit;
  }
};

// One table serves all three shapes because a unit sphere and a 2x2x2 box at the origin both cross
// the axes at 1 and -1 with the same normals there.
struct ShapeCase {
  const char* name;
  Vec3 origin, direction;
  Vec3 point, normal;
};

TEST_F(RaycastTest, EachShapeReportsThePointAndOutwardNormalWhereTheRayEnters) {
  // Unit-radius sphere, 2x2x2 box and a sphere mesh fine enough that its facets sit within
  // a few thousandths of the true surface; each object at the origin, one at a time.
  const ShapeCase cases[] = {
      {"front", {0, 0, -5}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}},
      {"top", {0, 5, 0}, {0, -1, 0}, {0, 1, 0}, {0, 1, 0}},
      {"side", {4, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All three shapes occupy the origin, so each is destroyed at once before the next is made; a
    // leftover would be met at the same point and spoil the next check.
    GameObject& s = sphereAt({}, 1);
    auto hit = cast(c.origin, c.direction);
    ASSERT_TRUE(hit);
    expectNear(hit->point, c.point);
    expectNear(hit->normal, c.normal);
    // For "front" the ray goes from z -5 to z -1, a distance of 4.
    EXPECT_NEAR(hit->distance, (c.point - c.origin).length(), 1e-4f);
    EXPECT_EQ(hit->collider.get(), s.getComponent<SphereCollider>());
    EXPECT_EQ(hit->object.get(), &s);
    // Only mesh hits name a triangle; a sphere or box leaves the index at -1.
    EXPECT_EQ(hit->triangleIndex, -1);
    world.destroyImmediate(s);

    GameObject& b = boxAt({}, {2, 2, 2});
    hit = cast(c.origin, c.direction);
    ASSERT_TRUE(hit);
    expectNear(hit->point, c.point);
    expectNear(hit->normal, c.normal);
    world.destroyImmediate(b);

    GameObject& m = meshAt({}, physics_test::uvSphere(1, 64, 128));
    hit = cast(c.origin, c.direction);
    ASSERT_TRUE(hit);
    // Looser than for the exact shapes: one ring of this mesh spans pi / 64, about 0.05 radians,
    // so a flat facet's normal can lean a few hundredths from the sphere's.
    expectNear(hit->point, c.point, 2e-3f);
    expectNear(hit->normal, c.normal, 0.05f);
    EXPECT_GE(hit->triangleIndex, 0);
    world.destroyImmediate(m);
  }
}

TEST_F(RaycastTest, MissesBehindTheOriginBeyondMaxDistanceAndFromInside) {
  sphereAt({0, 0, 5}, 1, "sphere");
  boxAt({10, 0, 5}, {2, 2, 2});
  meshAt({-10, 0, 5}, physics_test::uvSphere(1, 16, 32));
  // x picks the shape: 0 the sphere, 10 the box, -10 the mesh. All three are centred at z 5 and
  // reach 1 towards the ray, so one pair of limits, 3.9 and 4.01, brackets each front surface at
  // 4. At y 3 the ray passes 2 above their tops.
  for (float x : {0.0f, 10.0f, -10.0f}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(cast({x, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(cast({x, 0, 0}, {0, 0, -1})) << "shape behind the origin";
    EXPECT_FALSE(cast({x, 3, 0}, {0, 0, 1})) << "passes beside it";
    EXPECT_FALSE(cast({x, 0, 0}, {0, 0, 1}, 3.9f)) << "surface is 4 away";
    EXPECT_TRUE(cast({x, 0, 0}, {0, 0, 1}, 4.01f));
  }
  // Convex shapes are hit only from outside; a mesh is a surface, hit from either side.
  EXPECT_FALSE(cast({0, 0, 5}, {0, 0, 1}));
  EXPECT_FALSE(cast({10, 0, 5}, {0, 0, 1}));
  // The ray starts at the mesh's centre and meets the far wall at z 5 + 1 = 6 from within. The
  // outward direction there is +z, so the reported normal has to be turned round to face the ray.
  auto inside = cast({-10, 0, 5}, {0, 0, 1});
  ASSERT_TRUE(inside);
  EXPECT_NEAR(inside->point.z, 6, 2e-2f);
  EXPECT_LT(dot(inside->normal, Vec3{0, 0, 1}), 0) << "normal faces the ray's origin";
  EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 0})) << "a ray without direction hits nothing";
  EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, -1)) << "negative distance";
}

TEST_F(RaycastTest, NearestOfSeveralWinsAndRaycastAllSortsByDistance) {
  // Created in the order far, near, middle, so results in creation order would fail. The front
  // surfaces are at 10 - 1 = 9, 4 - 0.5 = 3.5 and 7 - 0.5 = 6.5.
  GameObject& far = sphereAt({0, 0, 10}, 1, "far");
  GameObject& nearBox = boxAt({0, 0, 4}, {1, 1, 1});
  GameObject& mid = meshAt({0, 0, 7}, physics_test::uvSphere(0.5f, 16, 32));
  auto hit = cast({}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), &nearBox);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
  auto all = physics::raycastAll(world, {{}, {0, 0, 1}}, kInfinity, kAllLayers);
  // ASSERT, because the lines below index three elements.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object.get(), &nearBox);
  EXPECT_EQ(all[1].object.get(), &mid);
  EXPECT_EQ(all[2].object.get(), &far);
  // A limit of 8 keeps the surfaces at 3.5 and 6.5 and drops the one at 9.
  EXPECT_EQ(physics::raycastAll(world, {{}, {0, 0, 1}}, 8, kAllLayers).size(), 2u);
}

TEST_F(RaycastTest, RotatedAndScaledObjectsAreHitInTheirTransform) {
  // A box turned 45 degrees about y under a parent scaled 2x: its corner points at the ray.
  GameObject& parent = world.createObject("holder");
  // The parent's scale applies to the child's offset as well as its size: 2.5 becomes 5 and an
  // edge of 1 becomes 2.
  parent.transform().localScale = {2, 2, 2};
  GameObject& box = world.createObject("box", &parent);
  box.transform().localPosition = {0, 0, 2.5f};  // world z = 5
  box.transform().localRotation = Quat::euler(0, 45, 0);
  box.addComponent<BoxCollider>().size = {1, 1, 1};  // world edge 2
  auto hit = cast({}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // Half the diagonal of a 2x2 square is the square root of 2, so the corner is at 5 - 1.414 =
  // 3.586; an unrotated box would be hit at 4.
  EXPECT_NEAR(hit->point.z, 5 - std::sqrt(2.0f), 1e-4f);
  // A sphere scaled unevenly stays a sphere of its largest scale.
  GameObject& s = sphereAt({6, 0, 5}, 0.5f);
  // The radius becomes 0.5 * 3 = 1.5 and the hit is at 5 - 1.5 = 3.5, though the ray runs along z,
  // where the scale is 1.
  s.transform().localScale = {1, 3, 1};
  hit = cast({6, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 3.5f, 1e-4f);
  // A mesh under a rotation and a non-uniform scale: the flat grid stood upright, facing -z.
  GameObject& wall = meshAt({-6, 0, 5}, physics_test::grid(2, 4));
  // Turning -90 degrees about x sends the grid's up normal to -z and its local z to world y. The z
  // scale therefore stretches the height to 3 each way, and the ray at y 2.5 hits only if scale is
  // applied before rotation.
  wall.transform().localRotation = Quat::euler(-90, 0, 0);
  wall.transform().localScale = {1, 1, 3};
  hit = cast({-6, 2.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit) << "scaled z makes the wall 6 tall";
  EXPECT_NEAR(hit->point.z, 5, 1e-4f);
  expectNear(hit->normal, {0, 0, -1});
}

TEST_F(RaycastTest, LayerMaskSelectsByObjectLayerAndNamedLayers) {
  int slime = layers(world).define("Slime");
  int coin = layers(world).define("CoinGem");
  EXPECT_EQ(layers(world).define("Slime"), slime) << "defining twice returns the same layer";
  GameObject& front = boxAt({0, 0, 3}, {1, 1, 1}, "coin");
  front.layer = coin;
  GameObject& back = sphereAt({0, 0, 8}, 1, "slime");
  back.layer = slime;

  EXPECT_EQ(cast({}, {0, 0, 1})->object.get(), &front);
  // The coin is nearer but filtered out, so the ray must carry on through it to the slime.
  EXPECT_EQ(cast({}, {0, 0, 1}, kInfinity, layerMask(world, {"Slime"}))->object.get(), &back);
  EXPECT_EQ(cast({}, {0, 0, 1}, kInfinity, layerMask({coin}))->object.get(), &front);
  EXPECT_FALSE(cast({}, {0, 0, 1}, kInfinity, layerMask({kDefaultLayer})));
  EXPECT_FALSE(cast({}, {0, 0, 1}, kInfinity, 0));
  eng::log::Capture logged;
  // An unknown name is logged and adds no bit; the known names in the list still count.
  EXPECT_EQ(layerMask(world, {"Nope", "Slime"}), 1 << slime);
  EXPECT_TRUE(logged.contains("Nope"));
}

TEST_F(RaycastTest, TriggersCanBeLeftOut) {
  GameObject& gate = boxAt({0, 0, 3}, {1, 1, 1}, "gate");
  gate.getComponent<BoxCollider>()->isTrigger = true;
  GameObject& wall = boxAt({0, 0, 6}, {1, 1, 1}, "wall");
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(world, {{}, {0, 0, 1}}, kInfinity, kAllLayers, &hit));
  EXPECT_EQ(hit.object.get(), &gate);
  // The same ray now passes through the gate, whose front is at 2.5, and reaches the wall at 5.5.
  ASSERT_TRUE(
      physics::raycast(world, {{}, {0, 0, 1}}, kInfinity, kAllLayers, &hit, physics::TriggerHits::Ignore));
  EXPECT_EQ(hit.object.get(), &wall);
}

TEST_F(RaycastTest, SwitchedOffHiddenAndDestroyedCollidersAreNotHit) {
  GameObject& a = sphereAt({0, 0, 3}, 0.5f, "a");
  GameObject& b = sphereAt({0, 0, 6}, 0.5f, "b");
  GameObject& c = sphereAt({0, 0, 9}, 0.5f, "c");
  GameObject& d = sphereAt({0, 0, 12}, 0.5f, "d");
  // The spheres stand in a row, and each step below removes the nearest by a different means, so
  // the next one should answer. value_or makes a miss show up as a mismatched pointer instead of a
  // read of an empty optional.
  auto first = [&] { return cast({}, {0, 0, 1}).value_or(RaycastHit{}).object.get(); };
  ASSERT_EQ(first(), &a);
  a.getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_EQ(first(), &b);
  b.setActive(false);
  EXPECT_EQ(first(), &c);
  // destroy only queues the object, so the cast must skip it already; the check after runFrame
  // expects the same answer once the frame has run.
  world.destroy(c);
  EXPECT_EQ(first(), &d) << "an object queued for destroy is not hit in the rest of the frame";
  world.runFrame(0.0);
  EXPECT_EQ(first(), &d);
  // Taken before the component is destroyed, so the test can see the handle turn empty. Only the
  // collider goes; its object `d` stays.
  Handle<SphereCollider> dh(d.getComponent<SphereCollider>());
  world.destroyImmediate(*d.getComponent<SphereCollider>());
  EXPECT_FALSE(cast({}, {0, 0, 1}));
  EXPECT_FALSE(dh);

  // Back on: the same colliders are found again.
  a.getComponent<SphereCollider>()->setEnabled(true);
  EXPECT_EQ(first(), &a);
  a.setActive(false);
  b.setActive(true);
  EXPECT_EQ(first(), &b);
  // A child under a parent queued for destroy goes with it.
  GameObject& child = sphereAt({0, 0, 1.5f}, 0.5f, "child");
  // Whether the child keeps its world place at z 1.5 or its local offset from `b`, giving 7.5, it
  // stays on the ray's line, so the miss below can only come from the destroy.
  child.setParent(&b);
  world.destroy(b);
  EXPECT_FALSE(cast({}, {0, 0, 1}));
}

TEST_F(RaycastTest, InstantiatedCopiesAreHitAndTemplatesAreNot) {
  GameObject& root = world.createTemplateRoot("templates");
  GameObject& topping = world.createObject("Topping", &root);
  topping.addComponent<BoxCollider>().size = {1, 1, 1};
  topping.transform().localPosition = {0, 0, 3};
  EXPECT_FALSE(cast({}, {0, 0, 1})) << "template objects never take part";
  GameObject& copy = world.instantiate(topping);
  auto hit = cast({}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The copy has the template's local position, so the point alone could not tell them apart; the
  // object pointer does.
  EXPECT_EQ(hit->object.get(), &copy);
}

TEST_F(RaycastTest, OverlapSphereFindsShapesItTouches) {
  GameObject& s = sphereAt({0, 0, 0}, 1, "s");
  GameObject& b = boxAt({3, 0, 0}, {2, 2, 2});
  GameObject& m = meshAt({0, 0, 6}, physics_test::grid(4, 4));
  // Names are kept in the order overlapSphere returns them, so the first expectation also fixes
  // that order: "s" before "box".
  auto names = [&](Vec3 c, float r, int mask = kAllLayers) {
    std::vector<std::string> out;
    for (auto& h : physics::overlapSphere(world, c, r, mask)) out.push_back(h->gameObject().name);
    return out;
  };
  // The sphere ends at x 1 and the box begins at 3 - 1 = 2, so the centre at 1.5 is 0.5 from both:
  // radius 0.6 touches both, 0.4 neither.
  EXPECT_EQ(names({1.5f, 0, 0}, 0.6f), (std::vector<std::string>{"s", "box"}));
  EXPECT_EQ(names({1.5f, 0, 0}, 0.4f), (std::vector<std::string>{}));
  // The grid is flat at y 0, so the height of the centre is its distance: 0.5 is within 0.6, while
  // 0.7 is not.
  EXPECT_EQ(names({0, 0.5f, 6}, 0.6f), (std::vector<std::string>{"slime"}));
  EXPECT_EQ(names({0, 0.7f, 6}, 0.6f), (std::vector<std::string>{}));
  EXPECT_EQ(names({3, 0, 0}, 0.1f), (std::vector<std::string>{"box"})) << "inside the box counts";
  b.layer = 9;
  EXPECT_EQ(names({1.5f, 0, 0}, 0.6f, layerMask({9})), (std::vector<std::string>{"box"}));
  (void)s;
  (void)m;
}

TEST_F(RaycastTest, CameraRayThroughTheScreenCentreHitsWhatTheCameraFaces) {
  GameObject& camObj = world.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().localPosition = {0, 1, -10};
  Camera& cam = camObj.addComponent<Camera>();
  GameObject& slime = meshAt({0, 1, 0}, physics_test::uvSphere(1.5f, 32, 64));
  slime.layer = layers(world).define("Slime");
  // The centre is computed from the world's own screen size, so the test holds at any resolution.
  // Camera and slime share x 0 and y 1, so this ray runs along z and meets the sphere at -1.5.
  Ray ray = cam.screenPointToRay({float(world.screen().width) / 2, float(world.screen().height) / 2});
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast(world, ray, kInfinity, layerMask(world, {"Slime"}), &hit));
  EXPECT_NEAR(hit.point.z, -1.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-2f);
}

TEST_F(RaycastTest, InspectorGivesTheScreenRectangleOfAColliderAsTheMainCameraSeesIt) {
  GameObject& topping = boxAt({0, 0, 0}, {1, 1, 1}, "Topping");
  EXPECT_FALSE(world.inspector().screenRect(topping)) << "no camera yet";
  GameObject& camObj = world.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().localPosition = {0, 0, -10};
  camObj.addComponent<Camera>();
  auto rect = world.inspector().screenRect(topping);
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->center().x, float(world.screen().width) / 2, 1);
  EXPECT_NEAR(rect->center().y, float(world.screen().height) / 2, 1);
  EXPECT_GT(rect->w, 0);
  topping.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(world.inspector().screenRect(topping));
  // Switched back on first, so that the position behind the camera, z -20 against -10, is the only
  // reason left for having no rectangle.
  topping.getComponent<BoxCollider>()->setEnabled(true);
  topping.transform().localPosition = {0, 0, -20};
  EXPECT_FALSE(world.inspector().screenRect(topping)) << "behind the camera";
}

}  // namespace
