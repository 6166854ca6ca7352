/*
 * Keeps the enabled animators sorted by creation serial. Each pass runs over a copy, because hooks
 * and events can enable or disable animators and so change entries_ mid-loop. The handles let an
 * animator destroyed earlier in the pass read as null and be skipped.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

namespace eng {

void AnimationSystem::add(Animator& a) {
  auto at = std::upper_bound(entries_.begin(), entries_.end(), a.creationSerial_,
                             [](uint64_t s, const Entry& e) { return s < e.serial; });
  entries_.insert(at, Entry{a.creationSerial_, Handle<Animator>(&a)});
}

void AnimationSystem::remove(Animator& a) {
  std::erase_if(entries_, [&](const Entry& e) { return e.serial == a.creationSerial_; });
}

void AnimationSystem::animate(World& world) {
  pass_ = entries_;
  const Time& time = world.time();
  for (const Entry& e : pass_) {
    Animator* a = e.animator.get();
    // Checked at each animator's turn: an earlier one may have hidden or destroyed it.
    if (!a || !a->isActiveAndEnabled() || a->gameObject().isPendingDestroy()) continue;
    a->advance(float(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime));
  }
  pass_.clear();
}

}  // namespace eng
