#include "content/content.h"

#include "content/home/home_screen.h"
#include "content/progression_b/progression_b_content.h"
#include "core/ui_mng.h"
#include "content/play/play_content.h"
#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
  progression_b::registerProgressionB(world);
  registerPlayContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
}

}  // namespace content
