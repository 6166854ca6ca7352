/*
 * Passes a web address to the world's URL opener and returns its answer, or logs the address when
 * there is none.
 */
#include "services/open_url.h"

#include <string>

#include "platform/log/log.h"
#include "platform/net/url_opener.h"

namespace game {

bool openUrl(eng::World& world, std::string_view url) {
  if (auto* opener = world.services().get<eng::UrlOpener>()) return opener->openUrl(url);
  eng::log::info("url: would open '" + std::string(url) + "' (no URL opener connected)");
  return false;
}

}  // namespace game
