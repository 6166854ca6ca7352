// The tower game's rules on small hand-built towers (bounce, score, danger, recycling, turning,
// leaving), then the real scene: its stack, a pass through a gap that recycles a ring by 32,
// and a scripted run from the scene to the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/content.h"
#include "content/minigames/helix_tower/helix_media.h"
#include "content/minigames/helix_tower/helix_tower_scene.h"
#include "minigames/helix_tower/ball.h"
#include "minigames/helix_tower/base_control.h"
#include "minigames/helix_tower/error.h"
#include "minigames/helix_tower/level_controller.h"
#include "minigames/helix_tower/score_trigger.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_systems.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"
#include "tests/support/script_game.h"

namespace {

using namespace game::HelixTower;
// Builds small worlds out of trigger plates and a falling ball, steps them at a fixed 1/60 s, and
// reads the outcome from positions, the level's score and its game-over flag. TowerRules supplies
// the world, the layers and a hand-wired LevelController; RingTest adds one ring with a gap on top
// of that, and TurnTest drags that ring with queued pointer events. LeavingTest and TowerSceneTest
// register scenes and load them instead. Input and scene changes take effect when a frame runs, so
// the tests queue first, run frames, and only then check.
constexpr double kFrame = 1.0 / 60;

// Records the ball's velocity as the ball's own trigger handling left it (it is added after
// Ball, so it hears each enter right after the bounce).
class VelocityProbe : public eng::Behaviour<VelocityProbe>, public eng::CollisionListener {
 public:
  std::vector<eng::Vec3> atEnter;
  void onTriggerEnter(eng::Collider&) override {
    atEnter.push_back(getComponent<eng::Rigidbody>()->velocity);
  }
};

// Turns the local x axis and measures where it ends up in the horizontal plane, in degrees from
// -180 to 180. The tests use the result only near zero or as a difference between two objects, so
// they do not depend on which direction counts as positive.
float yawOf(const eng::GameObject& o) {
  eng::Vec3 x = o.transform().rotation() * eng::Vec3{1, 0, 0};
  return std::atan2(x.z, x.x) * 180 / 3.14159265f;
}

class TowerRules : public ::testing::Test {
 protected:
  eng::World world;
  int ground = 0, danger = 0;
  LevelController* level = nullptr;
  eng::GameObject* panel = nullptr;
  eng::Text* scoreText = nullptr;

  // The engine systems go in first because the layer table and the components made below belong to
  // this world. The panel starts inactive, so finding it active later proves that the game over
  // switched it on.
  void SetUp() override {
    eng::installEngineSystems(world);
    eng::installAudio(world);
    ground = eng::layers(world).define("Ground");
    danger = eng::layers(world).define("Danger");
    level = &world.createObject("LevelController").addComponent<LevelController>();
    panel = &world.createObject("GameOverPanel");
    panel->setActive(false);
    scoreText = &world.createObject("Score").addComponent<eng::Text>("0");
    level->gameOverPanel = panel->ref();
    level->scoreText = eng::Handle<eng::Text>(scoreText);
  }

  // X and Z are frozen, so the ball falls straight down and keeps the x and z it was given. A
  // start at z = -1.6 stays well inside a plate, which reaches 3 units from its centre. The tag is
  // a parameter so that a test can drop a ball that is not the player.
  eng::GameObject& makeBall(eng::Vec3 at, float mass = 0.6f, std::string tag = "Player") {
    eng::GameObject& o = world.createObject("Ball");
    o.tag = std::move(tag);
    o.transform().setPosition(at);
    auto& rb = o.addComponent<eng::Rigidbody>();
    rb.mass = mass;
    rb.constraints = eng::Rigidbody::kFreezePositionX | eng::Rigidbody::kFreezePositionZ;
    o.addComponent<eng::SphereCollider>().radius = 0.3f;
    o.addComponent<Ball>().ground = eng::layerMask({ground});
    o.addComponent<VelocityProbe>();
    return o;
  }

