// Animator state machines, clips and events as screens use them: triggers that slide panels,
// an "Off" clip that fades and hides its screen, events that call game code exactly once.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/log/log.h"
#include "tests/platform/anim/test_alpha.h"

namespace {

using namespace eng;
using anim_test::TestAlpha;

using ClipPtr = std::shared_ptr<AnimationClip>;
using ControllerPtr = std::shared_ptr<AnimatorController>;

// Steps a world with the animation systems by hand. Tests build clips and controllers, attach an
// Animator, call frames() and compare the pose with values worked out from the elapsed time.
class AnimatorTest : public ::testing::Test {
 protected:
  World world;
  void SetUp() override { addAnimationSystems(world); }

  // 1/8 s frames add up exactly, so clip ends land on a frame.
  void frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }

  // Goes through rectData() so that transform().rect can be followed later, by the tests as well
  // as by curves on the anchored position.
  GameObject& uiObject(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().rectData().anchoredPosition = {0, 0};
    return o;
  }
};

// The screen pattern: an idle state, "Off" from any state, an exit back to idle when done.
ControllerPtr screenController(ClipPtr offClip) {
  // Idle is added first and so is the state the animator starts in. Off has no transition out: the
  // machine stays there until hiding and showing the object restarts it.
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Off");
  c->addState({.name = "Idle"});
  c->addState({.name = "Off", .clip = std::move(offClip)});
  c->addTransition({.from = kAnyState, .to = "Off", .conditions = {{"Off"}}});
  return c;
}

TEST_F(AnimatorTest, TriggerMovesTheMachineAndIsConsumed) {
  auto slide = std::make_shared<AnimationClip>("Slide", 0.5f);
  // Runs from 0 to -100 in 0.5 s, so one 0.125 s frame moves the panel by -25.
  slide->addCurve("", AnimProperty::AnchoredX, AnimationCurve::linear({{0, 0}, {0.5f, -100}}));
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Off-Left");
  c->addTrigger("Unused");
  c->addState({.name = "Idle"});
  c->addState({.name = "Left", .clip = slide});
  c->addTransition({.from = "Idle", .to = "Left", .conditions = {{"Off-Left"}}});
  // The exit time counts in passes of the clip, not in seconds: 1.0 is one full pass, here 0.5 s.
  // It needs no condition.
  c->addTransition({.from = "Left", .to = "Idle", .exitTime = 1.0f});

  GameObject& panel = uiObject("Panel");
  auto& anim = panel.addComponent<Animator>(c);
  EXPECT_TRUE(anim.isInState("Idle"));
  frames(1);
  EXPECT_TRUE(anim.isInState("Idle"));

  anim.setTrigger("Off-Left");
  // No transition refers to this trigger, which shows that a transition consumes just the trigger
  // it used.
  anim.setTrigger("Unused");
  EXPECT_TRUE(anim.getTrigger("Off-Left"));
  frames(1);
  EXPECT_EQ(anim.currentStateName(), "Left");
  EXPECT_FALSE(anim.getTrigger("Off-Left")) << "the transition that used the trigger consumes it";
  EXPECT_TRUE(anim.getTrigger("Unused")) << "a trigger no transition used stays set";
  EXPECT_FLOAT_EQ(panel.transform().rect->anchoredPosition.x, -25)
      << "the new state runs the rest of the frame";

  frames(3);  // 0.5 s into Left: its exit time; the leftover carries into Idle
  EXPECT_TRUE(anim.isInState("Idle"));
  EXPECT_FLOAT_EQ(panel.transform().rect->anchoredPosition.x, 0) << "idle writes the rest value back";
  frames(2);
  EXPECT_TRUE(anim.isInState("Idle")) << "the consumed trigger must not fire the transition again";

  anim.resetTrigger("Unused");
  EXPECT_FALSE(anim.getTrigger("Unused"));
}

