#include "platform/ui/button.h"

namespace eng {

void Button::onPointerClick(ui::PointerEvent&) {
  press();
}

bool Button::press() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

}  // namespace eng
