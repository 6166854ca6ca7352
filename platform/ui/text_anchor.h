#pragma once
// Nine-way alignment of text in its rectangle and of children in a layout group.
#include "platform/math/vec.h"

namespace eng {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower (measured downwards).
inline Vec2 alignmentFraction(TextAnchor a) {
  int i = int(a);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace eng
