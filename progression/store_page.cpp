/*
 * Records the rating before it looks up the address, so an empty setting ends the call with the
 * player already marked. The stored key is written even when no game manager exists to hold the
 * flag.
 */
#include "progression/store_page.h"

#include <string>

#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "services/open_url.h"

namespace game {

void rateOnStorePage(eng::World& world) {
  if (GameMngBase* g = GameMngBase::Instance(world)) g->m_Is_Rated = true;
  storeSetInt(world, GameMngBase::Key_Rate, 1);
  auto* settings = world.services().get<eng::Settings>();
  std::string url = settings ? settings->getText("store_page_url") : std::string();
  if (url.empty()) {
    eng::log::info("rating: the setting \"store_page_url\" is empty; no store page to open");
    return;
  }
  openUrl(world, url);
}

}  // namespace game
