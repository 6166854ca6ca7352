#include "content/content.h"

#include "platform/scene/scene.h"

namespace content {

// The main scene as far as it is built so far: its root object. The game's scenes and
// templates register here as they are written.
void registerGame(eng::World& world) {
  world.registerScene("Main", [](eng::World& w) { w.createObject("Main"); });
}

}  // namespace content