  // A flat trigger plate 6 x thickness x 6 centred at height y.
  eng::BoxCollider& plate(eng::GameObject& o, float y, float thickness = 0.3f) {
    auto& box = o.addComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, y, 0};
    box.size = {6, thickness, 6};
    return box;
  }

  // Each call advances exactly 1/60 s, so 60 frames are one second whatever the speed of the
  // machine.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kFrame);
  }
  // The condition is tested after each frame and never before the first, so at least one frame
  // runs even if it already holds. The default of 5 seconds allows about 300 frames; running out
  // returns false, which the callers turn into a failed assertion.
  bool runUntil(const std::function<bool()>& done, double seconds = 5) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      world.runFrame(kFrame);
      if (done()) return true;
    }
    return false;
  }
};

// ---- bounce ---------------------------------------------------------------------------

struct BounceCase {
  float mass;
  // Distance the ball's underside falls before it meets the plate, not the height of its centre.
  float dropHeight;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << "mass " << c.mass << ", drop " << c.dropHeight;
}

// Mass and drop height vary together here, so a launch speed that depended on the fall would show
// up as a difference between cases.
class BounceTest : public TowerRules, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, ASafePieceSendsTheBallUpAtJumpForceWhateverItFellWith) {
  auto [mass, drop] = GetParam();
  eng::GameObject& segment = world.createObject("Segment");
  segment.layer = ground;
  plate(segment, 0);
  // The plate's top is at 0.15 and the ball's radius is 0.3, so they touch when the centre is at
  // 0.45. Adding the drop to that makes a drop of 4 start at 4.45 and fall exactly 4.
  eng::GameObject& b = makeBall({0, 0.45f + drop, -1.6f}, mass);
  auto& probe = *b.getComponent<VelocityProbe>();
  // Two enters are needed: the first ends the given drop and the second ends the fall from the
  // ball's own bounce, so the two impact speeds generally differ while the launch speed must not.
  ASSERT_TRUE(runUntil([&] { return probe.atEnter.size() >= 2; }, 10));
  for (eng::Vec3 v : probe.atEnter) {
    // A lighter ball leaves faster: at mass 0.6 the expected speed is 1 / 0.6, or about 1.67
    // times, that at mass 1. Any leftover falling speed added to the bounce would break the
    // equality.
    EXPECT_FLOAT_EQ(v.y, Ball::jumpForce / mass);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.z, 0);
  }
  EXPECT_GT(b.transform().position().y, 0.3f) << "the ball never sinks through a safe piece";
  EXPECT_EQ(level->score, 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, BounceTest,
                         ::testing::Values(BounceCase{1, 0.5f}, BounceCase{1, 4}, BounceCase{0.6f, 2}));

TEST_F(TowerRules, TriggersOffTheGroundLayersAndEveryTriggerAfterGameOverLetTheBallFall) {
  eng::GameObject& other = world.createObject("Decoration");
  // This layer is outside the ball's ground mask, and the object carries no Error component, so
  // touching it should neither bounce the ball nor end the run.
  other.layer = danger;
  plate(other, 0);
  eng::GameObject& safe = world.createObject("Segment");
  safe.layer = ground;
  plate(safe, -3);
  eng::GameObject& b = makeBall({0, 1, -1.6f});
  ASSERT_TRUE(runUntil([&] { return b.transform().position().y < -1; }));

  // The flag is set while the ball is between the two plates. The plate at -3 is on the ground
  // layer and would normally bounce it, so getting below -4 can only mean that the flag suppressed
  // the bounce.
  level->gameOver = true;
  ASSERT_TRUE(runUntil([&] { return b.transform().position().y < -4; }))
      << "after game over the ball no longer bounces";
}

// ---- scoring --------------------------------------------------------------------------

