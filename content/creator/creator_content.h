#pragma once
// The slime creator's content: its art, the screen and item templates (registered from
// content::registerGame) and its stage in the main scene (built by content::buildMainScene).
#include "platform/scene/scene.h"

namespace content::creator {

void registerCreatorContent(eng::World& world);

}  // namespace content::creator
