#pragma once
// The common base of the controls (Button, Toggle, Slider, InputField, Dropdown): the
// interactable switch, the press state, the selection, and the transition that shows them.
//
// Transition: ColorTint sets the target graphic's stateTint (normal / pressed / disabled);
// Scale multiplies the object's local scale by pressedScale while pressed and puts it back on
// release. The target graphic defaults to the first graphic on the same object.
#include "platform/scene/component.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/transient.h"

namespace eng {

enum class Transition { None, ColorTint, Scale };

struct ColorBlock {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public ui::PointerDownHandler,
                   public ui::PointerUpHandler,
                   public ui::SelectHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  float pressedScale = 0.95f;
  Handle<Graphic> targetGraphic;

  // interactable, active and enabled, and no fade group above switches it off.
  bool isInteractable() const;
  bool isPressed() const { return state_->pressed; }
  Graphic* graphic() const;

  void onPointerDown(ui::PointerEvent& e) override;
  void onPointerUp(ui::PointerEvent& e) override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  struct State {
    bool pressed = false;
    Vec3 restScale = Vec3::one();
  };
  void release();
  void applyTint();
  Transient<State> state_;
};

}  // namespace eng
