// Tweens: the timing rules game code leans on (completion order, callbacks that chain tweens
// or destroy objects, delays, loops) and the properties each kind drives.
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/log/log.h"
#include "tests/platform/anim/test_alpha.h"

namespace {

using namespace eng;
using anim_test::TestAlpha;

// Steps a world in fixed frames and checks what tweens have written and which callbacks have run
// at each point. The fixture gives each test a fresh World with the animation systems added, since
// without them a tween is refused. A test starts its tweens, advances with frames(), then reads
// transforms or the locals that its callbacks captured by reference, so those locals must outlive
// the last frame that can call back. Expected values are worked out from elapsed time over
// duration.
class TweenTest : public ::testing::Test {
 protected:
  World world;
  void SetUp() override { addAnimationSystems(world); }
  // A step of 0.125 s is exact in binary, so a 0.25 s tween ends exactly on frame 2 and a 0.5 s
  // one on frame 4, with no rounding to push completion a frame later.
  void frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
};

TEST_F(TweenTest, CompletionOrderAndACallbackThatChainsATween) {
  std::vector<std::string> log;
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  tween::move(world, a, {8, 0, 0}, 0.5f).onComplete([&] {
    log.push_back("a");
    EXPECT_FLOAT_EQ(a.transform().position().x, 8) << "the final value is in place before the callback";
  });
  tween::moveLocal(world, b, {0, 4, 0}, 0.25f).onComplete([&] { log.push_back("b"); });
  tween::value(world, 0, 1, 0.5f, [](float) {}).onComplete([&] {
    log.push_back("v");
    // Started from a callback: waits for the next frame, then runs from where the object is.
    tween::scale(world, a, {2, 2, 2}, 0.25f).onComplete([&] { log.push_back("chained"); });
  });

  frames(1);
  // One frame is 0.125 / 0.5, a quarter of the way to 8. A tween given no ease is linear.
  EXPECT_FLOAT_EQ(a.transform().position().x, 2);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_FLOAT_EQ(b.transform().localPosition.y, 4);
  frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "v"})) << "same frame: creation order";
  EXPECT_FLOAT_EQ(a.transform().localScale.x, 1) << "the chained tween has not stepped yet";
  frames(1);
  // The chained tween goes from 1 to 2 in 0.25 s, so its first frame covers half: 1.5.
  EXPECT_FLOAT_EQ(a.transform().localScale.x, 1.5f);
  frames(1);
  EXPECT_EQ(log.back(), "chained");
  EXPECT_EQ(world.system<TweenSystem>()->runningCount(), 0u);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsWithoutItsCallback) {
  int called = 0;
  GameObject& deferred = world.createObject("Deferred");
  Ref immediate = world.createObject("Immediate");
  GameObject& linkedOwner = world.createObject("Owner");
  TweenId d = tween::moveLocal(world, deferred, {1, 0, 0}, 0.5f).onComplete([&] { ++called; });
  TweenId i = tween::fade(world, immediate, 0, 0.5f).onComplete([&] { ++called; });
  // A value tween has no target object of its own. linkTo() ties its life to linkedOwner, so
  // destroying that object must end it too.
  TweenId v = tween::value(world, 0, 1, 0.5f, [&](float) { ++called; }).linkTo(linkedOwner).onComplete([&] {
    ++called;
  });
  frames(1);
  // The value tween's setter also adds to this counter, so the frame just run has raised it.
  // Resetting here leaves only calls made after the objects are destroyed.
  called = 0;

  world.destroy(deferred);  // queued: the tween stops now, not at the end of the frame
  world.destroyImmediate(*immediate);
  world.destroyImmediate(linkedOwner);
  frames(8);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(tween::isRunning(world, d));
  EXPECT_FALSE(tween::isRunning(world, i));
  EXPECT_FALSE(tween::isRunning(world, v));
}

TEST_F(TweenTest, CallbackThatDestroysAnotherTweensTarget) {
  int secondDone = 0;
  GameObject& coin = world.createObject("Coin");
  // Held as a Ref rather than a plain reference because the object dies during the test, and the
  // Ref can still be asked whether it is there.
  Ref icon = world.createObject("Icon");
  tween::moveLocal(world, coin, {1, 0, 0}, 0.25f).onComplete([&] { world.destroyImmediate(*icon); });
  tween::moveLocal(world, icon, {1, 0, 0}, 0.25f).onComplete([&] { ++secondDone; });
  frames(2);
  EXPECT_FALSE(icon);
  EXPECT_EQ(secondDone, 0) << "its target went away earlier in the same pass";
}

