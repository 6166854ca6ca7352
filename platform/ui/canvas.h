#pragma once
// The root of a UI: a screen-space surface that scales the reference layout to the device.
//
// The scale factor blends the width and height ratios of the screen to the reference size
// in log space (matchWidthOrHeight 0: follow the width, 1: follow the height), so a layout
// authored at 1440 x 2960 keeps its proportions on any phone. The canvas then covers the
// screen's safe area (or the whole screen) at that scale.
//
// Draw and hit order: camera canvases (drawn with the 3D scene) under overlay canvases; within
// each, ascending sortingOrder, then scene order; inside a canvas, hierarchy order (later
// siblings on top). A Canvas below another canvas is laid out as an ordinary rectangle of it.
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_layout.h"

namespace eng {

struct Screen;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Cloneable<Canvas> {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera;  // camera mode: drawn by this camera ...
  float planeDistance = 100;   // ... on a plane this far in front of it
  int sortingOrder = 0;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1440, 2960};
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;  // ConstantPixelSize
  bool fitSafeArea = true;

  float scaleFactor(const Screen& screen) const;
  Rect screenArea(const Screen& screen) const;  // safe area or whole screen, in pixels
  ui::RectFrame frame(const Screen& screen) const;
  ui::RectFrame frame() const;  // on this world's screen
  // Camera mode with a live camera; otherwise the canvas behaves as an overlay.
  Camera* renderCamera() const;
};

}  // namespace eng
