/*
 * Fills the home screen's gallery and shop panels with lists, tabs and hidden templates, and holds
 * the builders of the slime array, a full screen of its own. Small shared helpers fix the sizes
 * and the child order, so the lists line up with one another. buildProgressionPanels works at once
 * on panels it finds by path, which must exist by then, while registerProgressionContent stores
 * builders under keys for later use. The objects made here reach GalleryUi, ShopUI and SlimeArray
 * through those components' reference fields. A panel that is missing, or lacks its list, is
 * logged and passed over.
 */
#include "content/progression/progression_panels.h"
#include "content/home/ui_build.h"

#include <string>
#include <tuple>

#include "content/home/screen_anims.h"
#include "content/home/ui_art.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "progression/gallery_ui.h"
#include "progression/shop_ui.h"
#include "progression/slime_array.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"

namespace content::progression {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::inset;
using eng::ui::pinned;
namespace palette = home::palette;

constexpr float kListWidth = 1280;
constexpr Vec2 kRowSize{kListWidth, 620};
// Two entries share a row, so a wider entry or row means working out the sums in row() and
// buildRowTemplate again.
constexpr Vec2 kEntrySize{580, 580};
constexpr float kRowGap = 30;

eng::Image& picture(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& spriteName, eng::Color color = eng::Color::white()) {
  return home::artPicture(parent, name, rect, res, spriteName, color);
}

// Starts from picture() and changes how it fills its rect: sliced keeps the corners' shape, and
// without preserveAspect the face covers the whole rect instead of being fitted inside it.
eng::Image& card(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                 const std::string& spriteName, eng::Color color = eng::Color::white()) {
  eng::Image& i = picture(parent, name, rect, res, spriteName, color);
  i.type = eng::ImageType::Sliced;
  i.preserveAspect = false;
  return i;
}

eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size, eng::Color color = palette::kInk) {
  eng::Text& t = home::boldLabel(parent, name, text, rect, size, color);
  t.alignment = eng::TextAnchor::MiddleCenter;
  // Labels lie on top of buttons and tabs; with raycasts off, a tap on the words reaches the face
  // below.
  t.raycastTarget = false;
  return t;
}

// A list content pinned at the top of its viewport, growing downwards with its rows.
GameObject& listContent(GameObject& parent, const std::string& name) {
  // The height starts at 0 because the size fitter below sets it from the rows. The width stays at
  // kListWidth, as only the vertical fit is turned on.
  GameObject& c = eng::ui::makeRect(
      parent, name,
      RectData{.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {kListWidth, 0}});
  auto& column = c.addComponent<eng::VerticalLayoutGroup>();
  column.spacing = kRowGap;
  column.padding.top = 20;
  column.padding.bottom = 40;
  c.addComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  return c;
}

// A row: two entries side by side, centred.
GameObject& row(GameObject& parent, const std::string& name) {
  GameObject& r = eng::ui::makeRect(parent, name, pinned({0, 1}, kRowSize));
  auto& line = r.addComponent<eng::HorizontalLayoutGroup>();
  // The sums give equal margins: 40 + 580 + 40 + 580 = 1240, which leaves 40 of the 1280 on the
  // right. Middle alignment puts 20 above and below an entry, as the row is 620 high.
  line.spacing = 40;
  line.padding.left = 40;
  line.childAlignment = eng::TextAnchor::MiddleLeft;
  return r;
}

// An entry button whose own image is the slime picture (set by the screen).
GameObject& entryButton(GameObject& parent, const std::string& name, eng::Color tint = eng::Color::white()) {
  eng::Image& face = eng::ui::makeImage(parent, name, pinned({0, 1}, kEntrySize), tint);
  // The entry's rect is square; this keeps a picture of another shape from being stretched to it.
  face.preserveAspect = true;
  GameObject& e = face.gameObject();
  eng::Button& b = e.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&face);
  b.transition = eng::Transition::Scale;
  return e;
}

// A price tag along the bottom of an entry: child `labelFirst ? 0 : 1` the text, the icons
// after it (or before, for the gallery's badge).
GameObject& priceTag(GameObject& entry, eng::Resources& res, const std::string& name) {
  // The tag covers 10 to 140 above the entry's bottom edge, so in a 580 high entry the space above
  // it ends 440 below the top. The card entries' pictures are placed to stay clear of that line.
  return card(entry, name, pinned({0.5f, 0}, {420, 130}, {0, 10}), res, "ui/panel", palette::kCream)
      .gameObject();
}

