#pragma once
// Anything the UI draws: images, raw images and texts. A graphic is a raycast target when
// raycastTarget is set, it is enabled and active, and no fade group above takes it out.
//
// The drawn colour is color x stateTint, with the alpha of the fade groups above multiplied
// in. stateTint belongs to the button (or other control) that uses this graphic as its face:
// it dims on press and when not interactable, and is white otherwise.
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/ui/alpha_target.h"

namespace eng {

class Graphic : public Component, public AlphaTarget {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  Color stateTint = Color::white();

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
  Color drawColor() const;
};

}  // namespace eng
