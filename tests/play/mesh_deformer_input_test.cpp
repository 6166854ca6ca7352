/*
 * Runs the slime's touch input inside a started scene and checks what it asks of sound, toppings,
 * coins, ads and effects. InputWorld fills the input's seam with recorders that append to Calls,
 * so a test queues pointer events, runs frames and then reads the lists and the input's own
 * fields. A queued press or release takes effect only when a frame runs, which is why the helpers
 * pair the two. Dents are read from the sphere's deformer, and toppings live under one holder
 * object that serves as a pool.
 */
#include "play/mesh_deformer_input.h"

#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "platform/engine/engine_systems.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_factory.h"
#include "play/mesh_deformer.h"
#include "play/mesh_deformer_input_seam.h"

namespace {

using eng::Vec3;

// What the touch input asked of the other modules, through its seam.
struct Calls {
  std::vector<bool> squish;  // Func_Continue_Or_Pause_Sound arguments
  std::vector<std::shared_ptr<eng::AudioClip>> effects;
  std::vector<std::pair<uint64_t, bool>> toppingInits;  // frame, isGold
  std::vector<bool> moves;                              // Func_Move isGold
  std::vector<std::function<void()>> rewards;           // ShowReward_X2 continuations
  std::vector<std::pair<int, bool>> effectPlays;        // amount, isGold
  int hideDecoration = 0;
};

// The seam lambdas capture this and hand out addresses of members, so an InputWorld must stay
// where it was built and outlive its frames. The seam is filled before startMain because the input
// already runs once while the scene starts.
struct InputWorld : coretest::CoreWorld {
  Calls calls;
  std::vector<std::shared_ptr<eng::AudioClip>> slimeOut{std::make_shared<eng::AudioClip>(),
                                                        std::make_shared<eng::AudioClip>()};
  // The input gets a pointer to this flag, so it can write it as well as read it. A test that
  // needs it false has to set it again after frames that may have changed it.
  bool handCanInput = true;
  // Keyed by object address. A topping without an entry makes the seam function return false and
  // leaves both output flags untouched, so a test must add the entry before the tap.
  std::map<const eng::GameObject*, std::pair<bool, bool>> toppingFlags;  // isGold, isReward

  InputWorld() {
    eng::installEngineSystems(world);
    auto& seam = game::meshDeformerInputSeam(world);
    seam.soundMng_Func_Continue_Or_Pause_Sound = [this](game::GameMng&, bool on) {
      calls.squish.push_back(on);
    };
    seam.soundMng_Func_Play_Sound_Effect = [this](game::GameMng&, auto clip) {
      calls.effects.push_back(clip);
    };
    seam.soundMng_m_audioClip_Slime_Out = [this](game::GameMng&) { return &slimeOut; };
    seam.objectTopping_Func_Init = [this](eng::GameObject& t, game::MeshDeformer&, Vec3, bool isGold) {
      calls.toppingInits.push_back({world.time().frameCount, isGold});
      // Activating the object marks it as taken in the pool. Without this a dropped topping would
      // stay hidden and the tests that count active children would fail.
      t.setActive(true);
    };
    seam.objectTopping_isGold_isReward = [this](eng::GameObject& t, bool& isGold, bool& isReward) {
      auto it = toppingFlags.find(&t);
      if (it == toppingFlags.end()) return false;
      isGold = it->second.first, isReward = it->second.second;
      return true;
    };
    seam.coinFloating_Func_Move = [this](game::GameMng&, int number, Vec3, bool isGold) {
      // This check runs in every test that sends a coin flying: one tapped topping is worth one
      // coin per call.
      EXPECT_EQ(number, 1);
      calls.moves.push_back(isGold);
    };
    seam.adsController_ShowReward_X2 = [this](std::function<void()> c) {
      // The continuation is stored and not run, so a test decides when the reward counts as earned
      // and can look at the state before that.
      calls.rewards.push_back(std::move(c));
    };
    seam.effect_CoinAndGem_Func_Play = [this](game::GameMng&, auto, int amount, bool isGold) {
      calls.effectPlays.push_back({amount, isGold});
    };
    seam.playUI_exists = [](game::GameMng&) { return true; };
    seam.playUI_Func_Hide_Decoration = [this](game::GameMng&) { ++calls.hideDecoration; };
    seam.createSlime_m_HandCanInput = [this](game::GameMng&) { return &handCanInput; };
    startMain();
    hideHomeScreen();
    // A topping template with nothing that the ray sees, so drops never get in the way.
    eng::GameObject& tmpl = world.createTemplateRoot("Topping");
    tmpl.tag = game::kToppingTag;
    // Set after startMain, since input() reaches the component through the scene's game manager.
    input().m_3D_Gold_Gem = tmpl.ref();
  }

