#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/scene/world.h"

namespace eng {

float Canvas::scaleFactor(const Screen& screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0)
    return 1;
  // The scale follows the whole screen, so the layout does not jump when a notch appears;
  // the safe area only decides where the canvas lies.
  float w = std::log2(float(screen.width) / referenceResolution.x);
  float h = std::log2(float(screen.height) / referenceResolution.y);
  return std::exp2(lerp(w, h, clamp01(matchWidthOrHeight)));
}

Rect Canvas::screenArea(const Screen& screen) const {
  Rect whole{0, 0, float(screen.width), float(screen.height)};
  if (!fitSafeArea || screen.safeArea.w <= 0 || screen.safeArea.h <= 0) return whole;
  return screen.safeArea;
}

ui::RectFrame Canvas::frame(const Screen& screen) const {
  float s = scaleFactor(screen);
  Rect area = screenArea(screen);
  ui::RectFrame f;
  f.pivot = {0.5f, 0.5f};
  f.pivotScreen = area.center();
  f.scale = {s, s};
  f.size = s > 0 ? Vec2{area.w / s, area.h / s} : Vec2{};
  return f;
}

ui::RectFrame Canvas::frame() const {
  return frame(world().screen());
}

Camera* Canvas::renderCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  return worldCamera.get();
}

}  // namespace eng
