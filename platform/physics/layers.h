#pragma once
// Layer names for one world. A scene object's `layer` is an index 0..31; queries and the
// collision matrix take masks with bit (1 << layer) set for every layer they include.
//
//   layers(world).define("Slime");               // first free index from kFirstUserLayer
//   int mask = layerMask(world, {"Slime", "CoinGem"});
//   int mask2 = layerMask({8, 9});
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class World;

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kFirstUserLayer = 8;  // 1..7 are kept free for engine uses
constexpr int kAllLayers = -1;

class LayerTable {
 public:
  LayerTable() { names_[kDefaultLayer] = "Default"; }

  // Names `index`; an empty name frees it. Out-of-range indices are refused with a log line.
  void set(int index, std::string name);
  // The layer already called `name`, or the first unnamed user layer (-1 when all are taken).
  int define(std::string_view name);
  int index(std::string_view name) const;  // -1 when no layer has that name
  const std::string& name(int index) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

// The world's table, made on first use.
LayerTable& layers(World& world);

// Bits for the named layers; an unknown name adds no bit and logs a warning that names it.
int layerMask(World& world, std::initializer_list<std::string_view> names);
int layerMask(std::initializer_list<int> layerIndices);
inline bool layerInMask(int layer, int mask) {
  return layer >= 0 && layer < kLayerCount && (uint32_t(mask) >> layer) & 1u;
}

}  // namespace eng
