/*
 * Turns clicks and vertical drag steps into onClick; at threshold 0 a purely horizontal step stays
 * silent.
 */
#include "core/custom_button.h"

#include <cmath>

namespace game {

void CustomButton::onDrag(eng::ui::PointerEvent& eventData) {
  if (std::fabs(eventData.delta.y) > m_defaultChange) onClick.invoke();
}

void CustomButton::onPointerClick(eng::ui::PointerEvent&) {
  onClick.invoke();
}

}  // namespace game
