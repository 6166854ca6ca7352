/*
 * Creates the ad query seam on first use; with its slot empty, rewardX2Loaded() answers false.
 */
#include "play/play_seam.h"

namespace game {

PlaySeam& playSeam(eng::World& world) {
  if (PlaySeam* seam = world.services().get<PlaySeam>()) return *seam;
  return world.services().set(std::make_unique<PlaySeam>());
}

bool rewardX2Loaded(eng::World& world) {
  PlaySeam& seam = playSeam(world);
  return seam.isRewardX2Loaded && seam.isRewardX2Loaded(world);
}

}  // namespace game
