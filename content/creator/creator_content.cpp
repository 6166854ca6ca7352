#include "content/creator/creator_content.h"

#include "content/creator/creator_art.h"
#include "content/creator/creator_screen.h"
#include "creator/creator_plug.h"

namespace content::creator {

void registerCreatorContent(eng::World& world) {
  registerCreatorArt(world.resources());
  registerCreatorScreen(world);
  game::plugCreator(world);  // the creator's calls from the screen manager and the touch input
}

}  // namespace content::creator