TEST_F(TweenTest, KillByIdAndByTarget) {
  int done = 0;
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  TweenId one = tween::moveLocal(world, a, {1, 0, 0}, 0.5f).onComplete([&] { ++done; });
  tween::scale(world, b, {3, 3, 3}, 0.5f).onComplete([&] { ++done; });
  tween::rotateLocal(world, b, {0, 0, 90}, 0.5f).onComplete([&] { ++done; });
  TweenId keep = tween::moveLocal(world, b, {0, 1, 0}, 0.5f).onComplete([&] { ++done; });
  frames(1);
  EXPECT_TRUE(tween::kill(world, one));
  EXPECT_FALSE(tween::kill(world, one)) << "already gone";
  // Scale, rotation and the move held in keep: three tweens on b, whatever property each drives.
  EXPECT_EQ(tween::killAll(world, b), 3);
  keep = tween::moveLocal(world, b, {0, 1, 0}, 0.5f).onComplete([&] { ++done; });
  frames(8);
  EXPECT_EQ(done, 1) << "only the tween started after the kill completes";
  // One frame ran before the kill: a quarter of the way to 1 is 0.25, and for the scale below a
  // quarter of the way from 1 to 3 is 1.5.
  EXPECT_FLOAT_EQ(a.transform().localPosition.x, 0.25f) << "a killed tween stays where it was";
  EXPECT_FLOAT_EQ(b.transform().localScale.x, 1.5f);
  EXPECT_FALSE(tween::isRunning(world, keep));
}

TEST_F(TweenTest, DelayThenLoopsAndYoyo) {
  std::vector<float> values;
  int done = 0;
  tween::value(world, 0, 1, 0.5f, [&](float v) { values.push_back(v); })
      .delay(0.25f)
      .loops(2, true)
      .onComplete([&] { ++done; });
  // Two frames use up the 0.25 s delay exactly. Each pass then takes four frames, so the tween is
  // due to end on frame 10.
  frames(2);
  EXPECT_TRUE(values.empty() || values.back() == 0) << "nothing moves during the delay";
  frames(4);  // 0.5 s after the delay: the far end
  EXPECT_FLOAT_EQ(values.back(), 1);
  frames(2);
  EXPECT_FLOAT_EQ(values.back(), 0.5f) << "the second pass runs back";
  EXPECT_EQ(done, 0);
  frames(2);
  EXPECT_FLOAT_EQ(values.back(), 0) << "an even yoyo count ends where it started";
  EXPECT_EQ(done, 1);

  // Restart loops jump back each pass; a whole pass inside one frame still ends in place.
  float last = -1;
  int restartDone = 0;
  tween::value(world, 10, 20, 0.25f, [&](float v) { last = v; }).loops(3).onComplete([&] { ++restartDone; });
  frames(1);
  EXPECT_FLOAT_EQ(last, 15);
  // 0.375 s is 0.125 s into the second pass of 0.25 s. A restart loop counts up again from 10,
  // which gives 15; without the restart it would rest at 20.
  frames(2);  // 0.375 s: second pass, halfway
  EXPECT_FLOAT_EQ(last, 15);
  // Raises the limit on a single step so that the 0.5 s frame below counts in full.
  world.time().maximumDeltaTime = 1;
  // Elapsed time goes from 0.375 to 0.875 s, past the total of 3 x 0.25 = 0.75 s, so one frame
  // crosses a loop boundary and the end, yet completes once.
  world.runFrame(0.5);  // the rest of the second pass and all of the third
  EXPECT_FLOAT_EQ(last, 20);
  EXPECT_EQ(restartDone, 1);

  // Forever: never completes.
  int foreverDone = 0;
  TweenId forever =
      tween::value(world, 0, 1, 0.25f, [](float) {}).loops(-1, true).onComplete([&] { ++foreverDone; });
  // 40 frames are 5 s, or twenty passes of 0.25 s.
  frames(40);
  EXPECT_TRUE(tween::isRunning(world, forever));
  EXPECT_EQ(foreverDone, 0);
}

