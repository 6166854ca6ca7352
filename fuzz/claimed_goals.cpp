// The claimed achievement goals as stored ("Achivement_Unlock"): any text loads into the panel
// without a crash, a goal counts as claimed exactly when its id is one of the stored entries,
// and writing the loaded list back reads back the same entries.
#include <algorithm>
#include <string>

#include "core/text_util.h"
#include "fuzz/fuzz_support.h"
#include "progression/archivement_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  fuzz::StoreWorld w;
  w.store.setText(game::ArchivementUI::Key_Achivement_Unlock, text);
  auto& ui = w.world.createObject("Achievements").addComponent<game::ArchivementUI>();
  for (int id : {0, 1, 2, 7, 10, 42, -1})
    ui.m_achivementTypes.push_back({id, "Goal", game::RewardType::Coin, 10, game::TypeUnlock::Create, 0});
  ui.start();  // no list content: reads the claims, builds no rows

  const auto& claimed = ui.m_list_idAchivementUnlocked;
  fuzz::check(claimed == game::readUnlockList(text), "the panel holds what the list reads as");
  for (const auto& type : ui.m_achivementTypes) {
    const bool listed = std::find(claimed.begin(), claimed.end(), std::to_string(type.m_id)) != claimed.end();
    fuzz::check(ui.isClaimed(type) == listed, "claimed exactly when the id is stored");
  }
  fuzz::check(game::readUnlockList(game::writeUnlockList(claimed)) == claimed,
              "the list writes back as read");
  return 0;
}
