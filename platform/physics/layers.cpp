/*
 * Keeps layer names per world and turns names or indices into 32-bit masks. The table lives among
 * the world's services and is made by the first caller that asks, so the same name may stand for
 * different indices in two worlds. Masks are built unsigned and converted on return, so a mask
 * with layer 31 is a negative int.
 */
#include "platform/physics/layers.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace eng {

void LayerTable::set(int index, std::string name) {
  if (index < 0 || index >= kLayerCount) {
    log::error("layer index " + std::to_string(index) + " is out of range (use 0.." +
               std::to_string(kLayerCount - 1) + ")");
    return;
  }
  names_[size_t(index)] = std::move(name);
}

int LayerTable::define(std::string_view name) {
  // Repeating a name is harmless, and the search covers the reserved layers too: "Default" gives 0
  // in a fresh table.
  if (int existing = index(name); existing >= 0) return existing;
  for (int i = kFirstUserLayer; i < kLayerCount; ++i)
    if (names_[size_t(i)].empty()) {
      names_[size_t(i)] = std::string(name);
      return i;
    }
  log::error("no free layer for '" + std::string(name) + "': all " +
             std::to_string(kLayerCount - kFirstUserLayer) + " user layers are named");
  return -1;
}

int LayerTable::index(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so an empty name would match the first free one.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[size_t(i)] == name) return i;
  return -1;
}

const std::string& LayerTable::name(int index) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return index >= 0 && index < kLayerCount ? names_[size_t(index)] : kNone;
}

LayerTable& layers(World& world) {
  if (auto* t = world.services().get<LayerTable>()) return *t;
  return world.services().set(std::make_unique<LayerTable>());
}

int layerMask(World& world, std::initializer_list<std::string_view> names) {
  const LayerTable& table = layers(world);
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int i = table.index(n);
    if (i < 0) {
      log::warning("layer '" + std::string(n) +
                   "' is not named in this world (name it with layers(world).define)");
      continue;
    }
    mask |= 1u << i;
  }
  return int(mask);
}

int layerMask(std::initializer_list<int> layerIndices) {
  uint32_t mask = 0;
  // Indices 8 and 9 give 256 + 512 = 768. Others outside 0..31 are dropped without a log line,
  // since shifting by them would be undefined.
  for (int i : layerIndices)
    if (i >= 0 && i < kLayerCount) mask |= 1u << i;
  return int(mask);
}

}  // namespace eng
