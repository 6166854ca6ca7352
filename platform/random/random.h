#pragma once
// The game's one random source, seedable for repeatable runs.
//
// Draw rules: range(int a, int b) returns a value from a up to but EXCLUDING b; when a > b it
// returns a value from just above b up to and including a (range(-80, -100) gives -99..-80);
// equal bounds give a. range(float a, float b) INCLUDES both bounds, in either order.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t nextU64();
  int range(int a, int b);
  float range(float a, float b);
  float value() { return range(0.0f, 1.0f); }  // 0..1 inclusive
  bool chance(float p) { return value() < p; }

 private:
  uint64_t s_[4]{};
};

}  // namespace eng
