#pragma once
// Clips the drawing and the hit testing of everything below its object to its rectangle
// (a scroll view's viewport). The renderer scissors to it; the event system ignores hits on
// the clipped-away part.
//
// cornerFraction rounds the clip's corners into quarter ellipses whose radii are those
// fractions of the rectangle's width and height, the way a rounded picture stretched over the
// rectangle rounds them (0.5, 0.5 clips to the inscribed ellipse); 0, 0 clips to the plain
// rectangle. roundedCorners picks the corners that round (a list whose top edge runs straight
// under a title and whose bottom follows a rounded panel rounds only its lower two).
#include <cstdint>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace eng {

class RectMask : public Cloneable<RectMask> {
 public:
  static constexpr uint8_t kLowerLeft = 1, kLowerRight = 2, kUpperRight = 4, kUpperLeft = 8;
  static constexpr uint8_t kLowerCorners = kLowerLeft | kLowerRight;
  static constexpr uint8_t kAllCorners = 15;

  Vec2 cornerFraction{0, 0};
  uint8_t roundedCorners = kAllCorners;
};

}  // namespace eng