TEST_F(TowerRules, AGapScoresOncePerPassHoweverManyOfItsCollidersTheBallTouches) {
  eng::GameObject& gap = world.createObject("Gap");
  auto& score = gap.addComponent<ScoreTrigger>();
  // Two colliders met in the same physics step, and a third one further down.
  for (float y : {0.0f, 0.0f, -0.8f}) score.colliders.emplace_back(&plate(gap, y, 0.2f));
  eng::GameObject& b = makeBall({0, 1, -1.6f});
  ASSERT_TRUE(runUntil([&] { return b.transform().position().y < -2; }));
  EXPECT_EQ(level->score, 1);
  EXPECT_EQ(scoreText->text, "1");
  // The first hit has to switch off the whole list, including the plate at -0.8 that the ball had
  // not reached yet; otherwise that one would score again further down.
  for (auto& c : score.colliders) EXPECT_FALSE(c->enabled());
}

TEST_F(TowerRules, OnlyThePlayerScores) {
  eng::GameObject& gap = world.createObject("Gap");
  auto& score = gap.addComponent<ScoreTrigger>();
  score.colliders.emplace_back(&plate(gap, 0, 0.2f));
  eng::GameObject& b = makeBall({0, 1, -1.6f}, 0.6f, "Untagged");
  ASSERT_TRUE(runUntil([&] { return b.transform().position().y < -1; }));
  EXPECT_EQ(level->score, 0);
  // A visitor without the player's tag must not use up the gap: its collider has to stay on for
  // the real ball.
  EXPECT_TRUE(score.colliders[0]->enabled());
}

TEST_F(TowerRules, SetScoreWithoutALabelStillCounts) {
  // An empty handle stands for a scene without a label. The old Text object still exists, so its
  // unchanged "0" shows that nothing was written to it.
  level->scoreText = {};
  level->SetScore();
  level->SetScore();
  EXPECT_EQ(level->score, 2);
  EXPECT_EQ(scoreText->text, "0");
}

// ---- danger ---------------------------------------------------------------------------

TEST_F(TowerRules, ADangerPieceEndsTheRunAndTheBallRestsOnItForGood) {
  eng::GameObject& piece = world.createObject("Danger");
  piece.layer = danger;
  piece.transform().setPosition({0, -2, 0});
  plate(piece, 0);
  piece.addComponent<Error>();
  // Below it a safe plate the ball must never reach.
  eng::GameObject& safe = world.createObject("Segment");
  safe.layer = ground;
  plate(safe, -4);
  // The x of 0.25 differs from the piece's x of 0, so the resting place checked below shows
  // whether the ball keeps its own x and z or takes those of the piece.
  eng::GameObject& b = makeBall({0.25f, 1, -1.6f});
  ASSERT_TRUE(runUntil([&] { return level->gameOver; }));
  EXPECT_TRUE(panel->activeInHierarchy());
  auto& rb = *b.getComponent<eng::Rigidbody>();
  // The resting height is the piece's y plus 0.5: -2 + 0.5 = -1.5. The plate's top is at -1.85 and
  // contact begins with the centre at -1.55, so the ball is set just clear of the surface.
  eng::Vec3 rest{0.25f, -1.5f, -1.6f};
  auto near = [](eng::Vec3 a, eng::Vec3 e) { return distance(a, e) < 1e-4f; };
  EXPECT_TRUE(near(b.transform().position(), rest));
  EXPECT_FALSE(rb.useGravity);
  // Two seconds of further frames give any remaining speed or gravity time to show; a ball that
  // was still falling would head for the plate at -4.
  frames(120);
  EXPECT_TRUE(near(b.transform().position(), rest)) << "no velocity, no gravity: it stays where it was put";
  EXPECT_EQ(rb.velocity.y, 0);
}

