/*
 * Sets up a world for the whole game by passing it to the register function of each content area
 * in turn, from the art to the minigames.
 */
#include "content/content.h"

#include "content/art/art.h"
#include "content/creator/creator_content.h"
#include "content/home/home_screen.h"
#include "content/progression_b/progression_b_content.h"
#include "content/play/play_content.h"
#include "content/progression/progression_panels.h"
#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"
#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "content/minigames/helix_tower/helix_tower_scene.h"

namespace content {

void registerGame(eng::World& world) {
  registerArt(world);  // first: the catalogs pick up the painted media by name
  registerCoreContent(world);
  home::registerHomeContent(world);
  progression_b::registerProgressionB(world);
  registerPlayContent(world);
  creator::registerCreatorContent(world);
  progression::registerProgressionContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
  dunk::registerDunkBall(world);
  registerHelixTower(world);
}

}  // namespace content
