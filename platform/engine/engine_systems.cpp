#include "platform/engine/engine_systems.h"

#include "platform/anim/anim.h"
#include "platform/scene/scene.h"

namespace eng {

void installEngineSystems(World& world) {
  addAnimationSystems(world);  // animators, then tweens, in the animate phase
}

}  // namespace eng
