#pragma once
// The escape key (the phone's back key) closes the current screen or goes back: each key press
// presses the topmost shown, interactable Button whose object is named "BackButton",
// "CloseButton" or "HomeButton" (or a name ending in one, like "SettingsCloseButton"), or
// "Home" (the mini-games' way back to the main scene), as a tap would.
// Topmost is the UI's draw order: a popup's close button wins over the screen under it. A
// button a tap could not reach (inactive, switched off, under a fade group that lets rays
// through or is not interactable, or with no graphic taking hits) is passed over. When no
// screen has such a button the key does nothing.
#include "platform/scene/world.h"

namespace eng::ui {

bool isBackButtonName(std::string_view name);

class BackKeySystem : public System {
 public:
  void afterInput(World& world) override;
  // The button escape would press now, or null.
  static GameObject* target(World& world);
};

// Adds the system once.
BackKeySystem& installBackKey(World& world);

}  // namespace eng::ui
