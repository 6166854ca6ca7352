/*
 * Builds UI elements as small object trees from a few shared steps: makeRect() creates the child
 * object, makeImage() and makeText() add a graphic to it, and the larger builders combine these
 * and add the control. Controls hold handles or refs to their parts, so the parts are created
 * first and wired afterwards. Screens that look children up by path depend on the names given
 * here.
 */
#include "platform/ui/ui_factory.h"

#include "platform/scene/world.h"
#include "platform/ui/rect_mask.h"

namespace eng::ui {

// size is added to the span between the anchors, so zero on both axes means exactly the parent's
// size.
RectData stretched() {
  return RectData{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
}

RectData centered(Vec2 size, Vec2 position) {
  return RectData{.anchoredPosition = position, .size = size};
}

GameObject& makeCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& o = world.createObject(std::move(name));
  o.transform().rectData();
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& makeRect(GameObject& parent, std::string name, const RectData& rect) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  o.transform().rect = rect;
  return o;
}

Image& makeImage(GameObject& parent, std::string name, const RectData& rect, Color color) {
  Image& i = makeRect(parent, std::move(name), rect).addComponent<Image>();
  i.color = color;
  return i;
}

Text& makeText(GameObject& parent, std::string name, std::string text, const RectData& rect) {
  Text& t = makeRect(parent, std::move(name), rect).addComponent<Text>(std::move(text));
  t.alignment = TextAnchor::MiddleCenter;
  t.raycastTarget = false;  // labels never take a press from the control they sit on
  return t;
}

Button& makeButton(GameObject& parent, std::string name, std::string label, const RectData& rect) {
  Image& face = makeImage(parent, std::move(name), rect);
  GameObject& o = face.gameObject();
  makeText(o, "Text", std::move(label));
  Button& b = o.addComponent<Button>();
  b.targetGraphic = Handle<Graphic>(&face);
  return b;
}

ScrollView& makeScrollView(GameObject& parent, std::string name, const RectData& rect, Vec2 contentSize) {
  Image& bg = makeImage(parent, std::move(name), rect, {1, 1, 1, 0.4f});
  GameObject& o = bg.gameObject();
  Image& view = makeImage(o, "Viewport", stretched(), Color::clear());
  view.gameObject().addComponent<RectMask>();
  // Anchor and pivot share the upper-left corner, so a larger contentSize extends the content to
  // the right and down and leaves that corner in place.
  GameObject& content =
      makeRect(view.gameObject(), "Content",
               RectData{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = contentSize});
  ScrollView& s = o.addComponent<ScrollView>();
  s.viewport = view.gameObject().ref();
  s.content = content.ref();
  return s;
}

Slider& makeSlider(GameObject& parent, std::string name, const RectData& rect) {
  GameObject& o = makeRect(parent, std::move(name), rect);
  makeImage(o, "Background", stretched(), {0.8f, 0.8f, 0.8f, 1});
  // Fill and handle each get an area of their own because Slider sets their anchors as fractions
  // of the parent, and followPointer() measures against the handle's parent.
  GameObject& fillArea = makeRect(o, "Fill Area", stretched());
  Image& fill = makeImage(fillArea, "Fill", stretched(), {0.4f, 0.8f, 0.4f, 1});
  GameObject& slideArea = makeRect(o, "Handle Slide Area", stretched());
  // Vertical anchors 0 to 1 with size 0 give the full height of the area; equal x anchors with
  // size 40 give a handle 40 wide, which a horizontal Slider moves by changing those x anchors.
  Image& handle =
      makeImage(slideArea, "Handle", RectData{.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {40, 0}});
  Slider& s = o.addComponent<Slider>();
  s.fillRect = fill.gameObject().ref();
  s.handleRect = handle.gameObject().ref();
  // The slider's object has no graphic of its own, so graphic() would find nothing to tint without
  // this.
  s.targetGraphic = Handle<Graphic>(&handle);
  return s;
}

Toggle& makeToggle(GameObject& parent, std::string name, std::string label, const RectData& rect) {
  GameObject& o = makeRect(parent, std::move(name), rect);
  // A square box as high as the toggle, at the middle of its left edge: a 200 by 30 rect gives a
  // 30 by 30 box.
  Image& bg = makeImage(o, "Background",
                        RectData{.anchorMin = {0, 0.5f},
                                 .anchorMax = {0, 0.5f},
                                 .pivot = {0, 0.5f},
                                 .size = {rect.size.y, rect.size.y}});
  Image& check = makeImage(bg.gameObject(), "Checkmark", stretched(), {0.2f, 0.6f, 0.2f, 1});
  makeText(o, "Label", std::move(label)).raycastTarget = true;  // the label is pressable too
  Toggle& t = o.addComponent<Toggle>();
  t.targetGraphic = Handle<Graphic>(&bg);
  t.checkmark = Handle<Graphic>(&check);
  // isOn_ starts false and set() skips showCheckmark() when the value stays, so the mark is hidden
  // here to match.
  check.setEnabled(false);
  return t;
}

InputField& makeInputField(GameObject& parent, std::string name, std::string placeholder,
                           const RectData& rect) {
  Image& bg = makeImage(parent, std::move(name), rect);
  GameObject& o = bg.gameObject();
  Text& ph = makeText(o, "Placeholder", std::move(placeholder));
  ph.italic = true;
  ph.color.a = 0.5f;
  Text& text = makeText(o, "Text", "");
  InputField& f = o.addComponent<InputField>();
  f.targetGraphic = Handle<Graphic>(&bg);
  f.textComponent = Handle<Text>(&text);
  f.placeholder = Handle<Graphic>(&ph);
  return f;
}

Dropdown& makeDropdown(GameObject& parent, std::string name, const std::vector<std::string>& options,
                       const RectData& rect) {
  Image& bg = makeImage(parent, std::move(name), rect);
  GameObject& o = bg.gameObject();
  Text& caption = makeText(o, "Label", "");
  float h = rect.size.y;
  // Four options in a drop-down 30 high give 120; an empty list still gets one row, 30. The height
  // is fixed at this point, and options added later do not pass through here.
  float listHeight = h * float(options.empty() ? 1 : options.size());
  // The list hangs below the drop-down, as wide as it.
  Image& tpl = makeImage(
      o, "Template",
      RectData{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 1}, .size = {0, listHeight}});
  GameObject& view = makeRect(tpl.gameObject(), "Viewport", stretched());
  view.addComponent<RectMask>();
  GameObject& content =
      makeRect(view, "Content",
               RectData{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, h}});
  Image& item =
      makeImage(content, "Item",
                RectData{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, h}});
  makeText(item.gameObject(), "Item Label", "");
  item.gameObject().addComponent<Toggle>().targetGraphic = Handle<Graphic>(&item);
  // Switched off before the Dropdown receives it, so the template's sample row does not show below
  // the closed control.
  tpl.gameObject().setActive(false);

  Dropdown& d = o.addComponent<Dropdown>();
  d.targetGraphic = Handle<Graphic>(&bg);
  d.captionText = Handle<Text>(&caption);
  d.listTemplate = tpl.gameObject().ref();
  d.addOptions(options);
  return d;
}

}  // namespace eng::ui
