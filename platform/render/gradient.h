#pragma once
// A colour ramp over 0..1, shared by particles, trails and the paint brush.
//
// Keys may come in any order. evaluate() clamps t to 0..1 and blends linearly between the
// nearest key at or below t and the nearest one above it; before the first key it gives that
// key's colour, after the last one the last colour. No keys: white.
#include <utility>
#include <vector>

#include "platform/math/vec.h"

namespace eng {

struct GradientKey {
  float time = 0;
  Color color = Color::white();
};

struct Gradient {
  std::vector<GradientKey> keys;

  Gradient() = default;
  Gradient(std::vector<GradientKey> k) : keys(std::move(k)) {}  // NOLINT: a key list reads as a ramp
  Gradient(Color from, Color to) : keys{{0, from}, {1, to}} {}

  Color evaluate(float t) const;
  static Gradient solid(Color c) { return Gradient(c, c); }
};

}  // namespace eng
