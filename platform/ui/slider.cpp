/*
 * Keeps a number inside its range, maps it to anchors, and maps a pointer position back to a
 * number. Pointer input goes from followPointer() through setNormalizedValue() to set(), the one
 * method that writes value_, so clamping, redraw and event share one path. minValue, maxValue and
 * direction are plain fields: changing them moves nothing until the next updateVisuals().
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_layout.h"

namespace eng {

namespace {
int axisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
float& axisRef(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

float Slider::clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through the clamp and never equals itself, so set() would treat each call as a
  // change.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::set(float v, bool notify) {
  v = clamped(v);
  // Compared after clamping, so dragging on past an end fires no more events.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::updateVisuals() {
  int axis = axisOf(direction);
  float t = normalizedValue();
  bool rev = reversed(direction);
  if (GameObject* fill = fillRect.get()) {
    RectData& r = fill->transform().rectData();
    // At t = 0.25 a reversed fill spans 0.75 to 1; otherwise it spans 0 to 0.25.
    axisRef(r.anchorMin, axis) = rev ? 1 - t : 0;
    axisRef(r.anchorMax, axis) = rev ? 1 : t;
  }
  if (GameObject* handle = handleRect.get()) {
    RectData& r = handle->transform().rectData();
    axisRef(r.anchorMin, axis) = rev ? 1 - t : t;
    axisRef(r.anchorMax, axis) = rev ? 1 - t : t;
  }
}

void Slider::followPointer(Vec2 screen) {
  GameObject* area = &gameObject();
  if (GameObject* h = handleRect.get(); h && h->parent())
    area = h->parent();
  else if (GameObject* f = fillRect.get(); f && f->parent())
    area = f->parent();
  auto r = ui::screenRect(*area);
  if (!r) return;
  int axis = axisOf(direction);
  float len = axis == 0 ? r->w : r->h;
  if (len <= 0) return;
  // With the area at x = 100 and 200 wide, a pointer at 150 gives t = 0.25, or 0.75 when reversed.
  float t = clamp01(((axis == 0 ? screen.x - r->x : screen.y - r->y)) / len);
  setNormalizedValue(reversed(direction) ? 1 - t : t);
}

void Slider::onPointerDown(ui::PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) followPointer(e.position);
}

void Slider::onDrag(ui::PointerEvent& e) {
  if (isInteractable()) followPointer(e.position);
}

}  // namespace eng
