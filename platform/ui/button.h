#pragma once
// A button: a click on it (press and release on it, no drag in between) invokes onClick when
// it is interactable. See ui_event.h for the persistent / run-time handler lists.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

namespace ui {
// Told of every button press (a click, the back key, press()) just before the button's own
// handlers run: the one place a game hangs its click sound on. Set it as a world service:
//   world.services().set<ui::ButtonPressListener>(std::make_unique<MyClicks>());
class ButtonPressListener {
 public:
  virtual ~ButtonPressListener() = default;
  virtual void buttonPressed(GameObject& button) = 0;
};
}  // namespace ui

class Button : public Cloneable<Button, Selectable>, public ui::PointerClickHandler {
 public:
  Button() = default;
  // Instantiate copies a button with its template-bound (persistent) handlers, which the
  // remap rewires, and without the closures game code added at run time (UiEvent's copy).
  Button(const Button&) = default;

  UiEvent<> onClick;

  void onPointerClick(ui::PointerEvent& e) override;
  // As a click would: tells the world's ButtonPressListener and invokes onClick when
  // interactable; returns whether it did.
  bool press();
};

}  // namespace eng
