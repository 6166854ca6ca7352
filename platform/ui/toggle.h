#pragma once
// An on/off switch; a click flips it. Toggles that share a ToggleGroup keep at most one on
// (exactly one unless the group allows switching off). onValueChanged fires once per change,
// never when the value stays.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;  // registered (enabled) toggles that are on

 private:
  friend class Toggle;
  void add(Toggle& t);
  void remove(Toggle& t);
  void notifyToggleOn(Toggle& on, bool notify);
  Transient<std::vector<Handle<Toggle>>> toggles_;  // enabled members, rebuilt as they enable
};

class Toggle : public Cloneable<Toggle, Selectable>, public ui::PointerClickHandler {
 public:
  Handle<Graphic> checkmark;  // shown (enabled) while on
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* g);

  void onPointerClick(ui::PointerEvent& e) override;
  void onEnable() override;
  void onDisable() override;

 private:
  void set(bool on, bool notify);
  void showCheckmark();
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

}  // namespace eng