TEST_F(TowerRules, DangerPiecesIgnoreWhatIsNotTheBall) {
  eng::GameObject& piece = world.createObject("Danger");
  plate(piece, 0);
  piece.addComponent<Error>();
  eng::GameObject& stone = world.createObject("Stone");
  // The tag matches the player's on purpose, so the missing Ball component is what sets the stone
  // apart. A check by tag alone would end the run here.
  stone.tag = "Player";
  stone.transform().setPosition({0, 1, 0});
  stone.addComponent<eng::Rigidbody>();
  stone.addComponent<eng::SphereCollider>();
  ASSERT_TRUE(runUntil([&] { return stone.transform().position().y < -1; }));
  EXPECT_FALSE(level->gameOver);
  EXPECT_FALSE(panel->activeSelf());
}

// ---- a ring: recycling and turning -----------------------------------------------------

class RingTest : public TowerRules {
 protected:
  eng::GameObject* ring = nullptr;
  eng::GameObject* cylinder = nullptr;
  BaseControl* control = nullptr;
  ScoreTrigger* gap = nullptr;

  // The base SetUp must run first, since it creates the level and the systems that the ring relies
  // on. The gap plate at -0.5 lies above the ring's own trigger at -1.2, so a falling ball scores
  // before it sends the ring away.
  void SetUp() override {
    TowerRules::SetUp();
    ring = &world.createObject("Ring");
    // A position off the axis lets the tests see that moving the ring leaves x and z alone. The
    // ball at x = 0, z = -1.6 is about 1.92 from this centre, less than the gap plate's half width
    // of 3, so it hits the plate whatever turn the cylinder has.
    ring->transform().setPosition({0.5f, 0, 0.25f});
    plate(*ring, -1.2f, 0.2f);  // the ring's own trigger, under its gap
    cylinder = &world.createObject("Cylinder", ring);
    eng::GameObject& g = world.createObject("Gap", cylinder);
    gap = &g.addComponent<ScoreTrigger>();
    gap->colliders.emplace_back(&plate(g, -0.5f, 0.2f));
    control = &ring->addComponent<BaseControl>();
    control->cylinders.push_back(cylinder->ref());
  }
};

TEST_F(RingTest, APassedRingDropsBy32WithNewTurnsAndScoresAgainNextTime) {
  // One frame lets the ring start up and gather its score triggers before the ball exists.
  frames(1);
  ASSERT_EQ(control->scores.size(), 1u) << "the ring collects the score triggers below it";
  eng::GameObject& b = makeBall({0, 1.5f, -1.6f});
  // The ring moves in one jump from 0 to -32, so any threshold between the two detects it; nothing
  // here waits for a gradual descent.
  ASSERT_TRUE(runUntil([&] { return ring->transform().position().y < -1; }));
  EXPECT_EQ(level->score, 1);
  eng::Vec3 p = ring->transform().position();
  EXPECT_FLOAT_EQ(p.y, -32);
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.z, 0.25f);
  EXPECT_TRUE(gap->colliders[0]->enabled()) << "recycling switches the gap back on";
  eng::Vec3 e = cylinder->transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // Euler angles may come back negative, so they are brought into the 0 to 360 range first: -90 is
  // read as 270.
  float yaw = e.y < 0 ? e.y + 360 : e.y;
  EXPECT_NEAR(yaw, std::round(yaw), 2e-3) << "a whole number of degrees";

  // The ball falls on down to the recycled ring and through its gap again.
  ASSERT_TRUE(runUntil([&] { return level->score == 2; }, 5));
  // The gap plate is now centred at -32.5 with its top at -32.4, so the ball first touches it with
  // its centre near -32.1, already below the ring's own height.
  EXPECT_LT(b.transform().position().y, -32);
}

