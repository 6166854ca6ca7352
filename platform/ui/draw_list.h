#pragma once
// Every graphic on every canvas, in draw order (first drawn first; the last one is on top),
// with where it lands on the screen. The renderer draws from it; the event system hit-tests
// it from the top down. A TrailRenderer on a UI object is an item of its own (no graphic, never
// hit), just before the object's graphics so the picture covers its trail. The pointers are only good until
// the scene changes: build the list when it is needed and do not keep it across frames.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/rect_layout.h"

namespace eng {
class World;
class Canvas;
class Graphic;
class GameObject;
class TrailRenderer;
}  // namespace eng

namespace eng::ui {

// Inside `r` with the corners picked by `corners` (bits as RectMask::roundedCorners) rounded
// into quarter ellipses of radii `corner` (clamped to half the rectangle).
bool insideRoundedRect(Rect r, Vec2 corner, uint8_t corners, Vec2 p);

struct DrawItem {
  Graphic* graphic = nullptr;
  const TrailRenderer* trail = nullptr;  // set instead of graphic for a trail
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas it is drawn on
  RectFrame frame;
  Rect rect;  // screen rectangle
  Rect clip;  // visible part, when `clipped` (rect masks above)
  bool clipped = false;
  Vec2 clipCorner{};        // the clip's corner radii in screen pixels (rounded masks); 0: square
  uint8_t clipCorners = 0;  // which corners round: bits as RectMask::roundedCorners
  float alpha = 1;          // product of the fade groups above
  bool raycast = false;     // takes hits: raycastTarget, and no fade group above lets rays through

  bool hitBy(Vec2 screen) const {
    return raycast && rect.contains(screen) &&
           (!clipped || insideRoundedRect(clip, clipCorner, clipCorners, screen));
  }
};

// Root canvases (active, enabled) in the order they are drawn.
std::vector<Canvas*> canvasesInDrawOrder(World& world);
std::vector<DrawItem> buildDrawList(World& world);
// The topmost raycast target at a screen point, or null.
GameObject* raycast(const std::vector<DrawItem>& list, Vec2 screen);

}  // namespace eng::ui