  game::MeshDeformerInput& input() { return *gameMng()._deformerInput; }
  game::MeshDeformer& sphere() {
    return *world.find("Slime/Slime_Sphere")->getComponent<game::MeshDeformer>();
  }
  eng::Camera& camera() { return *eng::Camera::main(world); }
  eng::Vec2 screenOf(Vec3 p) {
    Vec3 s = camera().worldToScreenPoint(p);
    return {s.x, s.y};
  }
  // World point on the front of the slime, on the side of negative z. Tests press here when they
  // want a squish.
  eng::Vec2 slimeCentre() { return screenOf({0, 0, -2}); }
  // Largest distance of a vertex from its rest position, in mesh units before the object's scale.
  // It is exactly 0 only when no vertex has moved, so tests can compare with 0.0f.
  float dented() {
    auto rest = sphere().originalVertices(), now = sphere().displacedVertices();
    float m = 0;
    for (size_t i = 0; i < rest.size(); ++i) m = std::max(m, (now[i] - rest[i]).length());
    return m;
  }
  // Queues one press and runs the frames with the finger still down. The finger stays down after
  // the return until release is called with the same id.
  void hold(int frames, eng::Vec2 at, int id = 0) {
    world.input().queuePointerDown(id, at);
    for (int i = 0; i < frames; ++i) frame();
  }
  // Runs one frame after queuing the lift, so the input has handled it when this returns.
  void release(int id = 0) {
    world.input().queuePointerUp(id);
    frame();
  }
};

TEST(MeshDeformerInput, SquishPushesKeepsTheSoundAndReleasePlaysOneSlimeOut) {
  InputWorld w;
  w.hold(10, w.slimeCentre());
  EXPECT_GT(w.dented(), 0.01f);
  EXPECT_TRUE(w.input().m_isOn);
  EXPECT_TRUE(w.input().m_isInteractive);
  EXPECT_TRUE(w.input().isDrag);
  ASSERT_FALSE(w.calls.squish.empty());
  EXPECT_TRUE(w.calls.squish.back());
  EXPECT_GT(w.calls.hideDecoration, 0);
  EXPECT_TRUE(w.calls.effects.empty());

  w.release();
  ASSERT_EQ(w.calls.effects.size(), 1u);
  // Either clip is accepted, as the test does not fix which one gets picked. The two are separate
  // objects, so comparing pointers tells them from any other clip.
  EXPECT_TRUE(w.calls.effects[0] == w.slimeOut[0] || w.calls.effects[0] == w.slimeOut[1]);
  EXPECT_FALSE(w.calls.squish.back()) << "the squish sound pauses";
  EXPECT_FALSE(w.input().m_isOn);
  EXPECT_FALSE(w.input().isDrag);
  // Idle frames after the lift would show a clip that is played again each frame instead of once
  // per release.
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(w.calls.effects.size(), 1u) << "one release, one clip";
}

// The stretched button covers the slime centre, so the whole press lands on UI. The timer is
// compared exactly: a single counted frame would already take 1/60 off it.
TEST(MeshDeformerInput, TouchesOverUiAreIgnoredAndReleaseThereIsSilent) {
  InputWorld w;
  eng::GameObject& canvas = eng::ui::makeCanvas(w.world, "Canvas");
  eng::ui::makeButton(canvas, "Button", "Press", eng::ui::stretched());
  float before = w.input().m_TimeCount;
  w.hold(30, w.slimeCentre());
  EXPECT_EQ(w.dented(), 0.0f);
  EXPECT_EQ(w.input().m_TimeCount, before) << "a finger on a button does not run the drop timer";
  EXPECT_FALSE(w.input().m_isOn);
  w.release();
  EXPECT_TRUE(w.calls.effects.empty());
  EXPECT_TRUE(w.calls.toppingInits.empty());
}

TEST(MeshDeformerInput, ReleasingAfterASquishOverAButtonPlaysNothing) {
  InputWorld w;
  eng::GameObject& canvas = eng::ui::makeCanvas(w.world, "Canvas");
  // A button that comes up under the finger during the squish; the finger lets go on it.
  eng::Button& button = eng::ui::makeButton(canvas, "Button", "Press", eng::ui::stretched());
  button.gameObject().setActive(false);
  w.hold(5, w.slimeCentre());
  ASSERT_TRUE(w.input().m_isOn);
  button.gameObject().setActive(true);
  // Gives the input one frame with the finger held over the button before the lift, so the squish
  // has begun on the slime but ends on UI.
  w.frame();
  w.release();
  EXPECT_TRUE(w.calls.effects.empty());
  EXPECT_FALSE(w.input().m_isOn);
}

// Guards against counting the drop timer once per touch. With two fingers that would halve the
// time between drops, so both runs must give the same three drops.
TEST(MeshDeformerInput, ThreeDropsInThreeAndAHalfSecondsWithTwoFingersAsWithOne) {
  for (int fingers : {1, 2}) {
    InputWorld w;
    w.input().m_Time_Delay_Coin = 1;
    w.frame();  // the input's first run happened with the scene; the new delay applies from the next drop
    // The countdown already running was loaded with the old delay, so it is set by hand to make
    // the first drop wait one second too.
    w.input().m_TimeCount = 1;
    w.world.input().queuePointerDown(0, w.slimeCentre());
    if (fingers == 2) w.world.input().queuePointerDown(1, w.slimeCentre() + eng::Vec2{80, 40});
    uint64_t start = w.world.time().frameCount;
    for (int i = 0; i < 210; ++i) {  // 3.5 s at 60 frames a second
      w.frame();
      // Index 29 is the 30th frame: 1 - 30/60 = 0.5. Counting per finger would have brought it to
      // 0 with two fingers.
      if (i == 29) {
        EXPECT_NEAR(w.input().m_TimeCount, 0.5f, 1e-4f) << fingers << " fingers: once per frame";
      }
    }
    // One gold drop records several toppings with the same frame number. Folding equal neighbours
    // leaves one entry per drop, so frames 60, 60, 121 become 60, 121.
    std::vector<uint64_t> dropFrames;
    for (auto& [f, gold] : w.calls.toppingInits)
      if (dropFrames.empty() || dropFrames.back() != f) dropFrames.push_back(f);
    // 210 frames reach the drops near 60, 120 and 180 but stop short of 240. The slack allowed
    // below grows with the drift: 1.5, 2.5 and 3.5 frames.
    ASSERT_EQ(dropFrames.size(), 3u) << fingers << " fingers";
    // At about 1, 2 and 3 s: a float timer counting down in 1/60 steps may need one frame more
    // to reach zero, and the reset starts the next second from there.
    for (size_t d = 0; d < 3; ++d)
      EXPECT_NEAR(double(dropFrames[d] - start), 60.0 * double(d + 1), double(d) + 1.5);
    // A gold drop makes two or three toppings, a gem drop one.
    EXPECT_GE(w.calls.toppingInits.size(), 3u);
    // Three gold drops of three toppings each give the upper limit of 9, three gem drops the lower
    // one of 3.
    EXPECT_LE(w.calls.toppingInits.size(), 9u);
    eng::GameObject* holder = w.input().m_Content_3D_Gold_Gem.get();
    // If a drop took an object that was still showing, two calls would share it and the active
    // count would fall below the number of calls.
    size_t active = 0;
    for (size_t i = 0; i < holder->childCount(); ++i) active += holder->child(i)->activeSelf();
    EXPECT_EQ(active, w.calls.toppingInits.size()) << "each topping its own pool object";
  }
}

// Three hidden children are enough for the largest drop, so the holder must not grow. The timer is
// set to 0.001, less than one frame's 1/60, so the drop comes in the first frame.
TEST(MeshDeformerInput, DropsReuseHiddenToppingsFirst) {
  InputWorld w;
  eng::GameObject* holder = w.input().m_Content_3D_Gold_Gem.get();
  for (int i = 0; i < 3; ++i) w.world.createObject("Old" + std::to_string(i), holder).setActive(false);
  w.input().m_TimeCount = 0.001f;
  w.hold(1, w.slimeCentre());
  ASSERT_FALSE(w.calls.toppingInits.empty());
  EXPECT_EQ(holder->childCount(), 3u) << "no new topping while hidden ones are free";
  EXPECT_TRUE(holder->child(0)->activeSelf());
}

struct Tapped {
  eng::GameObject* topping;
};

// Places a topping that a tap can hit: the tag, the layer and the collider are set as on a real
// one. It sits to the side of the slime centre and at z -2.2, in front of the -2 used for
// squishes, so a press there meets the topping first.
Tapped placeTopping(InputWorld& w, bool isGold, bool isReward) {
  eng::GameObject* holder = w.input().m_Content_3D_Gold_Gem.get();
  eng::GameObject& t = w.world.createObject("Topping", holder);
  t.tag = game::kToppingTag;
  t.layer = eng::layers(w.world).define(game::kToppingLayer);
  t.transform().setPosition({1.0f, 0.5f, -2.2f});
  t.addComponent<eng::BoxCollider>().size = {0.4f, 0.4f, 0.1f};
  w.toppingFlags[&t] = {isGold, isReward};
  return {&t};
}

TEST(MeshDeformerInput, TappingAPlainToppingSendsOneCoinFlying) {
  InputWorld w;
  Tapped t = placeTopping(w, true, false);
  w.hold(1, w.screenOf(t.topping->transform().position()));
  w.release();
  EXPECT_FALSE(t.topping->activeSelf());
  ASSERT_EQ(w.calls.moves.size(), 1u);
  EXPECT_TRUE(w.calls.moves[0]);
  EXPECT_TRUE(w.calls.rewards.empty());
}

// A drag switches the topping's collider off, so a second finger's ray goes through to the slime.
// The topping must stay visible and send no coin, and the collider must come back once the fingers
// lift.
TEST(MeshDeformerInput, ToppingsCannotBeTappedDuringASquish) {
  InputWorld w;
  Tapped t = placeTopping(w, false, false);
  w.world.input().queuePointerDown(0, w.slimeCentre());
  w.frame();
  ASSERT_TRUE(w.input().isDrag);
  EXPECT_FALSE(t.topping->getComponent<eng::BoxCollider>()->enabled());
  w.world.input().queuePointerDown(1, w.screenOf(t.topping->transform().position()));
  w.frame();
  EXPECT_TRUE(t.topping->activeSelf()) << "the second finger squishes through the topping";
  EXPECT_TRUE(w.calls.moves.empty());
  // Only queued here; the frame inside release handles both lifts together.
  w.world.input().queuePointerUp(1);
  w.release();
  EXPECT_TRUE(t.topping->getComponent<eng::BoxCollider>()->enabled()) << "tappable again after the release";
}

// The tap hides the topping and uses up the pending offer at once, while the gems wait for the
// stored continuation. The amount is changed to 4 between the two to prove that it is read late.
TEST(MeshDeformerInput, TappingARewardToppingAsksForTheVideoAndGrantsTheAmountWhenEarned) {
  InputWorld w;
  w.gameMng().m_isGemVideoShow = true;
  w.input().m_Number_Coin_Reward = 1;
  Tapped t = placeTopping(w, false, true);
  w.hold(1, w.screenOf(t.topping->transform().position()));
  w.release();
  EXPECT_FALSE(t.topping->activeSelf());
  EXPECT_FALSE(w.gameMng().m_isGemVideoShow);
  EXPECT_EQ(w.input().m_Number_Coin_Reward, 0);
  ASSERT_EQ(w.calls.rewards.size(), 1u);
  EXPECT_TRUE(w.calls.moves.empty());
  EXPECT_TRUE(w.calls.effectPlays.empty()) << "nothing before the reward is earned";
  w.gameMng().m_Number_Video_Gem = 4;  // read when the continuation runs
  w.calls.rewards[0]();
  ASSERT_EQ(w.calls.effectPlays.size(), 1u);
  EXPECT_EQ(w.calls.effectPlays[0], (std::pair<int, bool>{4, false}));
}

// Two seconds of squishing in creator mode must leave the drop timer exactly as it was. The second
// world keeps the hand away and expects no dent at all, the first pressed frame included.
TEST(MeshDeformerInput, CreatorModeSquishesWithoutDropsAndNotWhileTheHandIsAway) {
  InputWorld w;
  w.gameMng().m_Is_Create = true;
  float before = w.input().m_TimeCount;
  w.hold(120, w.slimeCentre());
  EXPECT_EQ(w.input().m_TimeCount, before);
  EXPECT_TRUE(w.calls.toppingInits.empty());
  EXPECT_GT(w.dented(), 0.01f);
  EXPECT_FALSE(w.input().isDrag) << "only the play slime starts a drag";
  w.release();
  EXPECT_TRUE(w.handCanInput) << "a release gives the hand back";

  InputWorld away;
  away.gameMng().m_Is_Create = true;
  away.handCanInput = false;
  away.world.input().queuePointerDown(0, away.slimeCentre());
  away.frame();
  // Cleared once more, so that nothing written during the press frame can let the following ten
  // frames squish.
  away.handCanInput = false;  // the creator keeps the hand away
  for (int i = 0; i < 10; ++i) away.frame();
  EXPECT_EQ(away.dented(), 0.0f);
  EXPECT_FALSE(away.input().m_isOn);
}

}  // namespace
