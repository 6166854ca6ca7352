// 2D bodies on Box2D and the events they raise: a body landing on a static box with its
// contact point and normal, a trigger entered once, stayed in and left once, switching between
// kinematic and dynamic, impulses, queries, transforms moved by code, and objects destroyed or
// switched off from inside a collision callback.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace {

using namespace eng;

// Logs each event as "kind:otherName" and, when a flag is set, destroys or hides an object from
// inside the hit callback. Tests read the log after running the world, so a recorder may only be
// read while its own object still exists.
class Recorder2D : public Behaviour<Recorder2D>, public CollisionListener2D {
 public:
  std::vector<std::string> events;
  // Copies, so contact points and normals can be read after the callback and after the step.
  std::vector<Collision2D> hits;
  bool destroyOtherOnHit = false;
  bool destroySelfOnHit = false;
  bool hideSelfOnHit = false;
  void onTriggerEnter2D(Collider2D& o) override { events.push_back("enter:" + o.gameObject().name); }
  void onTriggerExit2D(Collider2D& o) override { events.push_back("exit:" + o.gameObject().name); }
  void onTriggerStay2D(Collider2D& o) override { events.push_back("stay:" + o.gameObject().name); }
  // Logging comes first because it reads the other object's name and writes to this component, and
  // either may be gone after the flags below are acted on.
  void onCollisionEnter2D(Collision2D& c) override {
    events.push_back("hit:" + c.gameObject->name);
    hits.push_back(c);
    if (destroyOtherOnHit) world().destroyImmediate(*c.gameObject);
    if (hideSelfOnHit) gameObject().setActive(false);
    if (destroySelfOnHit) world().destroyImmediate(gameObject());  // last: this is gone after it
  }
  void onCollisionExit2D(Collision2D& c) override { events.push_back("leave:" + c.gameObject->name); }
  int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

// The world is declared first because the physics member is initialized from it. Each test gets
// its own pair.
class Physics2DTest : public ::testing::Test {
 protected:
  World world;
  Physics2DSystem& physics = world.addSystem<Physics2DSystem>();

  GameObject& ball(Vec2 at, float radius = 0.5f, std::string name = "ball") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = {at.x, at.y, 0};
    o.addComponent<Collider2D>(Collider2D::circle(radius));
    o.addComponent<Body2D>();
    return o;
  }
  // Without a Body2D the box is static. The size is the full extent, so height 1 at y = 0 has its
  // top at 0.5.
  GameObject& box(Vec2 at, Vec2 size, std::string name = "floor") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = {at.x, at.y, 0};
    o.addComponent<Collider2D>(Collider2D::box(size));
    return o;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.1 s gives 5.5, which
    // becomes 5 frames, and 0.02 s gives 1.
    int frames = int(seconds * 50 + 0.5);
    for (int i = 0; i < frames; ++i) world.runFrame(0.02);
  }
};

TEST_F(Physics2DTest, BodyFallsAndRestsOnAStaticBoxWithItsContactPointAndNormal) {
  GameObject& b = ball({0, 5});
  auto& rec = b.addComponent<Recorder2D>();
  box({0, 0}, {10, 1});
  run(0.5);
  // The bound is a drop of 0.98 m. Half a second of free fall gives about 1.23 m, which leaves
  // room for the error of stepping.
  EXPECT_LT(b.transform().position().y, 5 - 0.5f * 9.81f * 0.2f) << "falls under gravity";
  run(3);
  EXPECT_NEAR(b.transform().position().y, 1.0f, 0.03f) << "rests on top of the box (0.5 + 0.5)";
  EXPECT_NEAR(b.getComponent<Body2D>()->velocity.y, 0, 0.05f);
  ASSERT_EQ(rec.count("hit:floor"), 1);
  ASSERT_GE(rec.hits[0].contactCount(), 1);
  EXPECT_NEAR(rec.hits[0].getContact(0).point.y, 0.5f, 0.05f);
  EXPECT_NEAR(rec.hits[0].getContact(0).normal.y, 1.0f, 1e-4f) << "from the floor toward the ball";
  // The velocity is the one from before the contact was resolved; afterwards the ball would be
  // nearly at rest.
  EXPECT_LT(rec.hits[0].relativeVelocity.y, -1.0f) << "the ball was moving down into the floor";
  EXPECT_FALSE(rec.hits[0].body) << "the floor is static";
}

