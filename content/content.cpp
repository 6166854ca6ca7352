#include "content/content.h"

#include "content/minigames/color_match_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  minigames::registerColorMatch(world);
  minigames::registerTwoSlideJump(world);
}

}  // namespace content
