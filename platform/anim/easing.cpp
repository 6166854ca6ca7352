/*
 * Holds the easing curves as stateless functions, plus a table that ties each Ease value to its
 * name and function. applyEase clamps the progress and calls through the table, while easeName and
 * kAllEases read the same rows. Lookup indexes the table by enum value, so the row order is
 * checked at compile time. The curves from quadratic to quintic share three power helpers; the
 * others are written out directly.
 */
#include "platform/anim/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace easing {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// Multiplies t * 10, so one swing takes 3 / 10 = 0.3 of the progress.
constexpr float kElastic = 2 * kPi / 3;
// Multiplies t * 20, so one swing takes 4.5 / 20 = 0.225 of the progress.
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float powIn(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
// powIn turned around the centre: powOut(0.25, 2) is 1 - 0.75 * 0.75 = 0.4375.
float powOut(float t, int n) {
  return 1 - powIn(1 - t, n);
}
// The first half is powIn at double speed and half height, the second its mirror image, and they
// meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float powInOut(float t, int n) {
  return t < 0.5f ? powIn(2 * t, n) / 2 : 1 - powIn(-2 * t + 2, n) / 2;
}
}  // namespace

float linear(float t) {
  return t;
}
float inQuad(float t) {
  return powIn(t, 2);
}
float outQuad(float t) {
  return powOut(t, 2);
}
float inOutQuad(float t) {
  return powInOut(t, 2);
}
float inCubic(float t) {
  return powIn(t, 3);
}
float outCubic(float t) {
  return powOut(t, 3);
}
float inOutCubic(float t) {
  return powInOut(t, 3);
}
float inQuart(float t) {
  return powIn(t, 4);
}
float outQuart(float t) {
  return powOut(t, 4);
}
float inOutQuart(float t) {
  return powInOut(t, 4);
}
float inQuint(float t) {
  return powIn(t, 5);
}
float outQuint(float t) {
  return powOut(t, 5);
}
float inOutQuint(float t) {
  return powInOut(t, 5);
}

float inSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float outSine(float t) {
  return std::sin(t * kPi / 2);
}
float inOutSine(float t) {
  return -(std::cos(kPi * t) - 1) / 2;
}

// The exponential curves never quite reach their ends on their own; pin them exactly.
float inExpo(float t) {
  // Without the pin, t = 0 would give 2^-10, about 0.001. The other end needs none, since t = 1
  // gives 2^0 = 1.
  return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float outExpo(float t) {
  return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float inOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float inCirc(float t) {
  // The curves are unclamped, so t = 1.1 would put a negative number under the root and yield NaN;
  // max holds it at 0. The other circular curves use the same guard.
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float outCirc(float t) {
  return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
}
float inOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}

float inBack(float t) {
  return (kBack + 1) * t * t * t - kBack * t * t;
}
float outBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
  const float c = kBackInOut;
  // Both branches reach 0.5 at t = 0.5 whatever c is, so changing the overshoot cannot open a gap
  // in the middle.
  return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                  : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

float inElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // A sine inside an envelope that doubles every 0.1 of t. The offset 10.75 puts a peak at the
  // end: at t = 1 the angle is -0.75 * 2 * pi / 3 = -pi / 2, which gives 1 after the negation.
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
}
float outElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
}
float inOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The offset 11.125 makes the halves meet: at t = 0.5 the angle is -pi / 2, and both branches
  // give 0.5.
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                  : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
}

// Four parabolas with the same steepness n = d * d, each shifted so that it reaches 1 where it
// meets the next. The added constants are the low points of the later arcs. For t = 0.5 the second
// arc applies: (-0.125 / d) squared times n is 0.015625, plus 0.75 gives 0.765625.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float inBounce(float t) {
  return 1 - outBounce(1 - t);
}
float inOutBounce(float t) {
  return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
}
}  // namespace easing

namespace {
struct EaseEntry {
  Ease ease;
  std::string_view name;
  float (*fn)(float);
};
// One row per Ease, in declaration order, so the enum value indexes the table.
constexpr EaseEntry kTable[] = {
    {Ease::Linear, "Linear", easing::linear},
    {Ease::InQuad, "InQuad", easing::inQuad},
    {Ease::OutQuad, "OutQuad", easing::outQuad},
    {Ease::InOutQuad, "InOutQuad", easing::inOutQuad},
    {Ease::InCubic, "InCubic", easing::inCubic},
    {Ease::OutCubic, "OutCubic", easing::outCubic},
    {Ease::InOutCubic, "InOutCubic", easing::inOutCubic},
    {Ease::InQuart, "InQuart", easing::inQuart},
    {Ease::OutQuart, "OutQuart", easing::outQuart},
    {Ease::InOutQuart, "InOutQuart", easing::inOutQuart},
    {Ease::InQuint, "InQuint", easing::inQuint},
    {Ease::OutQuint, "OutQuint", easing::outQuint},
    {Ease::InOutQuint, "InOutQuint", easing::inOutQuint},
    {Ease::InSine, "InSine", easing::inSine},
    {Ease::OutSine, "OutSine", easing::outSine},
    {Ease::InOutSine, "InOutSine", easing::inOutSine},
    {Ease::InExpo, "InExpo", easing::inExpo},
    {Ease::OutExpo, "OutExpo", easing::outExpo},
    {Ease::InOutExpo, "InOutExpo", easing::inOutExpo},
    {Ease::InCirc, "InCirc", easing::inCirc},
    {Ease::OutCirc, "OutCirc", easing::outCirc},
    {Ease::InOutCirc, "InOutCirc", easing::inOutCirc},
    {Ease::InBack, "InBack", easing::inBack},
    {Ease::OutBack, "OutBack", easing::outBack},
    {Ease::InOutBack, "InOutBack", easing::inOutBack},
    {Ease::InElastic, "InElastic", easing::inElastic},
    {Ease::OutElastic, "OutElastic", easing::outElastic},
    {Ease::InOutElastic, "InOutElastic", easing::inOutElastic},
    {Ease::InBounce, "InBounce", easing::inBounce},
    {Ease::OutBounce, "OutBounce", easing::outBounce},
    {Ease::InOutBounce, "InOutBounce", easing::inOutBounce},
};
// A row out of place or a row count other than 31 stops the build. The same 31 sizes kAllEases, so
// the two must change together.
constexpr bool tableInOrder() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (size_t(kTable[i].ease) != i) return false;
  return std::size(kTable) == 31;
}
static_assert(tableInOrder(), "one table row per Ease value, in declaration order");

// A value outside the enum falls back to the Linear row. A negative one becomes a huge size_t and
// takes the same path.
const EaseEntry& entry(Ease e) {
  size_t i = size_t(e);
  return i < std::size(kTable) ? kTable[i] : kTable[0];
}

constexpr std::array<Ease, 31> makeAll() {
  std::array<Ease, 31> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = kTable[i].ease;
  return out;
}
}  // namespace

const std::array<Ease, 31> kAllEases = makeAll();

float applyEase(Ease ease, float t) {
  return entry(ease).fn(std::clamp(t, 0.0f, 1.0f));
}
std::string_view easeName(Ease ease) {
  return entry(ease).name;
}

}  // namespace eng
