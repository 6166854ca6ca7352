#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along it.
// The slider moves its fill rectangle's anchors and its handle's anchors to show the value;
// the pointer is measured against the handle's parent (the slide area), else the fill's
// parent, else the slider itself. onValueChanged fires once per change of the value.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Cloneable<Slider, Selectable>, public ui::DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref fillRect;
  Ref handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, t)); }

  void onPointerDown(ui::PointerEvent& e) override;
  void onDrag(ui::PointerEvent& e) override;
  void onEnable() override { updateVisuals(); }

 private:
  void set(float v, bool notify);
  float clamped(float v) const;
  void updateVisuals();
  void followPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace eng
