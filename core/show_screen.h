#pragma once
// Showing a screen that may still be on its way out. A screen leaves with a short slide whose
// last moment switches it off; shown again during that slide (a quick second tap), it would
// vanish when the slide ends and leave the player with nothing to tap. Switched off and on
// instead, its animator starts again from the shown state, as for a screen that was closed.
#include "platform/scene/scene.h"

namespace game {

inline void showScreen(eng::GameObject* screen) {
  if (!screen) return;
  if (screen->activeSelf()) screen->setActive(false);
  screen->setActive(true);
}

}  // namespace game
