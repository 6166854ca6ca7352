#pragma once
// The app's store page, where the settings screen and the rating popup send the player to rate.
// Its address is the build setting "store_page_url" (assets/settings.json).
#include "platform/scene/scene.h"

namespace game {

// Marks the player as having rated ("Rate_Complete" = 1, GameMngBase.m_Is_Rated) and opens the
// store page. An address that is unset or refused is logged; the player still counts as rated.
void rateOnStorePage(eng::World& world);

}  // namespace game
