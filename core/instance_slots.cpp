/*
 * Fetches a world's slot table, registering one if absent.
 */
#include "core/instance_slots.h"

namespace game {

InstanceSlots& instanceSlots(eng::World& world) {
  if (InstanceSlots* slots = world.services().get<InstanceSlots>()) return *slots;
  // The services take ownership, so the reference outlives this call.
  return world.services().set(std::make_unique<InstanceSlots>());
}

}  // namespace game
