/*
 * Builds a clip's curve and event lists and works out how long it lasts. Curves are unique per
 * binding. Events stay sorted by time, the order in which an Animator fires them within a pass.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/log/log.h"

namespace eng {

AnimationClip& AnimationClip::addCurve(std::string path, AnimProperty property, AnimationCurve curve,
                                       std::string component) {
  CurveBinding binding{std::move(path), property, std::move(component)};
  // Path, property and component must all match; an empty component and a named one count as
  // different bindings.
  for (ClipCurve& c : curves_)
    if (c.binding == binding) {
      log::warning("clip '" + name_ + "' animates the same property of '" + binding.path +
                   "' twice; the later curve replaces the earlier one");
      c.curve = std::move(curve);
      return *this;
    }
  curves_.push_back({std::move(binding), std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::addEvent(float time, AnimationEventFn fn, std::string name) {
  if (!fn) {
    log::warning("clip '" + name_ + "': an event without a function was skipped");
    return *this;
  }
  time = std::max(0.0f, time);
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(fn), std::move(name)});
  return *this;
}

// With a negative length_, keys ending at 0.3 and an event at 0.5 give 0.5.
float AnimationClip::length() const {
  if (length_ >= 0) return length_;
  float end = 0;
  for (const ClipCurve& c : curves_) end = std::max(end, c.curve.endTime());
  for (const AnimationEvent& e : events_) end = std::max(end, e.time);
  return end;
}

}  // namespace eng
