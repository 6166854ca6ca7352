#include "content/content.h"

#include "content/home/home_screen.h"
#include "core/ui_mng.h"
#include "content/play/play_content.h"
#include "content/progression/progression_panels.h"
#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
  registerPlayContent(world);
  progression::registerProgressionContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
}

}  // namespace content
