/*
 * Sizes a rectangle to the preferred size of the enabled layout group beside it; fit() looks up
 * the two frames fitIn() needs and does nothing if either is missing.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout_group.h"

namespace eng {

void ContentSizeFitter::fit() {
  GameObject* p = gameObject().parent();
  auto own = ui::frameOf(gameObject());
  auto parent = p ? ui::frameOf(*p) : std::nullopt;
  if (own && parent) fitIn(*own, *parent);
}

void ContentSizeFitter::fitIn(const ui::RectFrame& own, const ui::RectFrame& parent) {
  LayoutGroup* group = getComponent<LayoutGroup>();
  RectData* r = gameObject().transform().rect ? &*gameObject().transform().rect : nullptr;
  if (!group || !group->enabled() || !r) return;
  Vec2 want = group->preferredSizeIn(own);
  // Same as setSizeWithCurrentAnchors: the size delta makes up what the anchors do not span.
  if (horizontalFit == FitMode::PreferredSize)
    r->size.x = want.x - (r->anchorMax.x - r->anchorMin.x) * parent.size.x;
  // With anchors 0 to 1 in a parent 300 high and 500 wanted, the delta is 200; with equal anchors
  // it is the full 500.
  if (verticalFit == FitMode::PreferredSize)
    r->size.y = want.y - (r->anchorMax.y - r->anchorMin.y) * parent.size.y;
}

}  // namespace eng
