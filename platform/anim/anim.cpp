/*
 * Registers the two animation systems on a world, skipping one already present.
 */
#include "platform/anim/anim.h"

namespace eng {

void addAnimationSystems(World& world) {
  if (!world.system<AnimationSystem>()) world.addSystem<AnimationSystem>();
  if (!world.system<TweenSystem>()) world.addSystem<TweenSystem>();
}

}  // namespace eng
