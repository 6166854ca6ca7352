/*
 * Adds one to the count of unlocked slime types, through the slot when it is filled and the game
 * manager exists, otherwise directly in the store; the slot holder is created per world on first
 * use.
 */
#include "progression/progression_seam.h"

#include "core/game_mng.h"
#include "core/store_access.h"

namespace game {

ProgressionSeam& progressionSeam(eng::World& world) {
  if (ProgressionSeam* seam = world.services().get<ProgressionSeam>()) return *seam;
  return world.services().set(std::make_unique<ProgressionSeam>());
}

void addShopUnlockCount(eng::World& world) {
  ProgressionSeam& seam = progressionSeam(world);
  GameMng* g = GameMng::Instance(world);
  if (seam.achivement_Add_Unlock && g) {
    seam.achivement_Add_Unlock(*g);
    return;
  }
  storeSetInt(world, Key_Slime_Unlock_Count, addSaturating(storeGetInt(world, Key_Slime_Unlock_Count, 0), 1));
}

}  // namespace game
