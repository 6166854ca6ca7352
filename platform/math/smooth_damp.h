#pragma once
// Critically damped smoothing towards a moving or fixed target: the usual "smooth damp" step
// (a spring-damper solved with a rational approximation of the exponential). The caller keeps
// `velocity` between frames. No speed limit.
#include <algorithm>

#include "platform/math/vec.h"

namespace eng {

inline Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(deltaTime > 0)) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // Never pass the target: the approximation can overshoot on long frames.
  if (dot(target - current, out - target) > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

}  // namespace eng