TEST_F(TweenTest, KindsDriveTheirPropertiesWithEaseAndCurve) {
  GameObject& wheel = world.createObject("Wheel");
  GameObject& bar = world.createObject("Top");
  bar.transform().rectData().anchoredPosition = {0, -50};
  GameObject& panel = world.createObject("Panel");
  auto& alpha = panel.addComponent<TestAlpha>();
  GameObject& plain = world.createObject("Plain");

  // A wheel turn past several full turns on a curve, as the prize wheel does.
  AnimationCurve spin = AnimationCurve::smooth({{0, 0}, {1, 1}});
  tween::rotateLocal(world, wheel, {0, 0, -1845}, 1).curve(spin);
  tween::moveAnchored(world, bar, {0, 50}, 0.5f).ease(Ease::OutQuad);
  tween::fade(world, panel, 0, 0.5f).ease(Ease::InQuad);
  bool plainDone = false;
  {
    log::Capture capture;
    tween::fade(world, plain, 0, 0.25f).onComplete([&] { plainDone = true; });
    // These two frames also advance the wheel, bar and panel tweens to 0.25 s, which the checks
    // below rely on.
    frames(2);
    EXPECT_TRUE(capture.contains("has no alpha target"));
  }
  EXPECT_TRUE(plainDone) << "a fade with nothing to fade still completes";
  // Halfway in time, OutQuad is at 0.75, so the bar has covered 75 of its 100 units. InQuad is at
  // 0.25 there, which takes the panel's alpha from 1 to 0.75.
  EXPECT_FLOAT_EQ(bar.transform().rect->anchoredPosition.y, -50 + 100 * 0.75f);
  EXPECT_FLOAT_EQ(alpha.value, 0.75f);

  frames(2);  // 0.5 s: halfway along the curve, and the smooth curve is at 0.5 there
  // Half of -1845 is -922.5, and adding three full turns (1080) gives 157.5, the same angle within
  // 0 to 360.
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 360 - 922.5f + 720, 1e-2);
  frames(4);  // 1 s
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 315, 1e-2) << "-1845 degrees rests at 315";
  EXPECT_FLOAT_EQ(alpha.value, 0);
  EXPECT_FLOAT_EQ(bar.transform().rect->anchoredPosition.y, 50);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPausedAndTweensRunAfterAnimators) {
  GameObject& o = world.createObject("Popup");
  world.time().timeScale = 0;
  tween::moveLocal(world, o, {4, 0, 0}, 1).unscaled();
  TweenId scaled = tween::scale(world, o, {2, 2, 2}, 1);
  frames(2);
  // Two unscaled frames are a quarter of the 1 s move to 4, while the scaled tween has seen no
  // time pass and stays at 1.
  EXPECT_FLOAT_EQ(o.transform().localPosition.x, 1);
  EXPECT_FLOAT_EQ(o.transform().localScale.x, 1);
  EXPECT_TRUE(tween::isRunning(world, scaled));
  world.time().timeScale = 1;

  // An animator writing the same property in the same frame is overridden by the tween.
  auto clip = std::make_shared<AnimationClip>("Hold", 1.0f);
  clip->addCurve("", AnimProperty::LocalPositionY, AnimationCurve::linear({{0, 5}, {1, 5}}));
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Hold", .clip = clip, .loop = true});
  GameObject& animated = world.createObject("Animated");
  animated.addComponent<Animator>(c);
  // After one frame this writes 0.125 / 10 = 0.0125, while the clip holds 5. A result below 1 is
  // possible only if the tween writes after the animator.
  tween::value(world, 0, 1, 10, [&](float v) { animated.transform().localPosition.y = v; });
  frames(1);
  EXPECT_LT(animated.transform().localPosition.y, 1);
}

TEST_F(TweenTest, WithoutTheSystemTweensSayHowToFixIt) {
  World bare;
  log::Capture capture;
  // Chaining ease() must work even though no tween was made, and the result still converts to an
  // id, a null one.
  TweenId id = tween::value(bare, 0, 1, 1, [](float) {}).ease(Ease::OutBack);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(capture.contains("addAnimationSystems"));
}

}  // namespace
