#pragma once
// Sizes its object to the preferred size of the layout group on the same object (a list's
// content grows with its entries, so its scroll view can reach the last one). The pivot stays
// where it is: a content pinned at its top grows downwards.
#include "platform/scene/component.h"
#include "platform/ui/rect_layout.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void fit();  // now, from the current layout (the layout pass calls fitIn)
  // Given this object's frame and its parent's (the layout pass knows both).
  void fitIn(const ui::RectFrame& own, const ui::RectFrame& parent);
};

}  // namespace eng
