#include "progression/store_page.h"

#include <string>

#include "core/game_mng.h"
#include "core/store_access.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "services/url_seam.h"

namespace game {

void rateOnStorePage(eng::World& world) {
  if (GameMng* g = GameMng::Instance(world)) g->m_Is_Rated = true;
  storeSetInt(world, GameMng::Key_Rate, 1);
  auto* settings = world.services().get<eng::Settings>();
  std::string url = settings ? settings->getText("store_page_url") : std::string();
  if (url.empty()) {
    eng::log::info("rating: the setting \"store_page_url\" is empty; no store page to open");
    return;
  }
  openUrl(world, url);
}

}  // namespace game
