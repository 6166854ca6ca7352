#pragma once
// The pictures of the slime's toppings and rewards, painted by code and registered by name:
//   "Coin"          a gold coin with a rim, an embossed star and a shine
//   "Gem"           a faceted blue-violet gem
//   "Badge_Gold"    the reward badge background of a gold topping (a warm rounded pill)
//   "Badge_Gem"     the reward badge background of a gem topping (a violet rounded pill)
// A name already registered (by other content) is kept as it is.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace content {

// 96 x 96 pixels; this many pixels make one world unit when drawn in the scene (about 0.4 units
// across, a topping on the slime).
constexpr float kToppingPixelsPerUnit = 240;

void registerPlayMedia(eng::World& world);

}  // namespace content
