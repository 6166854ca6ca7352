#include "content/creator/creator_items.h"

#include <array>
#include <string>

#include "content/creator/creator_art.h"
#include "content/creator/creator_widgets.h"
#include "content/home/ui_art.h"

namespace content::creator {

namespace {

constexpr Vec2 kSlimeItem{280, 280};
constexpr float kItemSize = 300;

eng::Button& itemButton(GameObject& root, eng::Image& face) {
  eng::Button& b = root.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&face);
  b.transition = eng::Transition::Scale;
  return b;
}

// The "none" mark of the first colour and decoration item (hidden on the others). That item
// switches off its card face, so the mark is what takes the finger.
void noneMark(GameObject& item, const RectData& rect, eng::Resources& res) {
  eng::Image& mark = picture(item, "None", rect, res, "ui/creator_none");
  mark.raycastTarget = true;
  mark.gameObject().setActive(false);
}

void buildSlimeItem(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  root.name = kItemSlime;
  root.transform().rectData() = pinned({0, 1}, kSlimeItem);
  eng::Image& face = root.addComponent<eng::Image>();
  face.preserveAspect = true;
  itemButton(root, face);
  // The name hangs under the picture, on a small tag.
  eng::Image& tag = home::artImage(root, "Tag", pinned({0.5f, 0}, {300, 90}, {0, -64}), res, "ui/tab");
  // Leaves the tag out of hit tests; the button's own face is what takes the tap.
  tag.raycastTarget = false;
  label(root, "Name", "", pinned({0.5f, 0}, {300, 90}, {0, -64}), 50);
}

void buildColorItem(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  registerCreatorArt(res);
  root.name = kItemColor;
  root.transform().rectData() = pinned({0, 1}, {kItemSize, kItemSize});
  eng::Image& face = root.addComponent<eng::Image>();
  face.sprite = home::sprite(res, "ui/tab");
  face.type = eng::ImageType::Sliced;
  itemButton(root, face);

  eng::Image& swatch = picture(root, "Swatch", inset(40, 80, 40, 20), res, "ui/creator_swatch");
  picture(swatch.gameObject(), "Gloss", eng::ui::stretched(), res, "ui/creator_gloss");
  // The price tags start shown: the rows hide them on what the player already has.
  priceTag(swatch.gameObject(), "Price", pinned({0.5f, 0}, {230, 84}, {0, -76}), res);
  // The name and the no-colour mark take touches too: the no-colour item draws no card face, so
  // they are all of it a finger can meet.
  label(root, "Name", "", pinned({0.5f, 0}, {kItemSize, 80}, {0, 8}), 50).raycastTarget = true;
  noneMark(root, inset(50, 90, 50, 30), res);
}

void buildDecorationItem(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  registerCreatorArt(res);
  root.name = kItemDecoration;
  root.transform().rectData() = pinned({0, 1}, {kItemSize, kItemSize});
  eng::Image& face = root.addComponent<eng::Image>();
  face.sprite = home::sprite(res, "ui/tab");
  face.type = eng::ImageType::Sliced;
  itemButton(root, face);

  GameObject& preview = eng::ui::makeRect(root, "Preview", inset(30, 30, 30, 30));
  const std::array<Vec2, 3> at{Vec2{-42, 34}, Vec2{42, 34}, Vec2{0, -40}};
  for (size_t k = 0; k < at.size(); ++k)
    picture(preview, "Image_" + std::to_string(k), eng::ui::centered({130, 130}, at[k]), res, "ui/dot");
  picture(root, "Shine", pinned({0, 1}, {150, 150}, {6, -6}), res, "ui/creator_gloss", {1, 1, 1, 0.8f});
  noneMark(root, inset(50, 50, 50, 50), res);
  priceTag(root, "Price", pinned({0.5f, 0}, {230, 84}, {0, 4}), res);
}

}  // namespace

void registerCreatorItems(eng::World& world) {
  eng::Resources& res = world.resources();
  // A template already registered under the name is kept, so calling this again changes nothing.
  if (!res.hasTemplate(kItemSlime)) res.registerTemplate(kItemSlime, buildSlimeItem);
  if (!res.hasTemplate(kItemColor)) res.registerTemplate(kItemColor, buildColorItem);
  if (!res.hasTemplate(kItemDecoration)) res.registerTemplate(kItemDecoration, buildDecorationItem);
}

}  // namespace content::creator
