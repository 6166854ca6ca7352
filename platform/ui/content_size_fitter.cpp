#include "platform/ui/content_size_fitter.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_layout.h"

namespace eng {

void ContentSizeFitter::fit() {
  LayoutGroup* group = getComponent<LayoutGroup>();
  if (!group || !group->enabled()) return;
  Vec2 want = group->preferredSize();
  if (horizontalFit == FitMode::PreferredSize) ui::setSizeWithCurrentAnchors(gameObject(), 0, want.x);
  if (verticalFit == FitMode::PreferredSize) ui::setSizeWithCurrentAnchors(gameObject(), 1, want.y);
}

}  // namespace eng