// ---- gallery ----

GameObject& galleryEntry(GameObject& rowObj, eng::Resources& res) {
  // Video and Price stand at the same spot on the bottom edge and both are left active here, so
  // whichever badge an entry does not need has to be switched off in its copy.
  GameObject& e = entryButton(rowObj, "Item");
  // child 0: the video badge
  GameObject& video =
      card(e, "Video", pinned({0.5f, 0}, {260, 130}, {0, 10}), res, "ui/button_pink").gameObject();
  picture(video, "Icon", inset(70, 15, 70, 15), res, "ui/icon_play", eng::Color::white());
  // child 1: the price badge, its child 0 the currency picture
  GameObject& price = priceTag(e, res, "Price");
  picture(price, "Icon", pinned({0, 0.5f}, {100, 100}, {20, 0}), res, "ui/icon_coin");
  // The icon takes 20 to 120 from the left, so the text starts at 130. The same inset is used for
  // the shop's prices.
  label(price, "Text", "0", inset(130, 0, 20, 0), 64);
  // Hidden apart from its row: a copied row brings this template along, and it must stay unseen
  // once the copy is switched on.
  e.setActive(false);
  return e;
}

// Adds the layout to a list content that the panel already has, then a hidden row with a hidden
// entry in it. If the content is not found it returns before adding GalleryUi, and
// gameMng.m_GalleryUI stays as it was.
void buildGallery(eng::World& world, GameObject& panel, game::GameMng& gameMng) {
  eng::Resources& res = world.resources();
  GameObject* content = panel.find("Scroll View/Viewport/Content");
  if (!content) {
    eng::log::warning("progression: the gallery panel has no list content");
    return;
  }
  // These settings repeat those of listContent, which cannot be used here because it makes a new
  // object; change them together.
  auto& column = content->addComponent<eng::VerticalLayoutGroup>();
  column.spacing = kRowGap;
  column.padding.top = 20;
  column.padding.bottom = 40;
  content->addComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  GameObject& rowTemplate = row(*content, "Row");
  galleryEntry(rowTemplate, res);
  rowTemplate.setActive(false);

  auto& gallery = panel.addComponent<game::GalleryUi>();
  gallery.m_Content_Gallery = eng::Ref(content);
  gallery.m_Sprite_Gold = home::sprite(res, "ui/icon_coin");
  gallery.m_Sprite_Gem = home::sprite(res, "ui/icon_gem");
  gameMng.m_GalleryUI = eng::Handle<game::GalleryUi>(&gallery);
}

// ---- unlock shop ----

GameObject& shopSlimeEntry(GameObject& rowObj, eng::Resources& res) {
  GameObject& e = entryButton(rowObj, "Item");
  GameObject& price = priceTag(e, res, "Price");
  // The text is made first and so is child 0, while in the gallery's badge child 0 is the icon.
  // Code that goes by index must not mix the two.
  label(price, "Text", "0", inset(130, 0, 20, 0), 60);
  // Coin and Gem share one place, and both start active; an entry shows a single currency only
  // after the other is switched off.
  picture(price, "Coin", pinned({0, 0.5f}, {100, 100}, {20, 0}), res, "ui/icon_coin");
  picture(price, "Gem", pinned({0, 0.5f}, {100, 100}, {20, 0}), res, "ui/icon_gem");
  e.setActive(false);
  return e;
}

