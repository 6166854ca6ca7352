#pragma once
// What the unlock shop needs of the achievements screen (ArchivementUI, built in this folder by
// its own engineer): one more slime type bought, counted in ArchivementUI.m_Number_Unlock and
// stored as int under "Slime_Unlock". The achievements module fills the slot from its plug
// function; while it is empty the shop keeps the stored count itself, so the achievements read
// the right number when they start.
#include <functional>
#include <string_view>

#include "platform/scene/scene.h"

namespace game {

class GameMng;

inline constexpr std::string_view Key_Slime_Unlock_Count = "Slime_Unlock";

struct ProgressionSeam {
  // gameMng.m_achivement->m_Number_Unlock += 1, then stored under "Slime_Unlock".
  std::function<void(GameMng&)> achivement_Add_Unlock;
};

ProgressionSeam& progressionSeam(eng::World& world);

// One more slime type unlocked in the shop: through the slot, or straight into the store.
void addShopUnlockCount(eng::World& world);

}  // namespace game
