#include "platform/ui/image.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_layout.h"

namespace eng {

void Image::setNativeSize() {
  if (!sprite) return;
  Rect px = sprite->pixelRect();
  GameObject& o = gameObject();
  if (!ui::setSizeWithCurrentAnchors(o, 0, px.w) || !ui::setSizeWithCurrentAnchors(o, 1, px.h))
    o.transform().rectData().size = {px.w, px.h};  // not on a canvas yet: equal anchors assumed
}

}  // namespace eng
