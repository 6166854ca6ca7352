#include "services/ads_seam.h"

namespace game {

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
  if (action) action();
}

int adsCount(eng::World& world) {
  AdsSeam& seam = adsSeam(world);
  return seam.getCount ? seam.getCount(world) : seam.count;
}

void adsSetCount(eng::World& world, int count) {
  AdsSeam& seam = adsSeam(world);
  if (seam.setCount)
    seam.setCount(world, count);
  else
    seam.count = count;
}

}  // namespace game