TEST_F(AnimatorTest, BoolAndIntConditionsAndParameterMistakes) {
  auto c = std::make_shared<AnimatorController>();
  c->addBool("IsOn");
  // Starts at 1. The transition to Max asks for more than 2, so Open is held until the level is
  // set to 3.
  c->addInt("Level", 1);
  c->addState({.name = "Closed"});
  c->addState({.name = "Open"});
  c->addState({.name = "Max"});
  c->addTransition({.from = "Closed", .to = "Open", .conditions = {{"IsOn"}}});
  c->addTransition({.from = "Open", .to = "Closed", .conditions = {{"IsOn", ConditionMode::IfNot}}});
  c->addTransition({.from = "Open", .to = "Max", .conditions = {{"Level", ConditionMode::Greater, 2}}});
  {
    log::Capture capture;
    // A refused transition returns false and is logged, leaving the controller usable. The cases
    // are an unknown target state, an unknown parameter, a mode that does not suit the parameter's
    // type, and a transition that nothing could start.
    EXPECT_FALSE(c->addTransition({.from = "Open", .to = "Nowhere", .conditions = {{"IsOn"}}}));
    EXPECT_FALSE(c->addTransition({.from = "Open", .to = "Closed", .conditions = {{"Missing"}}}));
    // If tests a bool or a trigger. An int needs a comparison such as Greater.
    EXPECT_FALSE(
        c->addTransition({.from = "Open", .to = "Closed", .conditions = {{"Level", ConditionMode::If}}}));
    EXPECT_FALSE(c->addTransition({.from = "Open", .to = "Closed"})) << "no condition and no exit time";
    // State names must be unique, because transitions refer to states by name. A duplicate is
    // refused with -1 in place of an index.
    EXPECT_EQ(c->addState({.name = "Open"}), -1);
    EXPECT_TRUE(capture.contains("'Nowhere'"));
  }

  GameObject& o = world.createObject("Container");
  auto& anim = o.addComponent<Animator>(c);
  EXPECT_EQ(anim.getInteger("Level"), 1);
  anim.setBool("IsOn", true);
  frames(1);
  EXPECT_TRUE(anim.isInState("Open"));
  EXPECT_TRUE(anim.getBool("IsOn")) << "bools are never consumed";
  // IsOn is still true, so the IfNot transition back to Closed does not fire, and level 1 does not
  // open the way to Max.
  frames(1);
  EXPECT_TRUE(anim.isInState("Open"));
  anim.setInteger("Level", 3);
  frames(1);
  EXPECT_TRUE(anim.isInState("Max"));

  log::Capture capture;
  // A call that does not match the parameter's type is logged and changes nothing, so IsOn keeps
  // its value.
  anim.setTrigger("IsOn");
  anim.setFloat("Nope", 1);
  EXPECT_TRUE(capture.contains("is a bool, not a trigger"));
  EXPECT_TRUE(capture.contains("no parameter 'Nope'"));
  EXPECT_TRUE(anim.getBool("IsOn"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameSkipsThem) {
  world.time().maximumDeltaTime = 10;  // let single frames be long
  int atStart = 0, mid = 0, atEnd = 0, late = 0;
  auto clip = std::make_shared<AnimationClip>("Notice", 1.0f);
  clip->addEvent(0, [&](GameObject&) { ++atStart; });
  clip->addEvent(0.5f, [&](GameObject&) { ++mid; });
  clip->addEvent(1.0f, [&](GameObject&) { ++atEnd; });
  clip->addEvent(1.5f, [&](GameObject&) { ++late; });  // beyond the clip: never
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Once", .clip = clip});
  auto loopC = std::make_shared<AnimatorController>();
  loopC->addState({.name = "Loop", .clip = clip, .loop = true});

  GameObject& a = world.createObject("A");
  auto& once = a.addComponent<Animator>(c);
  GameObject& b = world.createObject("B");
  b.addComponent<Animator>(loopC);
  int loopMid = 0;
  // The second animator counts through its own object: events get the animated object.
  auto countingClip = std::make_shared<AnimationClip>("Count", 1.0f);
  // The callback belongs to the clip, which several animators may share, so it tells them apart by
  // the object it receives.
  countingClip->addEvent(0.5f, [&](GameObject& o) {
    if (o.name == "C") ++loopMid;
  });
  auto countC = std::make_shared<AnimatorController>();
  countC->addState({.name = "Loop", .clip = countingClip, .loop = true});
  GameObject& cObj = world.createObject("C");
  cObj.addComponent<Animator>(countC);

  world.runFrame(5.0);  // one frame covers the whole clip five times over
  EXPECT_EQ(atStart, 1 + 5 + 1) << "once: 1; looping B: passes starting at 0,1,2,3,4 plus 5";
  // The passes cross 0.5, 1.5, 2.5, 3.5 and 4.5 s, which makes five.
  EXPECT_EQ(loopMid, 5);
  world.runFrame(0.25);
  world.runFrame(0.25);
  // The two short steps bring the loop from 5.0 to 5.5 s. An event that lies exactly at the end of
  // a step fires in that step.
  EXPECT_EQ(loopMid, 6);
  EXPECT_EQ(late, 0);
  // A state that does not loop keeps counting time past its end, so the value is not capped at 1.
  EXPECT_GT(once.normalizedTime(), 1);

  // The non-looping state alone: every event exactly once, whatever the steps.
  atStart = mid = atEnd = 0;
  // A and B share the clip and its counters. B stays inactive from here on, so the counts below
  // come from A alone.
  a.setActive(false);
  b.setActive(false);
  a.setActive(true);  // restarts the state
  // Steps of 0.3 s do not land on the events: 0.5 falls between 0.3 and 0.6, and 1.0 between 0.9
  // and 1.2. Each must still fire once.
  for (int i = 0; i < 10; ++i) world.runFrame(0.3);
  EXPECT_EQ(atStart, 1);
  EXPECT_EQ(mid, 1);
  EXPECT_EQ(atEnd, 1);
}

TEST_F(AnimatorTest, OffClipSlidesFadesAndFinallyHidesTheScreen) {
  auto off = std::make_shared<AnimationClip>("Off", 0.5f);
  off->addCurve("", AnimProperty::AnchoredX, AnimationCurve::linear({{0, 0}, {0.5f, -1000}}));
  off->addCurve("", AnimProperty::Alpha, AnimationCurve::linear({{0, 1}, {0.5f, 0}}));
  // The path names the child to animate. An empty path means the animator's own object.
  off->addCurve("Title", AnimProperty::LocalScaleX, AnimationCurve::linear({{0, 1}, {0.5f, 0.5f}}));
  // A constant curve holds each key until the next, so the screen stays active up to 0.5 s and
  // then switches off. A linear curve would pass through values between on and off.
  off->addCurve("", AnimProperty::Active, AnimationCurve::constant({{0, 1}, {0.5f, 0}}));
  int closed = 0;
  off->addEvent(0.5f, [&](GameObject& o) {
    EXPECT_TRUE(o.activeSelf()) << "events at the end run before the pose hides the object";
    ++closed;
  });

  GameObject& screen = uiObject("Setting_UI");
  // An offset unlike any key value, so that the authored position can be told from one written by
  // the clip.
  screen.transform().rect->anchoredPosition.x = 40;  // as laid out
  auto& fade = screen.addComponent<TestAlpha>();
  GameObject& title = uiObject("Title", &screen);
  auto& anim = screen.addComponent<Animator>(screenController(off));
  frames(1);
  EXPECT_FLOAT_EQ(screen.transform().rect->anchoredPosition.x, 40) << "idle keeps the authored layout";

  anim.setTrigger("Off");
  frames(2);  // 0.25 s
  // Curve values replace the position rather than add to it: halfway the clip gives -500, not 40 -
  // 500 = -460.
  EXPECT_FLOAT_EQ(screen.transform().rect->anchoredPosition.x, -500);
  EXPECT_FLOAT_EQ(fade.value, 0.5f);
  EXPECT_FLOAT_EQ(title.transform().localScale.x, 0.75f);
  EXPECT_TRUE(screen.activeSelf());
  frames(2);  // 0.5 s: the last key
  EXPECT_FLOAT_EQ(screen.transform().rect->anchoredPosition.x, -1000);
  EXPECT_FLOAT_EQ(fade.value, 0);
  // The clip's last pose hides the very object that carries the animator.
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(world.system<AnimationSystem>()->animatorCount(), 0u) << "hidden: the animator no longer runs";
  frames(4);
  EXPECT_EQ(closed, 1);

  // Shown again: back to idle, which writes the values the screen had before any clip ran.
  screen.setActive(true);
  // The restart happens inside setActive, before any frame runs, and it also clears the triggers.
  EXPECT_TRUE(anim.isInState("Idle"));
  EXPECT_FALSE(anim.getTrigger("Off"));
  frames(1);
  // Idle has no clip, yet it writes the rest values of what the controller's clips animate.
  // Without that the screen would come back at -1000, transparent and with a shrunken title.
  EXPECT_FLOAT_EQ(screen.transform().rect->anchoredPosition.x, 40);
  EXPECT_FLOAT_EQ(fade.value, 1);
  EXPECT_FLOAT_EQ(title.transform().localScale.x, 1);
  EXPECT_TRUE(screen.activeSelf());
}

TEST_F(AnimatorTest, DisabledAnimatorPausesAndRestartsFromTheDefaultState) {
  auto spin = std::make_shared<AnimationClip>("Spin", 1.0f);
  // At 90 degrees per second, the 0.25 s below turn the wheel by 22.5 degrees.
  spin->addCurve("Wheel", AnimProperty::LocalEulerZ, AnimationCurve::linear({{0, 0}, {1, 90}}));
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Go");
  c->addState({.name = "Rest"});
  c->addState({.name = "Spin", .clip = spin, .writeDefaults = false});
  c->addTransition({.from = "Rest", .to = "Spin", .conditions = {{"Go"}}});

  GameObject& root = world.createObject("Spin");
  GameObject& wheel = world.createObject("Wheel", &root);
  auto& anim = root.addComponent<Animator>(c);
  anim.setTrigger("Go");
  frames(2);  // 0.25 s
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 22.5f, 1e-3);

  anim.setEnabled(false);
  frames(4);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 22.5f, 1e-3) << "a disabled animator does not advance";
  // Disabling alone keeps both state and pose. The return to Rest comes with enabling.
  EXPECT_TRUE(anim.isInState("Spin"));

  anim.setTrigger("Go");  // dropped by the restart below
  anim.setEnabled(true);
  EXPECT_TRUE(anim.isInState("Rest"));
  EXPECT_FALSE(anim.getTrigger("Go"));
  frames(1);
  EXPECT_TRUE(anim.isInState("Rest"));

  anim.setTrigger("Go");
  frames(1);
  anim.play("Spin", 0.5f);  // jumps at once
  // Read before the next frame, which shows that play() takes effect at once. The second argument
  // is a share of the clip, not seconds.
  EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
  frames(2);
  // From 0.5, two frames of 0.125 s reach 0.75 of the clip, and 0.75 times 90 is 67.5.
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 67.5f, 1e-3);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  auto clip = std::make_shared<AnimationClip>("Pop", 1.0f);
  clip->addCurve("", AnimProperty::LocalPositionY, AnimationCurve::linear({{0, 0}, {1, 8}}));
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Pop", .clip = clip});
  GameObject& scaled = world.createObject("Scaled");
  GameObject& real = world.createObject("Real");
  scaled.addComponent<Animator>(c);
  real.addComponent<Animator>(c).unscaledTime = true;
  // Stops scaled time altogether, while the frames still carry their real 0.125 s.
  world.time().timeScale = 0;
  frames(2);
  EXPECT_FLOAT_EQ(scaled.transform().localPosition.y, 0);
  // Two real frames make 0.25 s, a quarter of the way to 8.
  EXPECT_FLOAT_EQ(real.transform().localPosition.y, 2);
}

