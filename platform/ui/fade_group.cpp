/*
 * Answers three questions about an object by folding over the fade groups above it with one shared
 * walk. Each starts from a neutral value, so an object without groups is opaque and touchable.
 */
#include "platform/ui/fade_group.h"

#include "platform/scene/game_object.h"

namespace eng::ui {

namespace {
// Calls fn for each enabled group from the object upwards, until one ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& fn) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (FadeGroup* g : o->getComponents<FadeGroup>()) {
      if (!g->enabled()) continue;
      fn(*g);
      // The walk ends only after this object's remaining groups are counted, so component order
      // does not matter.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float groupAlpha(const GameObject& object) {
  float a = 1;
  // Each alpha is clamped before multiplying: 2 and 0.5 give 0.5, not 1.
  forEachGroup(object, [&](const FadeGroup& g) { a *= clamp01(g.alphaValue); });
  return a;
}

bool groupsAllowInteraction(const GameObject& object) {
  bool ok = true;
  forEachGroup(object, [&](const FadeGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool groupsAllowRaycasts(const GameObject& object) {
  bool ok = true;
  forEachGroup(object, [&](const FadeGroup& g) { ok = ok && g.interactable && g.blocksRaycasts; });
  return ok;
}

}  // namespace eng::ui