// Colour and decoration entries: a card face with the picture (child 0), a gloss (child 1)
// and the price (child 2).
GameObject& shopCardEntry(GameObject& rowObj, eng::Resources& res, bool isColor) {
  GameObject& e = entryButton(rowObj, "Item");
  // entryButton leaves the face without a sprite and with its aspect kept, ready for a slime
  // picture. Here the face is the card itself, so it gets the panel sprite and fills the whole
  // entry.
  e.getComponent<eng::Image>()->sprite = home::sprite(res, "ui/panel");
  e.getComponent<eng::Image>()->type = eng::ImageType::Sliced;
  e.getComponent<eng::Image>()->preserveAspect = false;
  if (isColor) {
    // The swatch spans 40 to 400 below the card's top, which leaves 40 above the price tag.
    eng::Image& swatch = picture(e, "Swatch", pinned({0.5f, 1}, {360, 360}, {0, -40}), res, "ui/dot");
    (void)swatch;
  } else {
    // The shop turns each of these pictures by a random angle about its pivot: pivots at their
    // centres keep the turned pictures where the layout puts them, inside the card (the big one's
    // corners, turned, stay clear of the card's top and of the price tag).
    RectData centre = pinned({0.5f, 1}, {300, 300}, {0, -215});
    // The position now means the centre. Half the diagonal of a 300 square is about 212, so at any
    // angle the picture stays between 3 and 427 below the card's top, and the tag starts at 440.
    centre.pivot = {0.5f, 0.5f};
    eng::Image& pieces = picture(e, "Pictures", centre, res, "ui/dot");
    // Near enough to the centre that they stay inside the card at any angle too.
    for (auto [name, size, at] :
         {std::tuple{"Piece_1", 130.0f, Vec2{65, 80}}, {"Piece_2", 110.0f, Vec2{235, 225}}}) {
      // Piece_1 is centred about 110 from the middle of Pictures and reaches 92 to its corners, so
      // it stays within 202. Piece_2 stays within about 191. Both are less than the 212 of
      // Pictures itself.
      RectData piece = pinned({0, 0}, {size, size}, at);
      piece.pivot = {0.5f, 0.5f};
      picture(pieces.gameObject(), name, piece, res, "ui/dot");
    }
  }
  // A soft highlight across the card's upper left.
  picture(e, "Gloss", pinned({0.3f, 0.8f}, {120, 50}), res, "ui/dot_white", {1, 1, 1, 0.6f}).preserveAspect =
      false;
  // This tag has two children, Text and Coin, where a slime entry's tag has a third, Gem.
  GameObject& price = priceTag(e, res, "Price");
  label(price, "Text", "0", inset(130, 0, 20, 0), 60);
  picture(price, "Coin", pinned({0, 0.5f}, {100, 100}, {20, 0}), res, "ui/icon_coin");
  e.setActive(false);
  return e;
}

// Makes one tab's list with its templates. `kind` 0 gives slime entries and 1 gives colour cards;
// any other value gives decoration cards.
GameObject& shopList(GameObject& viewport, const std::string& name, eng::Resources& res, int kind) {
  GameObject& c = listContent(viewport, name);
  GameObject& rowTemplate = row(c, "Row");
  if (kind == 0)
    shopSlimeEntry(rowTemplate, res);
  else
    shopCardEntry(rowTemplate, res, kind == 1);
  rowTemplate.setActive(false);
  return c;
}

