/*
 * Fits the layout's area into the drawable and tests or clamps points against it; the area keeps
 * the full height and only its width shrinks.
 */
#include "platform/backend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

bool Letterbox::contains(Vec2 d) const {
  return d.x >= float(x) && d.y >= float(y) && d.x <= float(x + width) && d.y <= float(y + height);
}

Vec2 Letterbox::clampToArea(Vec2 a) const {
  return {std::clamp(a.x, 0.0f, float(width)), std::clamp(a.y, 0.0f, float(height))};
}

Letterbox fitLetterbox(int drawableWidth, int drawableHeight, double maxAspect) {
  Letterbox box;
  box.drawableWidth = box.width = std::max(1, drawableWidth);
  box.drawableHeight = box.height = std::max(1, drawableHeight);
  if (maxAspect > 0 && double(box.width) > double(box.height) * maxAspect) {
    // With 1920x1080 and maxAspect 0.5, width becomes 540 and x becomes 690.
    box.width = std::max(1, int(std::lround(double(box.height) * maxAspect)));
    box.x = (box.drawableWidth - box.width) / 2;
  }
  return box;
}

}  // namespace eng::sdl