TEST_F(RingTest, RandomTurnsAreWholeDegreesFrom0To359) {
  eng::GameObject& second = world.createObject("Second", ring);
  control->cylinders.push_back(second.ref());
  // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
  world.random().setSeed(3);
  bool differ = false;
  for (int i = 0; i < 200; ++i) {
    control->RandomRotation();
    for (eng::GameObject* o : {cylinder, &second}) {
      float y = o->transform().eulerAngles().y;
      if (y < 0) y += 360;
      EXPECT_GE(y, -1e-3);
      EXPECT_LT(y, 359.01f);
      EXPECT_NEAR(y, std::round(y), 2e-3);
    }
    // One round with different turns is enough. Turns are whole degrees, so 0.5 lies between
    // rounding noise and the smallest real difference of 1.
    differ |= std::abs(yawOf(*cylinder) - yawOf(second)) > 0.5f;
  }
  EXPECT_TRUE(differ) << "each piece draws its own turn";
}

TEST_F(RingTest, RepositionMovesAlongTheWorldVerticalOnly) {
  // No frame has run yet, so the ring still stands at height 0 and the offset of -4 can be read
  // directly as its new height.
  control->Reposition(-4);
  EXPECT_FLOAT_EQ(ring->transform().position().y, -4);
  EXPECT_FLOAT_EQ(ring->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(ring->transform().position().z, 0.25f);
}

struct TurnCase {
  const char* name;
  // Chooses how fingers are counted: under touch rules a second finger stops the turning, while
  // under pointer rules it is ignored. Game over stops the turning under both.
  bool touchRules;
  int fingers;     // fingers down before the frame that is measured
  bool liftFirst;  // finger 0 goes up in the measured frame instead of moving
  bool gameOver;
  // Expected outcome: true when the measured frame must turn the ring, false when it must leave it
  // still.
  bool turns;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.name;
}

class TurnTest : public RingTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, DraggingTurnsTheRingByAxisTimesSpeedTimesFrameTime) {
  const TurnCase& c = GetParam();
  towerState(world).touchScreen = c.touchRules;
  control->speed = 100;
  // The ring's start draws a random turn, so it has to run before the cylinder is reset; resetting
  // earlier would be overwritten.
  frames(1);
  cylinder->transform().setEulerAngles({0, 0, 0});  // the start's random turn, out of the way
  for (int f = 0; f < c.fingers; ++f) world.input().queuePointerDown(f, {400.0f + 100 * f, 500});
  frames(2);  // began, then stationary
  // The ring is put back to no rotation just before the measured frame, so whatever the press
  // frames did cannot leak into the result.
  ring->transform().localRotation = {};
  level->gameOver = c.gameOver;

  if (c.liftFirst)
    world.input().queuePointerUp(0);
  else
    world.input().queuePointerMove(0, {430, 500});  // 30 px: an axis value of 3
  frames(1);
  float turned = yawOf(*ring);
  if (!c.turns) {
    EXPECT_NEAR(turned, 0, 1e-4) << c.name;
    return;
  }
  // -(3) * 100 * (1/60) = -5 degrees about the vertical axis.
  eng::Quat expected = eng::Quat::euler(0, -5, 0);
  // A rotation and its negated quaternion are the same turn, so the absolute dot product is
  // compared with 1. No turn at all would give cos(2.5 degrees), about 0.99905, far outside the
  // tolerance, which allows roughly half a degree.
  eng::Quat got = ring->transform().localRotation;
  EXPECT_NEAR(std::abs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w), 1,
              1e-5)
      << c.name;

  // Moving back turns back: every ring that hears the same drag turns the same way.
  world.input().queuePointerMove(0, {400, 500});
  frames(1);
  EXPECT_NEAR(yawOf(*ring), 0, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTest,
    ::testing::Values(TurnCase{"one finger", true, 1, false, false, true},
                      TurnCase{"two fingers", true, 2, false, false, false},
                      TurnCase{"finger lifted", true, 1, true, false, false},
                      TurnCase{"after game over", true, 1, false, true, false},
                      TurnCase{"pointer rules, two fingers", false, 2, false, false, true},
                      TurnCase{"pointer rules, after game over", false, 1, false, true, false}),
    [](const auto& p) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "pointer rules,
      // two fingers" becomes "pointer_rules__two_fingers", the comma and the space each giving one
      // underscore.
      std::string n = p.param.name;
      std::replace_if(
          n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return n;
    });