// Rebuilds the panel's single list as three lists in one viewport, with a tab for each. Without a
// viewport it returns early, and the panel gets neither ShopUI nor tabs.
void buildShop(eng::World& world, GameObject& panel) {
  eng::Resources& res = world.resources();
  GameObject* scroll = panel.findChild("Scroll View");
  GameObject* viewport = scroll ? scroll->findChild("Viewport") : nullptr;
  if (!viewport) {
    eng::log::warning("progression: the shop panel has no scroll view");
    return;
  }
  // Room for the tab buttons between the title and the list.
  scroll->transform().rectData() = inset(80, 60, 80, 450);
  // The panel's plain list content gives way to the three lists.
  if (GameObject* plain = viewport->findChild("Content")) world.destroyImmediate(*plain);

  auto& shop = panel.addComponent<game::ShopUI>();
  GameObject& slimes = shopList(*viewport, "Content_Slime", res, 0);
  GameObject& colors = shopList(*viewport, "Content_Color", res, 1);
  GameObject& decorations = shopList(*viewport, "Content_Decorations", res, 2);
  // Three things have to agree on the first tab: the one list left active, the scroll view's
  // content, and the tab drawn as selected in the loop below.
  colors.setActive(false);
  decorations.setActive(false);
  shop.m_Content_Slime = eng::Ref(slimes);
  shop.m_Content_Color = eng::Ref(colors);
  shop.m_Content_Decorations = eng::Ref(decorations);
  shop.m_Content_Shops = eng::Ref(viewport);
  // The plain content was destroyed above, so the scroll view must be given a live list before it
  // is used.
  scroll->getComponent<eng::ScrollView>()->content = eng::Ref(slimes);
  // Set before the tabs are made, because the loop reads both sprites back from `shop`.
  shop.m_Sprite_Button_Click = home::sprite(res, "ui/button_pink");
  shop.m_Sprite_Button_Disable = home::sprite(res, "ui/button_lilac");

  // The strip covers 200 to 430 below the panel's top, and the list begins at 450. A taller strip
  // needs a larger top inset on the scroll view.
  GameObject& tabs = eng::ui::makeRect(panel, "Tabs", pinned({0.5f, 1}, {1140, 230}, {0, -200}));
  shop.m_trans_Buttons = eng::Ref(tabs);
  struct TabDef {
    const char* name;
    const char* caption;
    GameObject* content;
  };
  const TabDef defs[] = {{"Tab_Slime", "Slimes", &slimes},
                         {"Tab_Color", "Colors", &colors},
                         {"Tab_Decoration", "Decorations", &decorations}};
  // Tabs stand at x = 0, 391 and 782, so the third has 358 left in the 1140 wide strip. They are
  // pinned by the lower left corner, so the selected tab, whose size differs, keeps the same base
  // line.
  for (int i = 0; i < 3; ++i) {
    const bool selected = i == 0;
    eng::Image& face =
        eng::ui::makeImage(tabs, defs[i].name,
                           pinned({0, 0}, selected ? game::ShopUI::kTabSizeSelected : game::ShopUI::kTabSize,
                                  {float(i) * 391, 0}));
    face.sprite = selected ? shop.m_Sprite_Button_Click : shop.m_Sprite_Button_Disable;
    face.type = eng::ImageType::Sliced;
    label(face.gameObject(), "Text", defs[i].caption, eng::ui::stretched(), 52, eng::Color::white());
    eng::Button& b = face.gameObject().addComponent<eng::Button>();
    b.targetGraphic = eng::Handle<eng::Graphic>(&face);
    b.transition = eng::Transition::Scale;
    // The click hands over the tab's own list, so one handler serves the three tabs and a tab's
    // place in `defs` does not matter to it.
    b.onClick.addPersistent(eng::Handle<game::ShopUI>(&shop), &game::ShopUI::Func_Click_Button_Content,
                            eng::Ref(*defs[i].content));
  }
}

// ---- slime array ----

void buildRowTemplate(eng::World&, GameObject& root) {
  // Takes the object it is given and makes it a row with the sizes and spacing of row(). Keep the
  // two alike, or the slime array's entries will not line up like those of the other lists.
  root.name = "Slime_Content";
  root.transform().rect = pinned({0, 1}, kRowSize);
  auto& line = root.addComponent<eng::HorizontalLayoutGroup>();
  line.spacing = 40;
  line.padding.left = 40;
  line.childAlignment = eng::TextAnchor::MiddleLeft;
}

// The slime array's counterpart of entryButton, built on a given root. The face gets no sprite
// here, since each entry shows its own slime.
void buildEntryTemplate(eng::World& world, GameObject& root) {
  root.name = "Item_Slime_1";
  root.transform().rect = pinned({0, 1}, kEntrySize);
  eng::Resources& res = world.resources();
  // A soft card behind the picture; the entry's own image is the picture.
  eng::Image& face = root.addComponent<eng::Image>();
  face.preserveAspect = true;
  card(root, "Shadow", pinned({0.5f, 0}, {360, 50}, {0, 0}), res, "ui/dot", {0.35f, 0.25f, 0.4f, 0.18f});
  eng::Button& b = root.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&face);
  b.transition = eng::Transition::Scale;
}

// The icon ends at 120 and the text starts at 130, aligned left so that a growing number extends
// to the right. The text is returned for the caller to bind.
eng::Text& arrayCounter(GameObject& parent, const std::string& name, float x, const std::string& iconName,
                        eng::Resources& res) {
  GameObject& o = card(parent, name, pinned({0, 0.5f}, {400, 130}, {x, 0}), res, "ui/panel").gameObject();
  picture(o, "Icon", pinned({0, 0.5f}, {110, 110}, {10, 0}), res, iconName);
  eng::Text& t = label(o, "Text", "0", inset(130, 0, 20, 0), 64);
  t.alignment = eng::TextAnchor::MiddleLeft;
  return t;
}

