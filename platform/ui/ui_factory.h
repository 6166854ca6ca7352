#pragma once
// Builders for the standard UI elements with their usual children, for screen templates and
// tests. Each returns the element's main component; children are named as listed, so screens
// can address them by path.
#include <string>
#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace eng {
class World;
}

namespace eng::ui {

RectData stretched();                              // anchors 0..1, no offsets: fills the parent
RectData centered(Vec2 size, Vec2 position = {});  // anchored at the parent's centre
// A rectangle of `size` whose pivot sits on the parent's anchor point, offset by `position`.
inline RectData pinned(Vec2 anchor, Vec2 size, Vec2 position = {}) {
  return RectData{.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .anchoredPosition = position, .size = size};
}
// Stretched over the parent, inset by (left, bottom) and (right, top).
inline RectData inset(float left, float bottom, float right, float top) {
  RectData r = stretched();
  r.setOffsets({left, bottom}, {-right, -top});
  return r;
}

GameObject& makeCanvas(World& world, std::string name, int sortingOrder = 0);
GameObject& makeRect(GameObject& parent, std::string name, const RectData& rect);
Image& makeImage(GameObject& parent, std::string name, const RectData& rect, Color color = Color::white());
Text& makeText(GameObject& parent, std::string name, std::string text, const RectData& rect = stretched());
// An image with a button and a child "Text" label.
Button& makeButton(GameObject& parent, std::string name, std::string label, const RectData& rect);
// "Viewport" (image + rect mask) holding "Viewport/Content", pinned at its upper-left corner.
ScrollView& makeScrollView(GameObject& parent, std::string name, const RectData& rect, Vec2 contentSize);
// "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider& makeSlider(GameObject& parent, std::string name, const RectData& rect);
// "Background/Checkmark" and "Label".
Toggle& makeToggle(GameObject& parent, std::string name, std::string label, const RectData& rect);
// "Placeholder" and "Text".
InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder,
                           const RectData& rect);
// "Label" (caption) and an inactive "Template" holding "Viewport/Content/Item" (a toggle with
// "Item Label").
Dropdown& makeDropdown(GameObject& parent, std::string name, const std::vector<std::string>& options,
                       const RectData& rect);

}  // namespace eng::ui
