#pragma once
// The seam between the mini-games and the ad service. The games hand their continuations to
// these functions; the ad service (AdsController) fills the slots of the world's seam when it is
// wired into the build. Until then an interstitial request runs its continuation at once, as the
// ad service does when it has no ad to show.
//
//   game::adsShowInter(world, [&world] { world.loadScene(0); });
//   game::adsSeam(world).showInter = [](eng::World& w, game::AdsAction next) {...};
#include <functional>

#include "platform/scene/scene.h"

namespace game {

// A parameterless continuation, as the ad service takes them.
using AdsAction = std::function<void()>;

struct AdsSeam {
  // AdsController::ShowInter(continuation): show an interstitial if one is ready, run the
  // continuation (the ad service runs it at once, whether or not an ad is shown).
  std::function<void(eng::World&, AdsAction)> showInter;
};

// The world's seam, made empty on first use (one per world, kept as a world service).
AdsSeam& adsSeam(eng::World& world);

// ShowInter through the seam; with the slot empty, runs `continuation` now.
void adsShowInter(eng::World& world, AdsAction continuation);

}  // namespace game
