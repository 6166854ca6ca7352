/*
 * Looks up the world's seam service, or registers an empty one and returns it.
 */
#include "core/game_mng_seam.h"

namespace game {

GameMngSeam& gameMngSeam(eng::World& world) {
  if (GameMngSeam* seam = world.services().get<GameMngSeam>()) return *seam;
  return world.services().set(std::make_unique<GameMngSeam>());
}

}  // namespace game