// ---- leaving --------------------------------------------------------------------------

class LeavingTest : public ::testing::Test {
 protected:
  eng::World world;
  void SetUp() override {
    eng::installEngineSystems(world);
    eng::installAudio(world);
    // Registration order sets the index: Main becomes 0 and Tower 1, the numbers that the checks
    // below compare with.
    world.registerScene("Main", [](eng::World& w) { w.createObject("MainRoot"); });
    world.registerScene(
        "Tower", [](eng::World& w) { w.createObject("LevelController").addComponent<LevelController>(); });
    world.loadSceneNow(1);
    world.runFrame(kFrame);
  }
  // Looked up anew on each call because reloading replaces the component; a reference kept across
  // a reload would point at a destroyed object. The instance must exist when this is called.
  LevelController& level() { return *LevelController::instance(world); }
};

TEST_F(LeavingTest, BothWaysOutLoadTheirScene) {
  // Without an ad service in the world the interstitial's continuation runs at once.
  level().score = 7;
  level().ReloadScene();
  world.runFrame(kFrame);
  EXPECT_EQ(world.activeSceneIndex(), 1);
  ASSERT_TRUE(LevelController::instance(world));
  EXPECT_EQ(level().score, 0) << "a fresh copy of the scene: a new run";

  level().Func_LoadMain();
  world.runFrame(kFrame);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  EXPECT_NE(world.find("MainRoot"), nullptr);
  EXPECT_FALSE(LevelController::instance(world))
      << "the class-wide instance reads empty once its scene is gone";
}

TEST_F(LeavingTest, WithoutAnAdServiceTheContinuationRunsAtOnce) {
  level().Func_LoadMain();
  level().Func_LoadMain();  // the same continuation again: still one load of the main scene
  world.runFrame(kFrame);
  EXPECT_EQ(world.activeSceneIndex(), 0);
}

// ---- the real scene -------------------------------------------------------------------

class TowerSceneTest : public ::testing::Test {
 protected:
  eng::World world;
  void SetUp() override {
    eng::installEngineSystems(world);
    eng::installAudio(world);
    // Seeded before the scene is built, so the random choices made while building and starting it
    // repeat from run to run.
    world.random().setSeed(11);
    world.registerScene(content::kHelixTowerScene, content::buildHelixTowerScene);
    world.loadSceneNow(0);
    world.runFrame(kFrame);
  }
  std::vector<BaseControl*> rings() { return world.findObjectsOfType<BaseControl>(); }
};

TEST_F(TowerSceneTest, TheStackIs32UnitsTallWithAGapPerRingAndSafeRingsFirst) {
  std::vector<BaseControl*> all = rings();
  ASSERT_EQ(int(all.size()), content::helix::kRings);
  for (size_t i = 0; i < all.size(); ++i) {
    BaseControl& r = *all[i];
    EXPECT_FLOAT_EQ(r.transform().position().y, -content::helix::kRingSpacing * float(i));
    // A passed ring moves by the height of the whole stack. With 4 units between rings and a move
    // of 32 there are 8 rings, the lowest at -28, so the top one lands at -32, exactly one spacing
    // below it.
    EXPECT_FLOAT_EQ(float(all.size()) * content::helix::kRingSpacing, -r.offsetMove);
    ASSERT_EQ(r.scores.size(), 1u);
    EXPECT_EQ(r.scores[0]->colliders.size(), size_t(content::helix::kGapSectors));
    ASSERT_EQ(r.cylinders.size(), 1u);
    // The pieces are counted through the cylinder's children, so an Error placed elsewhere on the
    // ring would not be included.
    size_t dangers = r.cylinders[0]->getComponentsInChildren<Error>().size();
    if (int(i) < content::helix::kSafeRings)
      EXPECT_EQ(dangers, 0u) << "ring " << i;
    else
      EXPECT_TRUE(dangers == 1 || dangers == 2) << "ring " << i;
  }
  eng::GameObject* ball = world.find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->tag, "Player");
  EXPECT_NE(ball->getComponent<eng::Rigidbody>(), nullptr);
}

