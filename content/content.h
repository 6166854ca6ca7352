#pragma once
// What the content layer registers in a world before the first scene loads.
#include "platform/scene/scene.h"

namespace content {

// Everything the game needs in a world: scenes (the main scene first), templates, media and
// the content services. The app calls this once per world.
void registerGame(eng::World& world);

// The core part of it: the catalog source over the assets folder (SLIME_ASSETS_DIR unless the
// app set one), the OS local clock unless one is set, and the main scene as build index 0.
void registerCoreContent(eng::World& world);

}  // namespace content
