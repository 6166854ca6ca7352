/*
 * Turns presses into a visible state and takes it back. A press is recorded in state_ with the
 * scale to return to, and both pointer up and disabling go through release(), so a control
 * switched off in mid-press doesn't stay shrunk.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/fade_group.h"

namespace eng {

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && ui::groupsAllowInteraction(gameObject());
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return getComponent<Graphic>();
}

void Selectable::onPointerDown(ui::PointerEvent&) {
  // A second press must not get through: it would save the already shrunk scale as restScale.
  if (!isInteractable() || state_->pressed) return;
  state_->pressed = true;
  if (transition == Transition::Scale) {
    Transform& t = transform();
    state_->restScale = t.localScale;
    t.localScale = t.localScale * pressedScale;
  }
  applyTint();
}

void Selectable::onPointerUp(ui::PointerEvent&) {
  release();
}

void Selectable::release() {
  if (!state_->pressed) return;
  state_->pressed = false;
  if (transition == Transition::Scale) transform().localScale = state_->restScale;
  applyTint();
}

void Selectable::applyTint() {
  if (transition != Transition::ColorTint) return;
  if (Graphic* g = graphic())
    g->stateTint = !isInteractable() ? colors.disabled : state_->pressed ? colors.pressed : colors.normal;
}

// Interactability can change from anywhere (a fade group, a flag), so the tint follows each frame.
void Selectable::lateUpdate() {
  applyTint();
}

void Selectable::onDisable() {
  release();
  // applyTint() would pick colors.disabled once the component counts as inactive, so normal is
  // written directly.
  if (transition == Transition::ColorTint)
    if (Graphic* g = graphic()) g->stateTint = colors.normal;
}

}  // namespace eng
