/*
 * Measures and places the active children of a layout group in one row or column. The public entry
 * points fetch the group's frame and hand it to the versions that take one, which share
 * layoutChildren for the selection and sizeOf for the measuring. Arranging writes only to the
 * children's RectData, and it measures all of them first because alignment needs the total length.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_layout.h"

namespace eng {

namespace {
float paddingBefore(const Padding& p, int axis) {
  return axis == 0 ? p.left : p.top;
}
float paddingTotal(const Padding& p, int axis) {
  return axis == 0 ? p.left + p.right : p.top + p.bottom;
}
}  // namespace

std::vector<GameObject*> LayoutGroup::layoutChildren() const {
  std::vector<GameObject*> out;
  const GameObject& o = gameObject();
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i); c && c->activeSelf() && c->transform().rect) out.push_back(c);
  return out;
}

Vec2 LayoutGroup::sizeOf(const GameObject& child, const ui::RectFrame& own) {
  // The size the child has now: its delta plus its anchor span (which placing collapses).
  return ui::childFrame(own, child.transform()).size;
}

void LayoutGroup::arrange() {
  if (auto f = ui::frameOf(gameObject())) arrangeIn(*f);
}

Vec2 LayoutGroup::preferredSize() const {
  auto f = ui::frameOf(gameObject());
  return f ? preferredSizeIn(*f) : Vec2{};
}

void LayoutGroup::place(GameObject& child, Vec2 offset, Vec2 size) {
  RectData& r = child.transform().rectData();
  // Both anchors meet at the parent's upper-left corner, so size becomes the full size rather than
  // a delta.
  r.anchorMin = r.anchorMax = {0, 1};
  r.size = size;
  // y points up, hence the minus: offset (10, 5), size 100 x 40 and a centred pivot give (60,
  // -25).
  r.anchoredPosition = {offset.x + r.pivot.x * size.x, -(offset.y + (1 - r.pivot.y) * size.y)};
}

Vec2 LinearLayoutGroup::preferredSizeIn(const ui::RectFrame& own) const {
  int main = axis(), cross = 1 - main;
  auto kids = layoutChildren();
  Vec2 out{};
  float total = 0, widest = 0;
  for (GameObject* k : kids) {
    Vec2 s = sizeOf(*k, own);
    total += at(s, main);
    widest = std::max(widest, at(s, cross));
  }
  // Without the check, size() - 1 would wrap around for an empty group.
  if (!kids.empty()) total += spacing * float(kids.size() - 1);
  at(out, main) = total + paddingTotal(padding, main);
  at(out, cross) = widest + paddingTotal(padding, cross);
  return out;
}

void LinearLayoutGroup::arrangeIn(const ui::RectFrame& own) {
  int main = axis(), cross = 1 - main;
  auto kids = layoutChildren();
  if (kids.empty()) return;
  Vec2 inner = own.size - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  std::vector<Vec2> sizes;
  float total = spacing * float(kids.size() - 1);
  for (GameObject* k : kids) {
    Vec2 s = sizeOf(*k, own);
    if (controlCrossSize) at(s, cross) = at(inner, cross);
    sizes.push_back(s);
    total += at(s, main);
  }
  Vec2 align = alignmentFraction(childAlignment);
  // Leftover length is shared out by the fraction: padding 10, inner 300, total 200 and 0.5 start
  // at 60. Children that overflow make the remainder negative.
  float pos = paddingBefore(padding, main) + (at(inner, main) - total) * at(align, main);
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 offset;
    at(offset, main) = pos;
    at(offset, cross) =
        paddingBefore(padding, cross) + (at(inner, cross) - at(sizes[i], cross)) * at(align, cross);
    place(*kids[i], offset, sizes[i]);
    pos += at(sizes[i], main) + spacing;
  }
}

}  // namespace eng
