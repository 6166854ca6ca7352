#pragma once
// Layout groups place their active children (those with a RectData) one after another, as
// lists and rows of entries need. Children are pinned to the group's upper-left corner and
// keep their own size unless the group controls it; the block of children is aligned inside
// the padding by childAlignment. Groups run in the UI's layout pass (see layout_pass.h), every
// frame before hit testing and before drawing, so instantiated entries fall into place.
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_anchor.h"

namespace eng {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void arrange();  // now, from the current layout (the layout pass calls arrangeIn)
  // The size that holds every child with padding and spacing (for a ContentSizeFitter).
  Vec2 preferredSize() const;

  // The same, given this object's frame, which the layout pass already knows.
  virtual void arrangeIn(const ui::RectFrame& own) = 0;
  virtual Vec2 preferredSizeIn(const ui::RectFrame& own) const = 0;

 protected:
  std::vector<GameObject*> layoutChildren() const;
  // Puts the child's upper-left corner `offset` units right of and below the group's
  // upper-left corner, at `size` own units.
  static void place(GameObject& child, Vec2 offset, Vec2 size);
  static Vec2 sizeOf(const GameObject& child, const ui::RectFrame& own);
};

// Children in a row (horizontal) or a column (vertical, top to bottom).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlCrossSize = false;  // children stretch across the group's inner width / height

  void arrangeIn(const ui::RectFrame& own) override;
  Vec2 preferredSizeIn(const ui::RectFrame& own) const override;

 protected:
  virtual int axis() const = 0;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LinearLayoutGroup> {
 protected:
  int axis() const override { return 0; }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LinearLayoutGroup> {
 protected:
  int axis() const override { return 1; }
};

}  // namespace eng
