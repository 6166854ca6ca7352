#pragma once
// The seam between the mini-games and the ad service's interstitial (`ShowInter`).
//
// The mini-games leave through adsShowInter; the ad service, once it is part of the build, sets
// adsShowInterHook() to its own ShowInter. With the hook empty the continuation runs at once,
// which is what ShowInter itself does with its continuation.
#include <functional>

#include "platform/scene/scene.h"

namespace game {

using AdsShowInterHook = std::function<void(eng::World& world, std::function<void()> continuation)>;

// The process-wide hook; empty until the ad service sets it.
AdsShowInterHook& adsShowInterHook();

void adsShowInter(eng::World& world, std::function<void()> continuation);

}  // namespace game
