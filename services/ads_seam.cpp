#include "services/ads_seam.h"

namespace game {

AdsSeam& adsSeam(eng::World& world) {
  if (AdsSeam* seam = world.services().get<AdsSeam>()) return *seam;
  return world.services().set<AdsSeam>(std::make_unique<AdsSeam>());
}

void adsShowInter(eng::World& world, AdsAction continuation) {
  AdsSeam& seam = adsSeam(world);
  if (seam.showInter) {
    seam.showInter(world, std::move(continuation));
    return;
  }
  if (continuation) continuation();
}

}  // namespace game