TEST_F(Physics2DTest, ListenerOnTheStaticSideHearsTheHitWithTheNormalPointingAtItself) {
  ball({0, 3});
  auto& rec = box({0, 0}, {10, 1}).addComponent<Recorder2D>();
  run(2);
  ASSERT_EQ(rec.count("hit:ball"), 1);
  // The normal depends on who listens: the ball hears +1 for this kind of contact, the floor -1.
  EXPECT_NEAR(rec.hits[0].getContact(0).normal.y, -1.0f, 1e-4f);
  EXPECT_TRUE(rec.hits[0].body);
}

TEST_F(Physics2DTest, TriggerIsEnteredOnceStayedInAndLeftOnce) {
  GameObject& b = ball({0, 4}, 0.25f);
  b.getComponent<Body2D>()->gravityScale = 0;
  // At a steady 4 m/s the ball touches the zone at y = 1.25 after about 0.7 s and leaves it at
  // -1.25 after about 1.3 s. That is some 30 steps inside, far more than the few stays asked for.
  b.getComponent<Body2D>()->velocity = {0, -4};
  GameObject& zone = box({0, 0}, {4, 2}, "zone");
  zone.getComponent<Collider2D>()->isTrigger = true;
  auto& zoneRec = zone.addComponent<Recorder2D>();
  auto& ballRec = b.addComponent<Recorder2D>();
  run(3);
  EXPECT_EQ(ballRec.count("enter:zone"), 1);
  EXPECT_EQ(ballRec.count("exit:zone"), 1);
  EXPECT_EQ(zoneRec.count("enter:ball"), 1);
  EXPECT_EQ(zoneRec.count("exit:ball"), 1);
  EXPECT_GT(zoneRec.count("stay:ball"), 3);
  EXPECT_EQ(ballRec.count("hit:zone"), 0) << "a trigger is not a contact";
  EXPECT_LT(b.transform().position().y, -3) << "passes through";
  auto enter = std::find(ballRec.events.begin(), ballRec.events.end(), "enter:zone");
  auto stay = std::find(ballRec.events.begin(), ballRec.events.end(), "stay:zone");
  auto exit = std::find(ballRec.events.begin(), ballRec.events.end(), "exit:zone");
  // Each search finds the first event of its kind, so this also checks that no stay comes before
  // the enter.
  EXPECT_TRUE(enter < stay && stay < exit);
}

TEST_F(Physics2DTest, KinematicBodyHoldsStillUntilSwitchedBackToDynamic) {
  GameObject& b = ball({0, 5});
  Body2D& body = *b.getComponent<Body2D>();
  body.setKinematic(true);
  run(1);
  EXPECT_FLOAT_EQ(b.transform().position().y, 5) << "no gravity on a kinematic body";
  body.velocity = {1, 0};
  run(1);
  EXPECT_NEAR(b.transform().position().x, 1, 1e-3f) << "kinematic bodies move by their velocity";
  EXPECT_FLOAT_EQ(b.transform().position().y, 5);
  body.setKinematic(false);
  // Drops the sideways 1 m/s given while kinematic, so the body now only falls. Half a second
  // brings it to about 3.8, below the 4.2 limit.
  body.velocity = {};
  run(0.5);
  EXPECT_LT(b.transform().position().y, 4.2f);
  EXPECT_FALSE(body.isKinematic());
}

