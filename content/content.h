#pragma once
// The one entry point from the app into the game's content: every scene (in build order: the
// main scene first, build index 0), every screen template and every named media item is
// registered here, on a world whose services (settings, store, ads, ...) are already set.
#include "platform/scene/scene.h"

namespace content {

// Everything the game needs in a world. The app calls this once per world.
void registerGame(eng::World& world);

// The core part of it: the catalog source over the assets folder (SLIME_ASSETS_DIR unless the
// app set one), the OS local clock unless one is set, and the main scene as build index 0.
void registerCoreContent(eng::World& world);

}  // namespace content
