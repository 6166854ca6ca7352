#pragma once
// The one entry point from the app into the game's content: every scene (in build order: the
// main scene first, build index 0), every screen template and every named media item is
// registered here, on a world whose services (settings, store, ads, ...) are already set.
#include "platform/scene/world.h"

namespace content {

void registerGame(eng::World& world);

}  // namespace content
