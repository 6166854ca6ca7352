#include "services/url_seam.h"

#include "platform/net/url_opener.h"

#include <string>

#include "platform/log/log.h"

namespace game {

UrlSeam& urlSeam(eng::World& world) {
  if (UrlSeam* seam = world.services().get<UrlSeam>()) return *seam;
  return world.services().set(std::make_unique<UrlSeam>());
}

bool openUrl(eng::World& world, std::string_view url) {
  UrlSeam& seam = urlSeam(world);
  if (seam.open) return seam.open(url);
  // The desktop opener takes only http and https addresses and starts no shell.
  if (auto* opener = world.services().get<eng::UrlOpener>()) return opener->openUrl(url);
  eng::log::info("url: would open '" + std::string(url) + "' (no URL opener connected)");
  return false;
}

}  // namespace game
