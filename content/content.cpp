#include "content/content.h"

#include "content/minigames/dunk_ball/dunk_ball_content.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  dunk::registerDunkBall(world);
}

}  // namespace content
