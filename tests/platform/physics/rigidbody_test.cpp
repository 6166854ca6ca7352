// Bodies under gravity, forces and contacts, and the trigger and contact events they raise:
// a ball bouncing to rest on a box and on a mesh, ball-on-ball restitution, triggers entered
// once and left once, the tower ball's bounce driven from a trigger, constraints, and the
// same motion for the same inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "tests/platform/physics/test_meshes.h"

namespace {

using namespace eng;

// Records every event it hears as "kind:otherName".
class Recorder : public Behaviour<Recorder>, public CollisionListener {
 public:
  // Both trigger and contact events go into this one list in arrival order, so a test that
  // compares the whole vector also proves that nothing else was heard.
  std::vector<std::string> events;
  // Holds copies, so a hit can still be inspected frames after its callback returned; hits[0] is
  // the first impact.
  std::vector<Collision> hits;
  void onTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name); }
  void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name); }
  void onCollisionEnter(Collision& c) override {
    events.push_back("hit:" + c.gameObject->name);
    hits.push_back(c);
  }
  void onCollisionExit(Collision& c) override { events.push_back("leave:" + c.gameObject->name); }
  int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

// googletest builds a fresh fixture for each test, so worlds are not shared. The world member must
// stay above physics, whose initializer uses it.
class RigidbodyTest : public ::testing::Test {
 protected:
  World world;
  PhysicsSystem& physics = world.addSystem<PhysicsSystem>();

  GameObject& ball(Vec3 at, float radius = 0.5f, std::string name = "ball") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = at;
    o.addComponent<SphereCollider>().radius = radius;
    o.addComponent<Rigidbody>();
    return o;
  }
  // There is no Rigidbody here, so the box is static until a test adds one. The size is the full
  // extent: height 1 at y = 0 puts the top face at y = 0.5.
  GameObject& box(Vec3 at, Vec3 size, std::string name = "floor") {
    GameObject& o = world.createObject(std::move(name));
    o.transform().localPosition = at;
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  // Rounding to the nearest frame keeps a quotient that lands just under a whole number from
  // losing a step; 0.5 s gives 25 frames.
  void run(double seconds) {
    for (int i = 0, n = int(std::lround(seconds / 0.02)); i < n; ++i) world.runFrame(0.02);
  }
};

// The floor's top is at 0.5 and the radius is 0.5, so the ball touches and rests with its centre
// at y = 1. It falls 2 m from y = 3 and arrives at about 6.3 m/s. At restitution 0.6 the first
// rebound reaches 0.36 * 2 = 0.72 m, a peak near 1.72.
TEST_F(RigidbodyTest, BallDroppedOnABoxBouncesThenRestsOnTop) {
  GameObject& floor = box({0, 0, 0}, {10, 1, 10});
  floor.getComponent<BoxCollider>()->bounciness = 0.6f;
  GameObject& b = ball({0, 3, 0});
  b.getComponent<SphereCollider>()->bounciness = 0.6f;
  auto& rec = b.addComponent<Recorder>();
  auto& rb = *b.getComponent<Rigidbody>();

  // The starting values lie outside the motion, above the drop height and below the resting
  // height, so the first samples replace them.
  float lowest = 10, highestAfterImpact = 0;
  bool landed = false;
  for (int i = 0; i < 100; ++i) {
    world.runFrame(0.02);
    float y = b.transform().position().y;
    lowest = std::min(lowest, y);
    // The flag stays set after the first hit. Without it the drop height of 3 would count as the
    // highest point and the rebound check would prove nothing.
    if (!rec.hits.empty()) landed = true;
    if (landed) highestAfterImpact = std::max(highestAfterImpact, y);
  }
  // At the impact speed one 0.02 s step covers about 0.125 m, so the allowance is roughly one step
  // of travel.
  EXPECT_GE(lowest, 1.0f - 0.15f) << "never sinks far into the floor";
  EXPECT_GT(highestAfterImpact, 1.5f) << "bounced up after the first impact";
  EXPECT_GE(rec.count("hit:floor"), 3) << "several bounces, each a new contact";
  ASSERT_FALSE(rec.hits.empty());
  // For the listener on the ball the normal points from the floor up toward the ball.
  EXPECT_NEAR(rec.hits[0].normal.y, 1, 1e-5f);
  EXPECT_NEAR(rec.hits[0].point.y, 0.5f, 1e-5f);
  EXPECT_LT(rec.hits[0].relativeVelocity.y, -6) << "met the floor at about sqrt(2 g 2)";

  // The loop above covered 2 s, when the ball may still be bouncing. With rebounds shrinking by
  // 0.6 in speed the bouncing dies out after about 2.6 s, so 6 s in total is ample.
  run(4);
  int contacts = rec.count("hit:floor");
  float settled = b.transform().position().y;
  EXPECT_NEAR(settled, 1.0f, 1e-3f);
  EXPECT_LT(rb.velocity.length(), 1e-3f);
  run(2);
  // Compared with the settled height rather than with 1.0, so this catches drift even within the
  // looser tolerance above.
  EXPECT_NEAR(b.transform().position().y, settled, 1e-5f) << "at rest it stays put, no jitter";
  EXPECT_EQ(rec.count("hit:floor"), contacts) << "resting is one long contact";
  // Each bounce ended its contact before the next hit; only the last one, the resting contact, is
  // still open.
  EXPECT_EQ(rec.count("leave:floor"), contacts - 1);
}

