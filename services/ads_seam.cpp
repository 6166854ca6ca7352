#include "services/ads_seam.h"

#include "services/ads_controller.h"

namespace game {

// The screens and mini-games reach the ad service through these calls. A test may put its own
// hook in the world's seam; otherwise the live AdsController answers, and without one (a world
// built without the service) an interstitial runs its continuation at once, as the service does.

AdsSeam& adsSeam(eng::World& world) {
  if (AdsSeam* seam = world.services().get<AdsSeam>()) return *seam;
  return world.services().set(std::make_unique<AdsSeam>());
}

void adsShowInter(eng::World& world, Action action) {
  AdsSeam& seam = adsSeam(world);
  if (seam.showInter) {
    seam.showInter(world, std::move(action));
    return;
  }
  if (AdsController* ads = AdsController::Instance(world)) {
    ads->ShowInter(std::move(action));
    return;
  }
  if (action) action();
}

int adsCount(eng::World& world) {
  AdsSeam& seam = adsSeam(world);
  if (seam.getCount) return seam.getCount(world);
  if (AdsController* ads = AdsController::Instance(world)) return ads->count;
  return seam.count;
}

void adsSetCount(eng::World& world, int count) {
  AdsSeam& seam = adsSeam(world);
  if (seam.setCount) {
    seam.setCount(world, count);
  } else if (AdsController* ads = AdsController::Instance(world)) {
    ads->count = count;
  } else {
    seam.count = count;
  }
}

}  // namespace game