TEST_F(AnimatorTest, CopiesShareTheControllerButStartFresh) {
  auto pulse = std::make_shared<AnimationClip>("Pulse", 1.0f);
  pulse->addCurve("Icon", AnimProperty::LocalScaleY, AnimationCurve::linear({{0, 1}, {1, 2}}));
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Pulse");
  c->addState({.name = "Idle"});
  c->addState({.name = "Pulse", .clip = pulse});
  c->addTransition({.from = "Idle", .to = "Pulse", .conditions = {{"Pulse"}}});

  GameObject& original = world.createObject("Item");
  world.createObject("Icon", &original);
  auto& a = original.addComponent<Animator>(c);
  a.setTrigger("Pulse");
  frames(2);
  ASSERT_TRUE(a.isInState("Pulse"));

  // Copied while the original is 0.25 s into Pulse, so the copied icon has a vertical scale of
  // 1.25. The copy's animator takes that as its rest value and starts in Idle, without the
  // original's state or triggers.
  GameObject& copy = world.instantiate(original);
  auto* b = copy.getComponent<Animator>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->controller(), a.controller());
  EXPECT_TRUE(b->isInState("Idle"));
  EXPECT_FALSE(b->getTrigger("Pulse"));
  frames(1);
  EXPECT_FLOAT_EQ(copy.find("Icon")->transform().localScale.y, 1.25f)
      << "the copy's rest value is the copied pose and it drives its own child";
  // The original plays on undisturbed: three frames are 0.375 s, which gives 1 + 0.375.
  EXPECT_FLOAT_EQ(original.find("Icon")->transform().localScale.y, 1.375f);
}

