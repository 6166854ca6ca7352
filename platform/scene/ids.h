#pragma once
// Generational ids: an index into a slot table plus the generation the slot had when the
// thing was created. Destroying bumps the slot's generation, so every old id reads as gone.
#include <cstdint>
#include <functional>

namespace eng {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool isNull() const { return generation == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool isNull() const { return generation == 0; }
  friend bool operator==(ComponentId, ComponentId) = default;
};

}  // namespace eng

template <>
struct std::hash<eng::ObjectId> {
  size_t operator()(eng::ObjectId id) const noexcept { return (uint64_t(id.generation) << 32) | id.index; }
};
template <>
struct std::hash<eng::ComponentId> {
  size_t operator()(eng::ComponentId id) const noexcept { return (uint64_t(id.generation) << 32) | id.index; }
};
