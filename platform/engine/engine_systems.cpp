#include "platform/engine/engine_systems.h"

#include "platform/anim/anim.h"
#include "platform/paint/paint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics2d/physics2d_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key.h"
#include "platform/ui/event_system.h"

namespace eng {

void installEngineSystems(World& world) {
  ui::install(world);          // pointer hits, clicks and drags right after input
  ui::installBackKey(world);   // escape presses the back or close button on top
  world.addSystem<PhysicsSystem>();  // bodies and triggers, once per fixed step
  world.addSystem<Physics2DSystem>();  // 2D bodies on Box2D, once per fixed step
  addAnimationSystems(world);  // animators, then tweens, in the animate phase
  installPaintSystem(world);   // strokes after animation, so they land on this frame's surface
}

}  // namespace eng
