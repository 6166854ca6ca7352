// Easings and keyframed curves: the pure maths tweens and clips are built on.
#include "platform/anim/easing.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_curve.h"

namespace {

using namespace eng;

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(std::string(easeName(e)));
    EXPECT_NEAR(applyEase(e, 0), 0, 1e-6);
    EXPECT_NEAR(applyEase(e, 1), 1, 1e-6);
    // Out of range input is clamped, so a late frame never pushes a tween past its target.
    EXPECT_NEAR(applyEase(e, 1.5f), 1, 1e-6);
    EXPECT_NEAR(applyEase(e, -0.5f), 0, 1e-6);
  }
  EXPECT_EQ(kAllEases.size(), 31u);
  EXPECT_EQ(easeName(Ease::InOutBounce), "InOutBounce");
}

TEST(EasingTest, MidValuesAndOvershoot) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutExpo, 0.5f, 0.5f},  {Ease::OutCirc, 0.5f, 0.866025f}, {Ease::InOutQuart, 0.25f, 0.03125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)));
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-4);
  }
  // Back pulls below the start before it goes, and passes the end before settling.
  EXPECT_LT(applyEase(Ease::InBack, 0.3f), 0);
  EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1);
  EXPECT_GT(applyEase(Ease::OutElastic, 0.1f), 1);
}

TEST(AnimationCurveTest, LinearHoldAndClampedEnds) {
  AnimationCurve line = AnimationCurve::linear({{0, 0}, {1, 10}, {2, 0}});
  EXPECT_FLOAT_EQ(line.evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(line.evaluate(1.5f), 5);
  EXPECT_FLOAT_EQ(line.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.evaluate(5), 0);

  AnimationCurve steps = AnimationCurve::constant({{0, 1}, {0.3f, 0}});
  EXPECT_FLOAT_EQ(steps.evaluate(0.29f), 1);
  EXPECT_FLOAT_EQ(steps.evaluate(0.3f), 0);
}

TEST(AnimationCurveTest, SmoothCurvePassesItsKeysWithoutOvershoot) {
  // A pop: 1 -> 1.2 -> 1 with an uneven rise; auto tangents must stay within the keys.
  AnimationCurve pop = AnimationCurve::smooth({{0, 1}, {0.05f, 1.15f}, {0.1f, 1.2f}, {0.4f, 1}});
  EXPECT_FLOAT_EQ(pop.evaluate(0.05f), 1.15f);
  EXPECT_FLOAT_EQ(pop.evaluate(0.1f), 1.2f);
  for (float t = 0; t <= 0.4f; t += 0.005f) {
    float v = pop.evaluate(t);
    EXPECT_GE(v, 1 - 1e-5f) << t;
    EXPECT_LE(v, 1.2f + 1e-5f) << t;
  }
  // Flat at the ends and the turn: it eases in and out, unlike a straight line.
  AnimationCurve two = AnimationCurve::smooth({{0, 0}, {1, 1}});
  EXPECT_LT(two.evaluate(0.1f), 0.1f);
  EXPECT_GT(two.evaluate(0.9f), 0.9f);
  EXPECT_FLOAT_EQ(two.evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, HandTangentsAndKeysAddedOutOfOrder) {
  AnimationCurve c;
  c.addKey({.time = 1, .value = 1});
  c.addKey({.time = 0, .value = 0});
  c.linearTangents();
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.startTime(), 0);
  EXPECT_FLOAT_EQ(c.endTime(), 1);
  // Tangents given by hand: a steep start overshoots the chord.
  AnimationCurve fast{{Keyframe{0, 0, 0, 3}, Keyframe{1, 1, 0, 0}}};
  EXPECT_GT(fast.evaluate(0.25f), 0.5f);
}

}  // namespace
