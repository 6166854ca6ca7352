#include "content/content.h"

#include "content/home/home_screen.h"
#include "core/ui_mng.h"
#include "saved/diy_sime_ui.h"
#include "content/play/play_content.h"
#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
  game::plugSaved(world);
  registerPlayContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
}

}  // namespace content
