#include "content/content.h"

namespace content {

void registerGame(eng::World& world) { registerCoreContent(world); }

}  // namespace content
