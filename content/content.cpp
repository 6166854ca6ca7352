#include "content/content.h"

#include "content/play/play_content.h"

namespace content {

void registerGame(eng::World& world) {
  registerCoreContent(world);
  registerPlayContent(world);
}

}  // namespace content
