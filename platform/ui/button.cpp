/*
 * Turns clicks and press() calls into one path: the interactable check, then the optional world
 * listener, then onClick.
 */
#include "platform/ui/button.h"

#include "platform/scene/services.h"
#include "platform/scene/world.h"

namespace eng {

void Button::onPointerClick(ui::PointerEvent&) {
  press();
}

bool Button::press() {
  if (!isInteractable()) return false;
  if (auto* listener = world().services().get<ui::ButtonPressListener>())
    listener->buttonPressed(gameObject());
  onClick.invoke();
  return true;
}

}  // namespace eng
