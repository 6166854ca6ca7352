/*
 * Finds the keys on either side of t in one pass over the unsorted list and blends them.
 */
#include "platform/render/gradient.h"

#include <algorithm>

namespace eng {

Color Gradient::evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (!(t >= 0)) t = 0;  // also NaN
  t = std::min(t, 1.0f);
  const GradientKey* below = nullptr;
  const GradientKey* above = nullptr;
  const GradientKey* first = &keys[0];
  for (const GradientKey& k : keys) {
    if (k.time < first->time) first = &k;
    if (k.time <= t && (!below || k.time > below->time)) below = &k;
    if (k.time > t && (!above || k.time < above->time)) above = &k;
  }
  if (!below) return first->color;
  if (!above) return below->color;
  // Never zero, as below->time <= t < above->time. Keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4
  // = 0.25.
  float span = above->time - below->time;
  return lerp(below->color, above->color, (t - below->time) / span);
}

}  // namespace eng
