#pragma once
// Opacity and touchability for a whole subtree, as screens fade in and out. The alphas of all
// enabled groups from an object up to the first group that ignores its parents multiply;
// a group that is not interactable or does not block raycasts takes its subtree out of hit
// testing altogether (a faded-out panel never eats a tap), and a non-interactable group also
// switches off the buttons and fields below it.
#include "platform/scene/component.h"
#include "platform/ui/alpha_target.h"

namespace eng {

class FadeGroup : public Cloneable<FadeGroup>, public AlphaTarget {
 public:
  float alphaValue = 1;  // "alpha"; read through alpha() / setAlpha() by animations
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float alpha() const override { return alphaValue; }
  void setAlpha(float a) override { alphaValue = a; }
};

namespace ui {
float groupAlpha(const GameObject& object);
bool groupsAllowInteraction(const GameObject& object);
bool groupsAllowRaycasts(const GameObject& object);  // blocksRaycasts and interactable all the way up
}  // namespace ui

}  // namespace eng
