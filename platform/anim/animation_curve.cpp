/*
 * Sorts keys, fills in their tangents and evaluates the curve between them. The builders sort
 * through the constructor before setting tangents, since slopes are taken between neighbouring
 * keys; addKey leaves existing tangents alone. Evaluation relies on the time order for its binary
 * search.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Keys sharing a time give 0 rather than a division by zero, so a jump adds no steep tangent.
float slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(std::initializer_list<Keyframe> points) {
  AnimationCurve c{std::vector<Keyframe>(points)};
  c.linearTangents();
  return c;
}

AnimationCurve AnimationCurve::smooth(std::initializer_list<Keyframe> points) {
  AnimationCurve c{std::vector<Keyframe>(points)};
  c.smoothTangents();
  return c;
}

AnimationCurve AnimationCurve::constant(std::initializer_list<Keyframe> points) {
  AnimationCurve c{std::vector<Keyframe>(points)};
  for (Keyframe& k : c.keys_) {
    k.hold = true;
    k.inTangent = k.outTangent = 0;
  }
  return c;
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  // Keyframe tangents default to 0, which makes both ends flat: from 0 to 1 over one second, t =
  // 0.25 gives 0.15625.
  return AnimationCurve{{Keyframe{t0, v0}, Keyframe{t1, v1}}};
}

void AnimationCurve::addKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

void AnimationCurve::linearTangents() {
  for (size_t i = 0; i < keys_.size(); ++i) {
    keys_[i].inTangent = i > 0 ? slope(keys_[i - 1], keys_[i]) : 0;
    keys_[i].outTangent = i + 1 < keys_.size() ? slope(keys_[i], keys_[i + 1]) : 0;
  }
}

void AnimationCurve::smoothTangents() {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    float m = 0;
    if (i > 0 && i + 1 < n) {
      float d0 = slope(keys_[i - 1], keys_[i]);
      float d1 = slope(keys_[i], keys_[i + 1]);
      // A key where the curve turns (or rests) gets a flat tangent; otherwise the slope through
      // both neighbours, limited to three times the gentler side so neither segment overshoots.
      if (d0 * d1 > 0) {
        // Keys (0, 0), (0.1, 1), (0.2, 1.1) have side slopes 10 and 1; the slope through the
        // neighbours is 5.5, which the limit cuts to 3.
        m = slope(keys_[i - 1], keys_[i + 1]);
        float limit = 3 * std::min(std::fabs(d0), std::fabs(d1));
        m = std::clamp(m, -limit, limit);
      }
    }
    keys_[i].inTangent = keys_[i].outTangent = m;
  }
}

float AnimationCurve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; keys sharing a time make a jump that lands on the later key.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  // The two end checks leave t strictly between the first and last key, so next has a key before
  // it and dt below is above zero.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (a.hold) return a.value;
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are per second while s runs from 0 to 1, so dt scales them.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
