#pragma once
// Advances every enabled Animator on an active object once per frame, in the world's animate
// phase, in the order the animators were created. An animator enabled during the pass starts
// on the next frame. Add it before the TweenSystem (addAnimationSystems does both in order).
#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/world.h"

namespace eng {

class AnimationSystem : public System {
 public:
  void animate(World& world) override;
  size_t animatorCount() const { return entries_.size(); }

 private:
  friend class Animator;
  void add(Animator& animator);
  void remove(Animator& animator);

  struct Entry {
    uint64_t serial = 0;
    Handle<Animator> animator;
  };
  std::vector<Entry> entries_;  // sorted by creation serial
  std::vector<Entry> pass_;     // the list as it stood when this frame's pass began
};

}  // namespace eng