TEST_F(TowerSceneTest, FallingThroughTheFirstGapScoresAndSendsTheRingToTheBottom) {
  BaseControl& first = *rings()[0];
  eng::GameObject& cylinder = *first.cylinders[0];
  eng::GameObject& ball = *world.find("Ball");
  // Turn the first ring's piece so the middle of its gap is under the ball.
  eng::Vec3 b = ball.transform().position();
  float gapMiddle = content::helix::kSectorDegrees * content::helix::kGapSectors * 0.5f;
  // Whole-degree steps bring the gap's middle within 0.5 degrees of the ball, so the 0.6 limit is
  // met by some turn. The remainder wraps the difference into -180 to 180, so 359 and -1 count as
  // the same angle.
  for (int turn = 0; turn < 360; ++turn) {
    cylinder.transform().setEulerAngles({0, float(turn), 0});
    eng::Vec3 l = cylinder.transform().inverseTransformPoint(b);
    float d = std::remainder(std::atan2(l.z, l.x) * 180 / 3.14159265f - gapMiddle, 360.0f);
    if (std::abs(d) < 0.6f) break;
  }
  LevelController& level = *LevelController::instance(world);
  // Stops in the frame that recycles the ring, or after 240 frames, which is 4 seconds. Running
  // further would let the ball reach the next ring and spoil the checks below.
  for (int i = 0; i < 240 && first.transform().position().y > -1; ++i) world.runFrame(kFrame);
  EXPECT_EQ(level.score, 1);
  EXPECT_FLOAT_EQ(first.transform().position().y, -32);
  std::vector<float> ys;
  for (BaseControl* r : rings()) ys.push_back(r->transform().position().y);
  // The recycled ring is still first in the list but now lowest in the world, so the heights must
  // be sorted before neighbours are compared.
  std::sort(ys.begin(), ys.end());
  for (size_t i = 1; i < ys.size(); ++i)
    EXPECT_FLOAT_EQ(ys[i] - ys[i - 1], 4) << "the stack stays evenly spaced";
  EXPECT_FALSE(level.gameOver);
}

TEST(HelixTowerContent, TheSceneIsRegisteredAfterTheMainScene) {
  eng::World world;
  content::registerGame(world);
  EXPECT_EQ(world.sceneIndex("Main"), 0);
  EXPECT_GT(world.sceneIndex(content::kHelixTowerScene), 0);
}

TEST(HelixTowerContent, TheSoundsAreShortAndNotSilent) {
  eng::World world;
  content::helix::HelixMedia media = content::helix::helixMedia(world);
  for (const auto& clip : {media.bounce, media.crunch, media.lose}) {
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.05) << clip->name;
    EXPECT_LT(clip->length(), 1.5) << clip->name;
    int peak = 0;
    // Widening to int before taking the absolute value gives the lowest 16-bit sample, -32768, a
    // positive counterpart. The limit of 4000 is about 12 percent of full scale.
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 4000) << clip->name;
  }
}

TEST(HelixTowerScript, FromTheHomeScreenToGameOverAndBackWithTheBalancesAsTheyWere) {
  test_support::ScriptGame session;
  EXPECT_EQ(session.runAsCommandLine("helix_tower.script"), 0) << session.log();
  EXPECT_EQ(session.world().activeSceneIndex(), 0);
  auto& store = session.world().services().require<eng::KeyValueStore>();
  // The default of -1 comes back when the key is absent, so this also catches a balance that was
  // written as 0.
  EXPECT_EQ(store.getInt("Key_Coin", -1), -1) << "the tower game stores nothing";
  EXPECT_EQ(store.getInt("Key_Gem", -1), -1);
}

}  // namespace
