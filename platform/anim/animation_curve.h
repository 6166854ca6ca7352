#pragma once
// A keyframed curve of one float over time, shared by animation clips and tweens.
//
// Between two keys the value follows a cubic Hermite segment built from the left key's out
// tangent and the right key's in tangent (slopes in value per second). A key marked `hold`
// keeps its value until the next key instead (steps: on/off flags, sprite swaps). Before the
// first key and after the last the curve holds the end values.
//
// Tangents can be given by hand or filled in by the builders:
//   AnimationCurve::linear({{0, 0}, {0.3f, -1080}})     straight segments
//   AnimationCurve::smooth({{0, 1}, {0.15f, 1.2f}, {0.3f, 1}})  auto tangents without overshoot
//   AnimationCurve::constant({{0, 1}, {0.3f, 0}})        steps (an object's active flag)
//   AnimationCurve::easeInOut(0, 0, 1, 1)                flat at both ends
#include <initializer_list>
#include <vector>

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool hold = false;  // the segment after this key is flat at this key's value
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys with their tangents as given; sorted by time here.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve linear(std::initializer_list<Keyframe> points);
  static AnimationCurve smooth(std::initializer_list<Keyframe> points);
  static AnimationCurve constant(std::initializer_list<Keyframe> points);
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve linear(float t0, float v0, float t1, float v1) {
    return linear({{t0, v0}, {t1, v1}});
  }

  // Adds a key (kept in time order). Tangents are the caller's; call smoothTangents() or
  // linearTangents() afterwards to fill them.
  void addKey(Keyframe key);
  void linearTangents();
  // Auto tangents: the slope through the neighbours, flattened at the ends and where the curve
  // turns, and limited so a segment never overshoots its two keys.
  void smoothTangents();

  float evaluate(float time) const;
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