TEST_F(AnimatorTest, AnimatorsRunInCreationOrder) {
  std::vector<std::string> order;
  auto clip = std::make_shared<AnimationClip>("Tick", 1.0f);
  // An event at time 0 fires in the first frame of its state, so the list records the order in
  // which the animators are updated.
  clip->addEvent(0, [&](GameObject& o) { order.push_back(o.name); });
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Tick", .clip = clip});
  GameObject& first = world.createObject("First");
  // Inactive before the Animator is added, so that this animator becomes enabled later than the
  // second one.
  first.setActive(false);
  first.addComponent<Animator>(c);
  GameObject& second = world.createObject("Second");
  second.addComponent<Animator>(c);
  first.setActive(true);  // enabled after the second, created before it
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(AnimatorTest, EventsThatHideOrDestroyTheirObjectStopTheAnimatorSafely) {
  int after = 0;
  auto clip = std::make_shared<AnimationClip>("Close", 1.0f);
  // The hardest case: the object and its animator are destroyed while the animator is still
  // delivering the clip's events. Nothing of either may be used after the callback returns.
  clip->addEvent(0.25f, [](GameObject& o) { o.world().destroyImmediate(o); });
  clip->addEvent(0.5f, [&](GameObject&) { ++after; });
  clip->addCurve("", AnimProperty::LocalPositionX, AnimationCurve::linear({{0, 0}, {1, 1}}));
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Close", .clip = clip});

  auto hideClip = std::make_shared<AnimationClip>("Hide", 1.0f);
  // Here the animator still exists after the event but is no longer enabled, so it too must stop
  // before the event at 0.5 s.
  hideClip->addEvent(0.25f, [](GameObject& o) { o.setActive(false); });  // DisableObject style
  hideClip->addEvent(0.5f, [&](GameObject&) { ++after; });
  auto hideC = std::make_shared<AnimatorController>();
  hideC->addState({.name = "Hide", .clip = hideClip});

  // Held through a Ref, which turns false once the object is destroyed. A plain reference would
  // dangle at the check below.
  Ref gone = world.createObject("Gone");
  gone->addComponent<Animator>(c);
  GameObject& hidden = world.createObject("Hidden");
  hidden.addComponent<Animator>(hideC);
  world.runFrame(0.75);  // passes both events of both clips in one step
  EXPECT_FALSE(gone);
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(after, 0) << "events after the one that stopped the animator do not run";
  // Eight more frames show that the skipped events are not made up for later.
  frames(8);
  EXPECT_EQ(after, 0);
}

TEST_F(AnimatorTest, TransitionsChainWithinOneLongFrame) {
  world.time().maximumDeltaTime = 10;
  std::vector<std::string> log;
  // Each clip logs its name at time 0, so the log lists the states in the order they were entered,
  // including those left again within the same frame.
  auto mk = [&](const char* name) {
    auto clip = std::make_shared<AnimationClip>(name, 0.5f);
    clip->addEvent(0, [&log, name](GameObject&) { log.push_back(name); });
    return clip;
  };
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "A", .clip = mk("A")});
  c->addState({.name = "B", .clip = mk("B")});
  c->addState({.name = "C", .clip = mk("C")});
  // Exit time alone drives the chain, so no trigger has to be set between the states.
  c->addTransition({.from = "A", .to = "B", .exitTime = 1.0f});
  c->addTransition({.from = "B", .to = "C", .exitTime = 1.0f});
  GameObject& o = world.createObject("Chain");
  auto& anim = o.addComponent<Animator>(c);
  // The frame divides into 0.5 s for A, 0.5 s for B and the remaining 0.25 s in C. The raised
  // maximum lets it through in one piece.
  world.runFrame(1.25);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(anim.isInState("C"));
  EXPECT_FLOAT_EQ(anim.stateTime(), 0.25f) << "time left at each exit carries into the next state";
}

TEST_F(AnimatorTest, WithoutTheSystemTheAnimatorSaysHowToFixIt) {
  // A separate world without the fixture's animation systems. Adding the component must not fail
  // there, but the log has to name the missing setup call.
  World bare;
  log::Capture capture;
  auto c = std::make_shared<AnimatorController>();
  c->addState({.name = "Idle"});
  bare.createObject("X").addComponent<Animator>(c);
  EXPECT_TRUE(capture.contains("addAnimationSystems"));
}

}  // namespace