// Builds the whole screen under the given root and points SlimeArray at its two counters and its
// list. There are no hidden templates in the list, because its rows and entries are registered
// under keys of their own.
void buildSlimeArrayTemplate(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  root.name = "Slime-Array";
  root.transform().rect = eng::ui::stretched();
  root.addComponent<eng::Canvas>().sortingOrder = 10;  // over the home screen
  root.addComponent<eng::FadeGroup>();
  root.addComponent<eng::Animator>(home::screenController());
  auto& array = root.addComponent<game::SlimeArray>();

  eng::Image& bg = card(root, "Background", eng::ui::stretched(), res, "ui/panel", palette::kMint);
  bg.type = eng::ImageType::Simple;
  bg.sprite.reset();  // a plain full-screen colour: a panel's round corners let the home screen peek out
  bg.raycastTarget = true;  // takes the taps meant for the home screen below

  // Each counter is 400 wide, so starting at 30 and 460 they end at 430 and 860, inside the 900.
  // The panel's top inset of 300 clears the strip's 280.
  GameObject& counters = eng::ui::makeRect(root, "Coin-Gem", pinned({0, 1}, {900, 280}));
  array.m_Text_Coin = eng::Handle<eng::Text>(&arrayCounter(counters, "CoinCounter", 30, "ui/icon_coin", res));
  array.m_Text_Gem = eng::Handle<eng::Text>(&arrayCounter(counters, "GemCounter", 460, "ui/icon_gem", res));

  GameObject& panel = card(root, "Panel", inset(40, 60, 40, 300), res, "ui/panel").gameObject();
  label(panel, "Title", "All Slimes", pinned({0.5f, 1}, {1000, 140}, {0, -50}), 80);
  // Beside the title, inside the panel's rounded upper-left corner (which, the panel being
  // drawn stretched, curves in far down its side).
  eng::Image& backFace =
      card(panel, "BackButton", pinned({0, 1}, {150, 150}, {160, -45}), res, "ui/button_sky");
  // The button is hit through this image, so it has to take raycasts.
  backFace.raycastTarget = true;
  picture(backFace.gameObject(), "Icon", inset(24, 24, 24, 24), res, "ui/icon_back");
  eng::Button& back = backFace.gameObject().addComponent<eng::Button>();
  back.targetGraphic = eng::Handle<eng::Graphic>(&backFace);
  back.transition = eng::Transition::Scale;
  back.onClick.addPersistent(eng::Handle<game::SlimeArray>(&array), &game::SlimeArray::Func_Click_Back);

  eng::ScrollView& scroll =
      eng::ui::makeScrollView(panel, "Scroll View", inset(40, 40, 40, 230), {kListWidth, 0});
  scroll.horizontal = false;
  home::fitListToPanel(scroll);
  // makeScrollView has just made this content, so it is used without the check that buildGallery
  // needs for a panel built elsewhere.
  GameObject* content = scroll.content.get();
  auto& column = content->addComponent<eng::VerticalLayoutGroup>();
  column.spacing = kRowGap;
  column.padding.top = 20;
  column.padding.bottom = 40;
  content->addComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  array.m_Trans_Content_Data = eng::Ref(content);
}

}  // namespace

void buildProgressionPanels(eng::World& world, game::GameMng& gameMng) {
  // The art comes first because the builders below look sprites up by name straight away.
  home::registerHomeArt(world.resources());
  // The two panels do not depend on each other: if one is missing, a warning is logged and the
  // other is still built.
  if (GameObject* gallery = world.find("UI/Main_Canvas/Content_Layout/Gallery"))
    buildGallery(world, *gallery, gameMng);
  else
    eng::log::warning("progression: no gallery panel on the home screen");
  if (GameObject* shop = world.find("UI/Main_Canvas/Content_Layout/Shop"))
    buildShop(world, *shop);
  else
    eng::log::warning("progression: no shop panel on the home screen");
}

void registerProgressionContent(eng::World& world) {
  // Registered here as well, so the templates find their sprites even if buildProgressionPanels
  // has not run.
  home::registerHomeArt(world.resources());
  // The keys are taken from the game classes that declare them, so a changed key cannot drift away
  // from its registration.
  world.resources().registerTemplate(std::string(game::SlimeArray::Key_Item_Content), buildRowTemplate);
  world.resources().registerTemplate(std::string(game::SlimeArray::Key_Item_Slime), buildEntryTemplate);
  world.resources().registerTemplate(std::string(game::UIMng::Key_SlimeArray), buildSlimeArrayTemplate);
}

}  // namespace content::progression
