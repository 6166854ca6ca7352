/*
 * Creates the images and labels that screens are put together from, setting the fields that differ
 * from the plain UI factory's elements. artPicture() builds on artImage(), and both take their art
 * from sprite(), which registers it when needed.
 */
#include "content/home/ui_build.h"

#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_factory.h"

namespace content::home {

eng::Image& artImage(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                     eng::Resources& res, const std::string& spriteName, eng::Color color) {
  eng::Image& i = eng::ui::makeImage(parent, name, rect, color);
  // An unknown name leaves the sprite null, with a warning in the log.
  i.sprite = sprite(res, spriteName);
  i.type = eng::ImageType::Sliced;
  return i;
}

eng::Image& artPicture(eng::GameObject& parent, const std::string& name, const eng::RectData& rect,
                       eng::Resources& res, const std::string& spriteName, eng::Color color) {
  eng::Image& i = artImage(parent, name, rect, res, spriteName, color);
  // Has to follow artImage(), which sets Sliced.
  i.type = eng::ImageType::Simple;
  i.preserveAspect = true;
  i.raycastTarget = false;
  return i;
}

void fitListToPanel(eng::ScrollView& list) {
  if (auto* backdrop = list.gameObject().getComponent<eng::Image>()) backdrop->color = eng::Color::clear();
  // A list without a viewport or mask keeps square corners; its backdrop is already cleared by
  // then.
  eng::GameObject* viewport = list.viewport.get();
  eng::RectMask* mask = viewport ? viewport->getComponent<eng::RectMask>() : nullptr;
  if (!mask) return;
  // The same fraction the panel art is drawn with, so both curves change together.
  mask->cornerFraction = {kPanelCornerFraction, kPanelCornerFraction};
  mask->roundedCorners = eng::RectMask::kLowerCorners;
}

eng::Text& boldLabel(eng::GameObject& parent, const std::string& name, const std::string& text,
                     const eng::RectData& rect, int size, eng::Color color) {
  eng::Text& t = eng::ui::makeText(parent, name, text, rect);
  t.fontSize = size;
  t.bold = true;
  t.color = color;
  return t;
}

}  // namespace content::home
