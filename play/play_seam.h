#pragma once
// What the slime's toppings ask of modules that build on play/: the ad service's X2 ready query
// (AdsController, services/). One seam per world, kept as a world service; the ad module fills
// it from its plug function. Empty means "no ad service in this build": no X2 ad is ever
// loaded, so every topping is a plain one.
#include <functional>

#include "platform/scene/scene.h"

namespace game {

struct PlaySeam {
  // AdsController::Instance(world())'s X2 ready query: an X2 rewarded ad exists and is loaded.
  std::function<bool(eng::World&)> isRewardX2Loaded;
};

PlaySeam& playSeam(eng::World& world);

// True when the X2 ready query is wired and answers yes.
bool rewardX2Loaded(eng::World& world);

}  // namespace game
