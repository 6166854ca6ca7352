#include "content/content.h"

#include "content/minigames/helix_tower/helix_tower_scene.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  registerHelixTower(world);
}

}  // namespace content
