/*
 * Switches toggles on and off while their group keeps the others in step. set() writes isOn_
 * first, then asks the group, which calls set() on the other members that are on. Those calls
 * succeed because the new toggle already counts as on. Membership follows enabling: a disabled
 * toggle is neither counted nor switched off by its group.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace eng {

void ToggleGroup::add(Toggle& t) {
  Handle<Toggle> h(t);
  if (std::find(toggles_->begin(), toggles_->end(), h) == toggles_->end()) toggles_->push_back(h);
}

void ToggleGroup::remove(Toggle& t) {
  std::erase(*toggles_, Handle<Toggle>(t));
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : *toggles_)
    if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const {
  return !activeToggles().empty();
}

void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
  // Iterates over a copy, since a handler run by setIsOn() may enable, disable or regroup toggles
  // and so change toggles_.
  auto members = *toggles_;
  for (auto& h : members) {
    Toggle* t = h.get();
    if (!t || t == &on || !t->isOn()) continue;
    if (notify)
      t->setIsOn(false);
    else
      t->setIsOnWithoutNotify(false);
  }
}

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = Handle<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) {
    // Joins before notifying: unless allowSwitchOff is set, the others can go off only if
    // anyTogglesOn() finds this one.
    g->add(*this);
    if (isOn_) g->notifyToggleOn(*this, true);
  }
}

void Toggle::set(bool on, bool notify) {
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && isActiveAndEnabled()) {
    // In a group that must keep one on, the last one on cannot be switched off.
    if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
      // Also reached with on == false: a toggle that was on goes back to on, so nothing changed
      // and no event fires.
      isOn_ = true;
      g->notifyToggleOn(*this, notify);
    }
  }
  if (isOn_ == was) return;
  showCheckmark();
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::showCheckmark() {
  if (Graphic* g = checkmark.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(ui::PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->add(*this);
    if (isOn_) g->notifyToggleOn(*this, false);
  }
  showCheckmark();
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = group_.get()) g->remove(*this);
}

}  // namespace eng
