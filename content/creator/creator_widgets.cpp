/*
 * Assembles the creator's controls from the home screen's art images and bold labels, adding touch
 * behaviour and proportions. Icons and captions let touches through, so a press anywhere on a
 * button reaches its face, which is also the graphic the button animates. Several sizes are worked
 * out from the rect passed in and not from the finished layout, so callers should give buttons and
 * price tags a real width and height.
 */
#include "content/creator/creator_widgets.h"

#include <algorithm>

#include "content/home/ui_art.h"
#include "content/home/ui_build.h"

namespace content::creator {

eng::Image& picture(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& spriteName, eng::Color color) {
  return home::artPicture(parent, name, rect, res, spriteName, color);
}

eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size, eng::Color color) {
  eng::Text& t = home::boldLabel(parent, name, text, rect, size, color);
  // Defaults that a caller may override afterwards, as priceTag does with the alignment.
  t.alignment = eng::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

eng::Button& button(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& face, const std::string& iconName, const std::string& caption,
                    int captionSize) {
  eng::Image& bg = home::artImage(parent, name, rect, res, face);
  GameObject& o = bg.gameObject();
  // The margin is 18% of the shorter side. On a 520 by 170 button that is 30.6, which leaves a
  // 108.8 icon starting at 45.9 and ending at 154.7; the caption then starts at 170, the button's
  // height.
  const float pad = std::min(rect.size.x, rect.size.y) * 0.18f;
  if (!iconName.empty()) {
    RectData at = caption.empty()
                      ? inset(pad, pad, pad, pad)
                      : pinned({0, 0.5f}, {rect.size.y - 2 * pad, rect.size.y - 2 * pad}, {pad * 1.5f, 0});
    picture(o, "Icon", at, res, iconName);
  }
  if (!caption.empty()) {
    const float left = iconName.empty() ? pad : rect.size.y;
    label(o, "Text", caption, inset(left, 0, pad, 0), captionSize, eng::Color::white());
  }
  eng::Button& b = o.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  return b;
}

// The parts scale with the tag's height: 100 high gives an 80 coin and text of size 55. The text
// starts as "0" until the price is written into it.
eng::Image& priceTag(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res) {
  eng::Image& tag = home::artImage(parent, name, rect, res, "ui/button_lemon");
  tag.raycastTarget = false;
  const float icon = rect.size.y * 0.8f;
  picture(tag.gameObject(), "Icon", pinned({0, 0.5f}, {icon, icon}, {rect.size.y * 0.12f, 0}), res,
          "ui/icon_coin");
  eng::Text& t = label(tag.gameObject(), "Text", "0", inset(icon + rect.size.y * 0.1f, 0, 10, 0),
                       int(rect.size.y * 0.55f));
  t.alignment = eng::TextAnchor::MiddleLeft;
  return tag;
}

eng::Slider& progressBar(GameObject& parent, const std::string& name, const RectData& rect,
                         eng::Resources& res, eng::Color fill, float knobSize) {
  GameObject& o = eng::ui::makeRect(parent, name, rect);
  home::artImage(o, "Background", eng::ui::stretched(), res, "ui/panel").raycastTarget = false;
  GameObject& fillArea = eng::ui::makeRect(o, "Fill Area", inset(10, 10, 10, 10));
  eng::Image& f = home::artImage(fillArea, "Fill", eng::ui::stretched(), res, "ui/tab", fill);
  f.raycastTarget = false;
  // The knob travels along the track with half of it past each end.
  GameObject& slideArea = eng::ui::makeRect(o, "Handle Slide Area", inset(0, 0, 0, 0));
  RectData knob{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .size = {knobSize, knobSize}};
  eng::Image& handle = picture(slideArea, "Handle", knob, res, "ui/creator_knob");
  // picture() keeps the aspect; the knob is meant to fill its square of knobSize instead.
  handle.preserveAspect = false;
  // Added once the fill and the knob exist, because it refers to both. With interactable off and
  // no transition it neither takes drags nor changes its look for being disabled.
  eng::Slider& s = o.addComponent<eng::Slider>();
  s.fillRect = f.gameObject().ref();
  s.handleRect = handle.gameObject().ref();
  s.targetGraphic = eng::Handle<eng::Graphic>(&handle);
  s.interactable = false;
  s.transition = eng::Transition::None;
  return s;
}

// Call it before creating the panel's card: a dim added later would lie over the card and take its
// touches.
eng::Image& dim(GameObject& parent) {
  eng::Image& d = eng::ui::makeImage(parent, "Dim", eng::ui::stretched(), {0.22f, 0.12f, 0.28f, 0.4f});
  return d;
}

}  // namespace content::creator
