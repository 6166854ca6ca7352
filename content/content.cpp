#include "content/content.h"

#include "content/home/home_screen.h"
#include "core/ui_mng.h"
#include "content/play/play_content.h"
#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"
#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "content/minigames/helix_tower/helix_tower_scene.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  home::registerHomeContent(world);
  game::plugUIMng(world);
  registerPlayContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
  dunk::registerDunkBall(world);
  registerHelixTower(world);
}

}  // namespace content
