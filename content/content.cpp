#include "content/content.h"

#include "content/home/home_screen.h"
#include "core/ui_mng.h"
#include "content/play/play_content.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
  registerPlayContent(world);
}

}  // namespace content