TEST_F(Physics2DTest, ImpulseChangesVelocityByItsSizeOverTheMass) {
  GameObject& b = ball({0, 0});
  Body2D& body = *b.getComponent<Body2D>();
  body.gravityScale = 0;
  body.mass = 2;
  // (4, 6) / 2 kg = (2, 3) m/s, readable at once, before a step has run. One second at that speed
  // then moves the body by the same numbers.
  body.applyImpulse({4, 6});
  EXPECT_FLOAT_EQ(body.velocity.x, 2);
  EXPECT_FLOAT_EQ(body.velocity.y, 3);
  run(1);
  EXPECT_NEAR(b.transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(b.transform().position().y, 3, 1e-3f);
  body.velocity = {};
  body.addForce({2, 0});  // one step of 2 N on 2 kg: 0.02 m/s
  run(0.02);
  EXPECT_NEAR(body.velocity.x, 0.02f, 1e-5f);
  // Set through the field rather than setKinematic. The impulse that follows has to leave the 0.02
  // from the last step untouched.
  body.bodyType = BodyType2D::Kinematic;
  body.applyImpulse({100, 0});
  EXPECT_NEAR(body.velocity.x, 0.02f, 1e-5f) << "impulses move only dynamic bodies";
}

TEST_F(Physics2DTest, GlobalGravityAndGravityScale) {
  GameObject& a = ball({0, 0}, 0.5f, "a");
  GameObject& b = ball({5, 0}, 0.5f, "b");
  // A negative scale turns gravity round for this body alone: after 1 s at 25 m/s² one ball moves
  // at -25 and the other at +25. They start 5 m apart, so they do not touch.
  b.getComponent<Body2D>()->gravityScale = -1;
  physics2d::setGravity(world, {0, -25});
  EXPECT_FLOAT_EQ(physics2d::gravity(world).y, -25);
  run(1);
  EXPECT_NEAR(a.getComponent<Body2D>()->velocity.y, -25, 0.01f);
  EXPECT_NEAR(b.getComponent<Body2D>()->velocity.y, 25, 0.01f);
}

TEST_F(Physics2DTest, TransformMovedByCodeTeleportsTheBodyAndFreezeRotationHoldsTheAngle) {
  GameObject& b = ball({0, 0});
  Body2D& body = *b.getComponent<Body2D>();
  body.gravityScale = 0;
  body.freezeRotation = true;
  body.angularVelocity = 90;
  run(0.1);
  // The step must take the new x and y from the transform instead of writing the old body position
  // back over them. The z of 3 has no counterpart in 2D and must survive.
  b.transform().localPosition = {10, 20, 3};
  run(0.1);
  EXPECT_NEAR(b.transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(b.transform().position().y, 20, 1e-4f);
  EXPECT_FLOAT_EQ(b.transform().position().z, 3) << "depth is kept";
  // Without the freeze, 90 degrees per second over the 0.2 s run so far would show as about 18
  // degrees.
  EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-3f);
  body.freezeRotation = false;
  body.angularVelocity = 90;
  // With no drag the full rate lasts, and 90 degrees per second for 0.5 s gives 45.
  body.angularDrag = 0;
  run(0.5);
  EXPECT_NEAR(body.rotation(), 45, 0.5f);
}

TEST_F(Physics2DTest, RaycastAndOverlapPointFindCollidersByShapeAndLayer) {
  box({0, 0}, {2, 2}, "wall");
  GameObject& far = box({10, 0}, {2, 2}, "far");
  far.layer = 3;
  GameObject& tri = box({5, 0}, {1, 1}, "zone");
  tri.getComponent<Collider2D>()->isTrigger = true;
  GameObject& ramp = world.createObject("ramp");
  ramp.addComponent<Collider2D>(Collider2D::edge({{-5, 5}, {0, 6}, {5, 5}}));

  // No frame has run yet, so the query has to find colliders that were only just created. The
  // wall's left face is at x = -1, which is 9 from the start.
  RaycastHit2D hit = physics2d::raycast(world, {-10, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "wall");
  EXPECT_NEAR(hit.point.x, -1, 1e-3f);
  EXPECT_NEAR(hit.distance, 9, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  // Coming from the right, the ray crosses "far" and then the zone before it reaches the wall. The
  // mask admits layer 0 only, and the last argument leaves triggers out.
  hit = physics.raycast(world, {20, 0}, {-1, 0}, 100, 1 << 0, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "wall") << "layer 3 and the trigger are filtered out";
  EXPECT_FALSE(physics2d::raycast(world, {-10, 0}, {1, 0}, 5)) << "out of reach";
  // At x = 1 the ramp's line is at y = 5.8, above the wall's top at 1, so the ramp is met first.
  hit = physics2d::raycast(world, {1, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object->name, "ramp");

  ASSERT_TRUE(physics2d::overlapPoint(world, {0.5f, 0.5f}));
  EXPECT_EQ(physics2d::overlapPoint(world, {0.5f, 0.5f})->gameObject().name, "wall");
  // Unlike the filtered ray above, this lookup does find triggers.
  EXPECT_EQ(physics2d::overlapPoint(world, {5, 0})->gameObject().name, "zone");
  EXPECT_FALSE(physics2d::overlapPoint(world, {3, 0}));
  EXPECT_FALSE(physics2d::overlapPoint(world, {10, 0}, 1 << 0));
  // The point is 0.57 from the centre, near a corner: inside the 1 by 1 box but outside a circle
  // of radius 0.5.
  EXPECT_TRUE(tri.getComponent<Collider2D>()->overlapPoint({5.4f, 0.4f}));
}

TEST_F(Physics2DTest, PolygonsOfManyCornersAndMirroredObjectsCollide) {
  std::vector<Vec2> octagonPlus;
  // Twelve points, 30 degrees apart, on an ellipse 6 wide and 1 high. Its top is at 0.5, so the
  // ball of radius 0.25 comes to rest at 0.75.
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * 3.14159265f * 2 / 12;
    octagonPlus.push_back({3 * std::cos(a), 0.5f * std::sin(a)});
  }
  GameObject& plate = world.createObject("plate");
  plate.addComponent<Collider2D>(Collider2D::polygon(octagonPlus));
  plate.transform().localScale = {1, -1, 1};  // mirrored: still the same solid
  GameObject& b = ball({0, 3}, 0.25f);
  run(3);
  EXPECT_NEAR(b.transform().position().y, 0.75f, 0.05f);
  // A Box2D polygon holds at most 8 corners by default, so a fan takes corners 0 to 7 first, then
  // 0, 7 and the last four.
  EXPECT_EQ(physics.nativeFixtureCount(), 2 + 1) << "12 corners in two fan pieces, and the ball";
}

TEST_F(Physics2DTest, ChangingTheScaleRebuildsTheShapeButMirroringABoxDoesNot) {
  GameObject& b = ball({0, 2});
  auto& rec = b.addComponent<Recorder2D>();
  GameObject& floor = box({0, 0}, {10, 1});
  run(2);
  ASSERT_EQ(rec.count("hit:floor"), 1);
  // A box flipped in y has the same outline. Rebuilding it would end the contact and show up as a
  // leave.
  floor.transform().localScale = {1, -1, 1};
  run(0.5);
  EXPECT_EQ(rec.count("leave:floor"), 0) << "the same box: the contact goes on";
  // The top rises from 0.5 to 1.5, around a ball whose centre is at 1.0. The solver has to push it
  // out to 1.5 + 0.5 = 2.0.
  floor.transform().localScale = {1, 3, 1};
  run(1);
  EXPECT_NEAR(b.transform().position().y, 2.0f, 0.05f) << "pushed up on top of the taller box";
}

TEST_F(Physics2DTest, DestroyingEitherSideInsideACollisionCallbackIsSafe) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    GameObject& b = ball({0, 2});
    // A Ref tests false once its object is destroyed, while the plain reference b must not be used
    // after the run in mode 1.
    Ref ballRef = b;
    auto& rec = b.addComponent<Recorder2D>();
    rec.destroyOtherOnHit = mode == 0;
    rec.destroySelfOnHit = mode == 1;
    rec.hideSelfOnHit = mode == 2;
    GameObject& floor = box({0, 0}, {10, 1});
    Ref floorRef = floor;
    // Read only in modes 1 and 2, where the floor survives; rec is read only in mode 0, where the
    // ball does.
    auto& floorRec = floor.addComponent<Recorder2D>();
    run(2);
    if (mode == 0) {
      EXPECT_FALSE(floorRef);
      EXPECT_LT(ballRef->transform().position().y, -2) << "falls on once the floor is gone";
      EXPECT_EQ(rec.count("leave:floor"), 0) << "a destroyed collider ends its pairs silently";
    }
    if (mode == 1) {
      EXPECT_FALSE(ballRef);
      // Whether the floor's listener runs before or after the ball destroys itself is left open,
      // so zero or one hit is accepted.
      EXPECT_LE(floorRec.count("hit:ball"), 1) << "heard before the ball went, or not at all";
    }
    if (mode == 2) {
      EXPECT_FALSE(ballRef->activeSelf());
      EXPECT_EQ(floorRec.count("leave:ball"), 1) << "switched off: the floor hears it leave";
    }
    EXPECT_EQ(physics.nativeBodyCount(), 1) << "the destroyed or hidden side left Box2D";
    // Empties the world for the next mode. The ball hidden in mode 2 still exists, so its Ref is
    // true and it is destroyed here too.
    if (ballRef) world.destroyImmediate(*ballRef);
    if (floorRef) world.destroyImmediate(*floorRef);
    run(0.02);
    EXPECT_EQ(physics.nativeBodyCount(), 0);
  }
}

TEST_F(Physics2DTest, InactiveAndDeferredDestroyedObjectsLeaveAtTheNextStep) {
  GameObject& b = ball({0, 0});
  box({5, 0}, {1, 1});
  run(0.02);
  // The static box has a native body of its own, so it is counted along with the ball.
  EXPECT_EQ(physics.nativeBodyCount(), 2);
  b.setActive(false);
  run(0.02);
  EXPECT_EQ(physics.nativeBodyCount(), 1);
  b.setActive(true);
  run(0.02);
  EXPECT_EQ(physics.nativeBodyCount(), 2);
  world.destroy(b);
  run(0.02);
  EXPECT_EQ(physics.nativeBodyCount(), 1);
}

TEST_F(Physics2DTest, ChildCollidersMoveWithTheirBodyAndCopiesGetTheirOwn) {
  GameObject& root = world.createObject("car");
  root.transform().localPosition = {0, 3, 0};
  root.addComponent<Body2D>();
  // The collider sits on the child and the Body2D on the root, so the wheel has to become part of
  // the root's body.
  GameObject& wheel = world.createObject("wheel", &root);
  wheel.transform().localPosition = {1, 0, 0};
  wheel.addComponent<Collider2D>(Collider2D::circle(0.5f));
  box({0, 0}, {10, 1});
  GameObject& copy = world.instantiate(root);
  // Moves the copy aside, with its wheel at x = -2, still above the 10 wide floor and clear of the
  // first car.
  copy.transform().localPosition = {-3, 3, 0};
  run(3);
  EXPECT_NEAR(root.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(copy.transform().position().y, 1.0f, 0.05f);
  // One for each car and one for the floor; the wheels add none.
  EXPECT_EQ(physics.nativeBodyCount(), 3);
  EXPECT_EQ(root.getComponent<Body2D>()->typeName(), "Body2D");
  EXPECT_EQ(wheel.getComponent<Collider2D>()->typeName(), "Collider2D");
}

}  // namespace
