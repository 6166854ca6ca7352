#pragma once
// An animation clip: curves on properties of the animated object or of an object below it,
// and events that call game code at set times. Clips are built once (in content code), then
// shared read-only by every animator state that plays them.
//
//   auto off = std::make_shared<eng::AnimationClip>("Off", 0.3f);
//   off->addCurve("", AnimProperty::AnchoredX, AnimationCurve::smooth({{0, 0}, {0.3f, -1080}}));
//   off->addCurve("", AnimProperty::Alpha, AnimationCurve::linear({{0, 1}, {0.3f, 0}}));
//   off->addCurve("", AnimProperty::Active, AnimationCurve::constant({{0, 1}, {0.3f, 0}}));
//   off->addEvent(0.3f, [](GameObject& o) { ... });
//
// Paths are slash-separated child names below the animated object ("" is the object itself),
// looked up when the animator first needs them. Alpha goes through the first component of the
// target that implements AlphaTarget (or the one whose class name is given). The active flag
// reads a value of 0.5 or more as on; give it constant() keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"

namespace eng {

class GameObject;

enum class AnimProperty {
  AnchoredX,  // UI rectangle anchored position (objects without a UI rectangle are skipped)
  AnchoredY,
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalEulerX,  // degrees
  LocalEulerY,
  LocalEulerZ,
  Alpha,   // through AlphaTarget
  Active,  // the object's own active flag
};

struct CurveBinding {
  std::string path{};
  AnimProperty property = AnimProperty::LocalPositionX;
  std::string component{};  // Alpha only: class name of the AlphaTarget to drive; empty: the first
  friend bool operator==(const CurveBinding&, const CurveBinding&) = default;
};

struct ClipCurve {
  CurveBinding binding;
  AnimationCurve curve;
};

// Called with the animator's own object, so content can reach a behaviour on it:
//   [](GameObject& o) { o.getComponent<NoticeCreate>()->Func_Change_Text(); }
using AnimationEventFn = std::function<void(GameObject& animatedObject)>;

struct AnimationEvent {
  float time = 0;
  AnimationEventFn fn{};
  std::string name{};  // for diagnostics only
};

class AnimationClip {
 public:
  // A negative length means "as long as the last key or event".
  explicit AnimationClip(std::string name = "", float length = -1)
      : name_(std::move(name)), length_(length) {}

  AnimationClip& addCurve(std::string path, AnimProperty property, AnimationCurve curve,
                          std::string component = {});
  // Events are kept in time order; events at the same time fire in the order they were added.
  // An event later than the clip's length never fires.
  AnimationClip& addEvent(float time, AnimationEventFn fn, std::string name = {});
  void setLength(float seconds) { length_ = seconds; }

  const std::string& name() const { return name_; }
  float length() const;
  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace eng
