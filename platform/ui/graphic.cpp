/*
 * Computes the drawn colour afresh per call, so fade changes need no notification.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/fade_group.h"

namespace eng {

Color Graphic::drawColor() const {
  Color c = color * stateTint;
  c.a *= ui::groupAlpha(gameObject());
  return c;
}

}  // namespace eng
