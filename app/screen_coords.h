#pragma once
// The one place where script and tree coordinates meet engine coordinates.
//
//   Scripts, the tree format, screenshots:  pixels, origin at the TOP-left corner, y down.
//   eng::Input, the inspector's rectangles
//   and all game code:                      pixels, origin at the LOWER-left corner, y up.
//
// A point at script (x, y) is engine (x, height - y); a rectangle's top edge in script terms is
// height - (bottom + h) in engine terms. Nothing else in app/ flips y.
#include <cmath>

#include "platform/math/vec.h"
#include "platform/scene/object_query.h"

namespace game_app {

inline eng::Vec2 scriptToEngine(eng::Vec2 p, const eng::Screen& screen) {
  return {p.x, float(screen.height) - p.y};
}

// The rectangle with its x, y moved to the top-left corner in top-left coordinates.
inline eng::Rect engineToScript(eng::Rect r, const eng::Screen& screen) {
  return {r.x, float(screen.height) - (r.y + r.h), r.w, r.h};
}

// Whole pixels as the tree prints them: each edge rounded, so W and H are the rounded span.
struct PixelRect {
  long x = 0, y = 0, w = 0, h = 0;
};
inline PixelRect toPixels(eng::Rect scriptRect) {
  long left = std::lround(scriptRect.x), top = std::lround(scriptRect.y);
  long right = std::lround(scriptRect.x + scriptRect.w), bottom = std::lround(scriptRect.y + scriptRect.h);
  return {left, top, right - left, bottom - top};
}

inline bool onScreen(eng::Vec2 enginePoint, const eng::Screen& screen) {
  return enginePoint.x >= 0 && enginePoint.y >= 0 && enginePoint.x <= float(screen.width) &&
         enginePoint.y <= float(screen.height);
}

}  // namespace game_app
