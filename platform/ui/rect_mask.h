#pragma once
// Clips the drawing and the hit testing of everything below its object to its rectangle
// (a scroll view's viewport). The renderer scissors to it; the event system ignores hits on
// the clipped-away part.
#include "platform/scene/component.h"

namespace eng {

class RectMask : public Cloneable<RectMask> {};

}  // namespace eng
