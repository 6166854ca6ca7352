#include "content/content.h"

#include "content/home/home_screen.h"
#include "core/ui_mng.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
}

}  // namespace content
