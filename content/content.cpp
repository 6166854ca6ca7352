#include "content/content.h"

#include "content/art/art.h"

namespace content {

void registerGame(eng::World& world) {
  registerArt(world);  // first: the catalogs pick up the painted media by name
  registerCoreContent(world);
}

}  // namespace content
