#pragma once
// Wires the creator into the seams other modules leave for it: the screen manager's creator
// calls (Func_Init, Func_Setup_Start), the touch input's creator flags
// (CreateSlime::m_HandCanInput, SlimeCreate::m_isClick) and the palette panel's colours
// (CreateSlimeCanvas m_color_1..3). Called once from content::registerGame.
#include "platform/scene/scene.h"

namespace game {

void plugCreator(eng::World& world);

}  // namespace game
