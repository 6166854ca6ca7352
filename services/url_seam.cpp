#include "services/url_seam.h"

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
  eng::log::info("url: would open '" + std::string(url) + "' (no URL opener connected)");
  return false;
}

}  // namespace game
