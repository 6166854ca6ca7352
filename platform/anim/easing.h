#pragma once
// The standard easing set: pure functions from linear progress t in [0, 1] to eased progress.
// Every easing maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between, Bounce does not.
// Tweens pick one with .ease(Ease::OutBack); anything else can call applyEase directly.
#include <array>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Every value of Ease in declaration order (for tables and tools).
extern const std::array<Ease, 31> kAllEases;

// t is clamped to [0, 1] first.
float applyEase(Ease ease, float t);
std::string_view easeName(Ease ease);

// The same curves one by one, unclamped.
namespace easing {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutCubic(float t);
float inQuart(float t);
float outQuart(float t);
float inOutQuart(float t);
float inQuint(float t);
float outQuint(float t);
float inOutQuint(float t);
float inSine(float t);
float outSine(float t);
float inOutSine(float t);
float inExpo(float t);
float outExpo(float t);
float inOutExpo(float t);
float inCirc(float t);
float outCirc(float t);
float inOutCirc(float t);
float inBack(float t);
float outBack(float t);
float inOutBack(float t);
float inElastic(float t);
float outElastic(float t);
float inOutElastic(float t);
float inBounce(float t);
float outBounce(float t);
float inOutBounce(float t);
}  // namespace easing

}  // namespace eng
