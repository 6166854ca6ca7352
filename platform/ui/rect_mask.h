#pragma once
// Clips the drawing and the hit testing of everything below its object to its rectangle
// (a scroll view's viewport). The renderer scissors to it; the event system ignores hits on
// the clipped-away part.
//
// cornerFraction rounds the clip's corners into quarter ellipses whose radii are those
// fractions of the rectangle's width and height, the way a rounded picture stretched over the
// rectangle rounds them (0.5, 0.5 clips to the inscribed ellipse); 0, 0 clips to the plain
// rectangle.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace eng {

class RectMask : public Cloneable<RectMask> {
 public:
  Vec2 cornerFraction{0, 0};
};

}  // namespace eng