// The grid is flat at y = 0, so the centre rests at the radius, 0.25. An unchanged x shows that
// the edges between triangles give the ball no sideways kick.
TEST_F(RigidbodyTest, BallRestsOnMeshTrianglesAndOnATiltedFloorSlidesOff) {
  GameObject& ring = world.createObject("ring");
  ring.addComponent<MeshCollider>().mesh = physics_test::grid(4, 8);
  GameObject& b = ball({0.3f, 2, 0.1f}, 0.25f);
  run(4);
  EXPECT_NEAR(b.transform().position().y, 0.25f, 1e-3f);
  EXPECT_NEAR(b.transform().position().x, 0.3f, 1e-4f);

  // Tilt the floor 30 degrees about z: the ball, with no friction, slides down -x and off.
  ring.getComponent<MeshCollider>()->friction = 0;
  b.getComponent<SphereCollider>()->friction = 0;
  // A positive turn about z lifts the +x side. The lower edge, 2 m from the centre, drops to -2 *
  // sin 30 = -1, and a ball still on the mesh has its centre above that, so y < -1 means it has
  // left.
  ring.transform().localRotation = Quat::euler(0, 0, 30);
  run(3);
  EXPECT_LT(b.transform().position().y, -1) << "slid off the edge and fell";
}

// The closing speed is 4 - (-2) = 6 in each case. For e = 0.5 with masses 1 and 3 the momentum is
// 4 - 6 = -2, and the balls should part at 3 m/s: a ends at -2.75 and b at 0.25, which still sums
// to -2.
TEST_F(RigidbodyTest, SpheresBounceOffEachOtherWithRestitutionAndMomentum) {
  struct Case {
    float bounciness, massA, massB;
  };
  for (Case c : {Case{1, 1, 1}, Case{0, 1, 1}, Case{0.5f, 1, 3}, Case{1, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << "e=" << c.bounciness << " m=" << c.massA << "," << c.massB);
    // Each case gets its own world, so balls from an earlier case cannot get in the way.
    World w;
    auto& sys = w.addSystem<PhysicsSystem>();
    // With no gravity, the contact is what changes the velocities, so they can be compared
    // directly.
    sys.gravity = {};
    auto make = [&](Vec3 at, float mass, Vec3 v) -> Rigidbody& {
      GameObject& o = w.createObject("ball");
      o.transform().localPosition = at;
      o.addComponent<SphereCollider>().bounciness = c.bounciness;
      auto& rb = o.addComponent<Rigidbody>();
      rb.mass = mass;
      rb.velocity = v;
      return rb;
    };
    Rigidbody& a = make({-2, 0, 0}, c.massA, {4, 0, 0});
    Rigidbody& b = make({2, 0, 0}, c.massB, {-2, 0, 0});
    float p0 = c.massA * a.velocity.x + c.massB * b.velocity.x;
    // The centres start 4 m apart and touch at 1 m, so the balls meet after 0.5 s, or 25 frames.
    // The remaining frames show that the result holds.
    for (int i = 0; i < 100; ++i) w.runFrame(0.02);
    EXPECT_NEAR(c.massA * a.velocity.x + c.massB * b.velocity.x, p0, 1e-4f) << "momentum kept";
    EXPECT_NEAR(b.velocity.x - a.velocity.x, c.bounciness * 6, 1e-4f)
        << "separating at e times the closing speed";
    // Matters most for e = 0, where the balls move on together and must not stay sunk into each
    // other. Touching centres are one diameter, 1 m, apart.
    EXPECT_GE(b.position().x - a.position().x, 1 - 1e-4f) << "no longer overlapping";
  }
}

TEST_F(RigidbodyTest, TriggerIsEnteredOnceAndLeftOnceAsTheBallFallsThrough) {
  GameObject& gate = box({0, 0, 0}, {4, 0.05f, 4}, "gate");
  gate.getComponent<BoxCollider>()->isTrigger = true;
  auto& gateRec = gate.addComponent<Recorder>();
  GameObject& b = ball({0, 2, 0}, 0.25f);
  auto& ballRec = b.addComponent<Recorder>();
  run(2);
  // Matching the full list checks the order, the single enter and exit, and that no solid hit was
  // reported. Both sides of the pair are told.
  EXPECT_EQ(ballRec.events, (std::vector<std::string>{"enter:gate", "exit:gate"}));
  EXPECT_EQ(gateRec.events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
  EXPECT_LT(b.transform().position().y, -2) << "a trigger does not stop the ball";

  // Much faster than its own size per step: sub-steps still see the thin gate.
  b.transform().localPosition = {0, 3, 0};
  auto& rb = *b.getComponent<Rigidbody>();
  // This covers 1.2 m per step, while ball and gate overlap over only 0.55 m of travel. Leaving
  // gravity aside, the steps end at y = 1.8, 0.6 and -0.6, so looking only at step ends would miss
  // the gate.
  rb.velocity = {0, -60, 0};
  run(0.2);
  // The counts include the first, slow fall.
  EXPECT_EQ(ballRec.count("enter:gate"), 2);
  EXPECT_EQ(ballRec.count("exit:gate"), 2);
}

TEST_F(RigidbodyTest, SwitchingOffEndsAPairWithAnExitAndDestroyingEndsItSilently) {
  GameObject& zone = box({0, 0, 0}, {4, 4, 4}, "zone");
  zone.getComponent<BoxCollider>()->isTrigger = true;
  GameObject& b = ball({0, 0, 0}, 0.25f);
  // Keeps the ball at the centre of the zone, so the later exits come from switching things off
  // and not from movement.
  b.getComponent<Rigidbody>()->useGravity = false;
  auto& rec = b.addComponent<Recorder>();
  world.runFrame(0.02);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter:zone"}));
  run(0.2);
  EXPECT_EQ(rec.events.size(), 1u) << "staying inside is not re-entering";

  // The overlap itself has not changed; the next step ends the pair because the collider no longer
  // takes part, and the ball still hears the exit.
  zone.getComponent<BoxCollider>()->setEnabled(false);
  world.runFrame(0.02);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter:zone", "exit:zone"}));
  zone.getComponent<BoxCollider>()->setEnabled(true);
  world.runFrame(0.02);
  // Switching on again starts a new pair, so enter is raised a second time without any movement.
  EXPECT_EQ(rec.count("enter:zone"), 2);

  // The body switched off: its collider turns static, and static pairs raise nothing.
  b.getComponent<Rigidbody>()->setEnabled(false);
  world.runFrame(0.02);
  EXPECT_EQ(rec.count("exit:zone"), 2);
  b.getComponent<Rigidbody>()->setEnabled(true);
  world.runFrame(0.02);
  EXPECT_EQ(rec.count("enter:zone"), 3);

  // Two frames give the destroy time to happen and a step time to run without the zone. The count
  // stays at the 2 exits heard earlier.
  world.destroy(zone);
  world.runFrame(0.02);
  world.runFrame(0.02);
  EXPECT_EQ(rec.count("exit:zone"), 2) << "no exit with a destroyed collider";
}

// A listener that destroys what it touches and the ball's own other colliders' objects.
class Eater : public Behaviour<Eater>, public CollisionListener {
 public:
  // The other object is gone when this call returns, so nothing may touch it afterwards, and the
  // physics system has to go on with its event list regardless.
  void onTriggerEnter(Collider& other) override { world().destroyImmediate(other.gameObject()); }
};

TEST_F(RigidbodyTest, ListenersMayDestroyWhatTheyTouchDuringEvents) {
  GameObject& b = ball({0, 0, 0}, 0.5f);
  b.getComponent<Rigidbody>()->useGravity = false;
  // The order matters: the eater is added before the recorder and has to hear each enter first, or
  // the recorder would log the coins.
  b.addComponent<Eater>();
  auto& rec = b.addComponent<Recorder>();
  for (int i = 0; i < 3; ++i) {
    // The cubes sit at z = 0, 0.1 and 0.2, all inside the ball, so three pairs begin in the same
    // step and each is destroyed while that step's events are going out.
    GameObject& coin = box({0, 0, float(i) * 0.1f}, {0.2f, 0.2f, 0.2f}, "coin" + std::to_string(i));
    coin.getComponent<BoxCollider>()->isTrigger = true;
    coin.addComponent<Recorder>();
  }
  world.runFrame(0.02);
  EXPECT_EQ(world.find("coin0"), nullptr);
  EXPECT_EQ(world.find("coin1"), nullptr);
  EXPECT_EQ(world.find("coin2"), nullptr);
  EXPECT_TRUE(rec.events.empty()) << "the eater ran first and the coins were gone before the recorder";
  // One more step, to show that no pair with a destroyed coin is left behind.
  world.runFrame(0.02);
}

// The tower ball: bounces when it enters a trigger on the ground layer.
class TowerBall : public Behaviour<TowerBall>, public CollisionListener {
 public:
  int ground = 0;
  int bounces = 0;
  void onTriggerEnter(Collider& other) override {
    if (!layerInMask(other.gameObject().layer, ground)) return;
    auto* rb = getComponent<Rigidbody>();
    // Clearing the fall speed first makes each bounce start equally fast, however far the ball
    // fell; otherwise the impulse would only slow a fast fall.
    rb->velocity = {};
    rb->addImpulse({0, 4, 0});
    ++bounces;
  }
};

TEST_F(RigidbodyTest, BallBouncesOffGroundTriggersAndFallsThroughOthers) {
  int groundLayer = layers(world).define("Ground");
  GameObject& platform = box({0, 0, 0}, {3, 0.2f, 3}, "platform");
  platform.layer = groundLayer;
  platform.getComponent<BoxCollider>()->isTrigger = true;
  GameObject& gap = box({5, 0, 0}, {3, 0.2f, 3}, "gap");  // a score trigger, not ground
  gap.getComponent<BoxCollider>()->isTrigger = true;

  GameObject& b = ball({0, 2, 0}, 0.25f);
  auto& tb = b.addComponent<TowerBall>();
  tb.ground = layerMask(world, {"Ground"});
  run(5);
  EXPECT_GE(tb.bounces, 4);
  EXPECT_GT(b.transform().position().y, 0) << "keeps bouncing above the platform";

  GameObject& other = ball({5, 2, 0}, 0.25f, "other");
  auto& tb2 = other.addComponent<TowerBall>();
  // Both balls use the same mask, so the layer of the trigger is what decides who bounces.
  tb2.ground = tb.ground;
  run(2);
  EXPECT_EQ(tb2.bounces, 0);
  EXPECT_LT(other.transform().position().y, -2);

  // Game over: stopped, no gravity, stays where it is put.
  auto& rb = *b.getComponent<Rigidbody>();
  rb.velocity = {};
  rb.useGravity = false;
  // The ball's lowest point is now 0.35, clear of the platform's top at 0.1, so no new enter can
  // fire and bounce it. That lets the height be compared exactly below.
  b.transform().setPosition({0, 0.6f, 0});
  run(1);
  EXPECT_EQ(b.transform().position().y, 0.6f);
}

TEST_F(RigidbodyTest, ForceModesDragAndConstraints) {
  physics.gravity = {};
  GameObject& o = ball({0, 0, 0});
  auto& rb = *o.getComponent<Rigidbody>();
  rb.mass = 2;
  rb.addForce({10, 0, 0}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(rb.velocity.x, 5) << "impulses act at once";
  // This mode ignores the mass: 5 + 1 = 6, not 5.5.
  rb.addForce({1, 0, 0}, ForceMode::VelocityChange);
  EXPECT_FLOAT_EQ(rb.velocity.x, 6);
  rb.velocity = {};
  rb.addForce({10, 0, 0});                           // over the next step: +10/2*0.02
  rb.addForce({0, 10, 0}, ForceMode::Acceleration);  // +10*0.02
  world.runFrame(0.02);
  EXPECT_NEAR(rb.velocity.x, 0.1f, 1e-6f);
  EXPECT_NEAR(rb.velocity.y, 0.2f, 1e-6f);
  world.runFrame(0.02);
  EXPECT_NEAR(rb.velocity.x, 0.1f, 1e-6f) << "forces last one step";

  rb.velocity = {1, 0, 0};
  rb.drag = 5;
  world.runFrame(0.02);
  // Drag divides the speed by 1 + drag * dt = 1 + 5 * 0.02 = 1.1, giving about 0.909. Multiplying
  // by 1 - 0.1 would give 0.9 and fail.
  EXPECT_NEAR(rb.velocity.x, 1 / 1.1f, 1e-6f);
  rb.drag = 0;

  // Frozen x under gravity: falls straight down, x never changes.
  physics.gravity = {0, -9.81f, 0};
  o.transform().localPosition = {0, 0, 0};
  rb.velocity = {3, 0, 3};
  rb.constraints = Rigidbody::kFreezePositionX;
  // In half a second the free axes move about 1.5 m along z and 1.2 m down, while x keeps exactly
  // its starting 0 despite the velocity of 3.
  run(0.5);
  EXPECT_EQ(o.transform().position().x, 0);
  EXPECT_GT(o.transform().position().z, 1);
  EXPECT_LT(o.transform().position().y, -1);

  // Angular velocity turns the object about world axes; frozen axes stay.
  rb.constraints = Rigidbody::kFreezePosition | Rigidbody::kFreezeRotationX;
  rb.angularDrag = 0;
  rb.angularVelocity = {5, std::numbers::pi_v<float>, 0};  // half a turn per second about y
  o.transform().localRotation = {};
  Vec3 before = o.transform().position();
  // Half a second at half a turn per second is a quarter turn, which takes forward from +z to +x.
  // If the frozen x spin of 5 leaked in, forward would gain a y part. Gravity is still on, so the
  // unchanged position also tests the position freeze.
  run(0.5);
  EXPECT_EQ(o.transform().position(), before);
  Vec3 fwd = o.transform().forward();
  EXPECT_NEAR(fwd.x, 1, 1e-3f);
  EXPECT_NEAR(fwd.y, 0, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodiesAreNotPushedButStillTriggerAndStopBalls) {
  GameObject& paddle = box({0, 0, 0}, {4, 0.5f, 4}, "paddle");
  auto& prb = paddle.addComponent<Rigidbody>();
  prb.isKinematic = true;
  GameObject& zone = box({10, 0, 0}, {1, 1, 1}, "zone");
  zone.getComponent<BoxCollider>()->isTrigger = true;
  auto& zoneRec = zone.addComponent<Recorder>();
  GameObject& b = ball({0, 2, 0});
  run(3);
  EXPECT_EQ(paddle.transform().position(), (Vec3{0, 0, 0}));
  // The paddle's top is at 0.25, plus the ball's radius of 0.5.
  EXPECT_NEAR(b.transform().position().y, 0.75f, 1e-3f) << "rests on the kinematic paddle";

  paddle.transform().localPosition = {10, 0, 0};  // moved by its transform into the zone
  world.runFrame(0.02);
  // The zone has no Rigidbody, so it is the paddle's kinematic body that keeps this from being a
  // silent static pair. The ball stays behind near the origin and adds no event.
  EXPECT_EQ(zoneRec.events, (std::vector<std::string>{"enter:paddle"}));
}

TEST_F(RigidbodyTest, IgnoredLayerPairsNeitherTouchNorTrigger) {
  GameObject& floor = box({0, 0, 0}, {4, 1, 4});
  floor.layer = 9;
  GameObject& gate = box({0, -3, 0}, {4, 0.2f, 4}, "gate");
  gate.layer = 9;
  gate.getComponent<BoxCollider>()->isTrigger = true;
  GameObject& b = ball({0, 2, 0});
  b.layer = 10;
  auto& rec = b.addComponent<Recorder>();
  physics.ignoreLayerCollision(9, 10);
  // Asked in the opposite order to the call above, since the rule holds for the pair both ways
  // round.
  EXPECT_FALSE(physics.layersCollide(10, 9));
  // Two seconds of free fall carry the ball far past both the solid floor and the trigger at y =
  // -3.
  run(2);
  EXPECT_LT(b.transform().position().y, -4);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(RigidbodyTest, SameSceneAndInputsGiveTheSameMotionBitForBit) {
  // Builds a whole new world per call, so nothing carries over between the two runs. The results
  // are copied out before the world, and the bodies the pointers refer to, go away.
  auto simulate = [](std::vector<Vec3>* out) {
    World w;
    w.addSystem<PhysicsSystem>();
    GameObject& floor = w.createObject("floor");
    floor.addComponent<BoxCollider>().size = {6, 1, 6};
    floor.transform().localRotation = Quat::euler(0, 0, 8);
    GameObject& bowl = w.createObject("bowl");
    bowl.transform().localPosition = {0, 0.6f, 0};
    bowl.addComponent<MeshCollider>().mesh = physics_test::grid(3, 6);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
      GameObject& o = w.createObject("ball");
      // Three columns in x and two rows in z; i / 3 is an integer division on purpose, giving row
      // 0 or 1. The rising heights and differing masses make the balls land at different times.
      o.transform().localPosition = {float(i % 3) * 0.4f - 0.4f, 2 + float(i) * 0.7f, float(i / 3) * 0.3f};
      auto& s = o.addComponent<SphereCollider>();
      s.radius = 0.2f;
      s.bounciness = 0.4f;
      auto& rb = o.addComponent<Rigidbody>();
      rb.mass = 1 + float(i) * 0.25f;
      balls.push_back(&rb);
    }
    for (int i = 0; i < 300; ++i) w.runFrame(0.02);
    for (Rigidbody* rb : balls) {
      out->push_back(rb->position());
      out->push_back(rb->velocity);
    }
  };
  std::vector<Vec3> a, b;
  simulate(&a);
  simulate(&b);
  ASSERT_EQ(a.size(), b.size());
  // Compares raw bytes without a tolerance, so a difference in the last bit of one float fails the
  // test.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
}

}  // namespace
