/*
 * Sets up the creator in a world: first the pictures, then the screen's templates.
 */
#include "content/creator/creator_content.h"

#include "content/creator/creator_art.h"
#include "content/creator/creator_screen.h"

namespace content::creator {

void registerCreatorContent(eng::World& world) {
  registerCreatorArt(world.resources());
  registerCreatorScreen(world);
}

}  // namespace content::creator
