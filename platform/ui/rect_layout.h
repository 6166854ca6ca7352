#pragma once
// Where UI objects sit on the screen.
//
// A UI object's rectangle comes from its RectData inside its parent's rectangle, up to the
// outermost Canvas above it, which covers the screen's safe area at its scale factor. Layout
// is computed on demand from the current fields; nothing is cached, so a moved anchor shows at
// once. An ancestor without a RectData passes its parent's rectangle through unchanged.
//
// Units: "own units" are canvas units (reference-resolution pixels) before the object's own
// local scale; screen points are pixels with the origin at the lower-left, y up.
// Local scale scales a rectangle about its pivot (and everything below it). Rotation is left
// to the renderer: screen rectangles are the unrotated bounds.
//
// On UI objects the RectData is the position: Transform::localPosition is not read by layout.
// Use worldPosition / setWorldPosition below for "the world position of a UI rectangle".
#include <optional>

#include "platform/math/vec.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace eng::ui {

struct RectFrame {
  Vec2 pivotScreen{};  // the pivot's screen position
  Vec2 size{};         // in own units
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};  // screen pixels per own unit

  Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  Vec2 localToScreen(Vec2 local) const {
    return {pivotScreen.x + local.x * scale.x, pivotScreen.y + local.y * scale.y};
  }
  std::optional<Vec2> screenToLocal(Vec2 screen) const;  // empty when a scale is zero
  Rect screenRect() const;
};

// The frame of `child` inside `parent`'s frame.
RectFrame childFrame(const RectFrame& parent, const Transform& child);

// The outermost ancestor-or-self carrying a Canvas (null: not on a canvas).
GameObject* rootCanvasObject(const GameObject& object);

// Empty for objects that are neither canvases nor UI rectangles on a canvas.
std::optional<RectFrame> frameOf(const GameObject& object);
std::optional<Rect> screenRect(const GameObject& object);
std::optional<Vec2> rectSize(const GameObject& object);  // own units: "the height of the bar"

// Screen point <-> point in the object's own units relative to its pivot.
std::optional<Vec2> screenToLocalPoint(const GameObject& object, Vec2 screen);
std::optional<Vec2> localToScreenPoint(const GameObject& object, Vec2 local);
bool containsScreenPoint(const GameObject& object, Vec2 screen);

// Moves / resizes the object through its RectData so that it lands where asked. They keep the
// anchors and return false for objects that have no parent frame (not on a canvas, or a root
// canvas, which the screen places).
bool setScreenPosition(GameObject& object, Vec2 pivotScreen);
bool setScreenRect(GameObject& object, Rect screen);
// Resizes along axis 0 (x) or 1 (y) to `size` own units, keeping the anchors and the pivot.
bool setSizeWithCurrentAnchors(GameObject& object, int axis, float size);

// The pivot in world space: screen pixels (z = 0) on an overlay canvas, the point at the
// canvas's plane distance in front of its camera on a camera canvas.
std::optional<Vec3> worldPosition(const GameObject& object);
bool setWorldPosition(GameObject& object, Vec3 world);

}  // namespace eng::ui
