#pragma once
// Where the game sits in the window: a portrait layout, centred with a backdrop on both sides
// when the window is wider than the layout allows (a desktop window, a tablet or a phone held
// sideways), as tall as the window.
//
// Everything the game sees is in the area's own pixels: world.screen() is the area's size,
// input arrives in area pixels (origin lower-left), screenshots hold the area alone, so the
// tree format, scripts and screenshots agree with each other whatever the window's shape. Only
// the window backend knows where the area sits in the drawable.
#include "platform/math/vec.h"

namespace eng::sdl {

struct Letterbox {
  // The area in drawable pixels, from the drawable's lower-left corner (GL's way).
  int x = 0, y = 0;
  int width = 1, height = 1;
  int drawableWidth = 1, drawableHeight = 1;

  bool boxed() const { return width != drawableWidth || height != drawableHeight; }
  // A drawable point (lower-left origin) in area pixels, and whether it lies on the area.
  Vec2 toArea(Vec2 drawable) const { return {drawable.x - float(x), drawable.y - float(y)}; }
  bool contains(Vec2 drawable) const;
  // An area point held to the area's edges.
  Vec2 clampToArea(Vec2 area) const;
};

// maxAspect: the widest width / height the layout takes; 0 fills any window.
Letterbox fitLetterbox(int drawableWidth, int drawableHeight, double maxAspect);

}  // namespace eng::sdl
