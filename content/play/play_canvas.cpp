/*
 * Builds the play screen as a template: a hidden colour picker, a top bar and a decoration panel
 * under one root that carries the play component. The registration call stores the build function
 * under the screen's key, and the tree is made when that function runs. The section builders
 * create objects, bind their clicks to the play component or the picker, and leave handles to the
 * parts in those components' fields. The order matters twice: siblings draw in the order they are
 * made, and the coin and gem effect copies targets that the top bar builder has stored before.
 */
#include "content/play/play_canvas.h"
#include "content/home/ui_build.h"
#include "content/play/palette_picker.h"

#include <array>
#include <string>

#include "content/home/screen_anims.h"
#include "content/home/ui_art.h"
#include "content/play/play_ui_art.h"
#include "core/catalog_records.h"
#include "platform/anim/animator.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "play/effect_coin_and_gem.h"
#include "play/play_ui.h"
#include "play/ui_color_decoration.h"
#include "shell/ui_mng.h"

namespace content {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::inset;
using eng::ui::pinned;
namespace palette = home::palette;

constexpr float kTopHeight = 300;
constexpr float kPanelHeight = 560;  // the decoration panel; "IsOn" lifts the container by it
// Side of a square decoration item, and the cell size given to the scroll view that holds them.
constexpr float kItemSize = 300;

// These three short forms pass straight on to the home screen's helpers, so both screens share one
// look; a change of style belongs there.
eng::Image& image(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                  const std::string& spriteName, eng::Color color = eng::Color::white()) {
  return home::artImage(parent, name, rect, res, spriteName, color);
}

eng::Image& picture(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& spriteName, eng::Color color = eng::Color::white()) {
  return home::artPicture(parent, name, rect, res, spriteName, color);
}

eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size, eng::Color color = palette::kInk) {
  return home::boldLabel(parent, name, text, rect, size, color);
}

// A rounded button; its icon (when given) is its child "Icon".
eng::Button& button(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& face, const std::string& iconName = {}) {
  // The face image creates the object, and the button component goes onto that same object. The
  // icon is inset by 28 on each side, so a 170 button gets a 114 icon.
  eng::Image& bg = image(parent, name, rect, res, face);
  GameObject& o = bg.gameObject();
  if (!iconName.empty()) picture(o, "Icon", inset(28, 28, 28, 28), res, iconName);
  eng::Button& b = o.addComponent<eng::Button>();
  // The press effect acts on the face, which is the button's own object, so the icon inside scales
  // along with it.
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  return b;
}

// Returns the number's text, not the counter itself; a caller that needs the whole counter takes
// the text's parent.
eng::Text& counter(GameObject& bar, const std::string& name, float x, const std::string& iconName,
                   eng::Resources& res) {
  eng::Image& face = image(bar, name, pinned({0, 0.5f}, {330, 130}, {x, -20}), res, "ui/panel");
  face.raycastTarget = false;  // the play screen's counters only show the balances
  GameObject& o = face.gameObject();
  picture(o, "Icon", pinned({0, 0.5f}, {110, 110}, {10, 0}), res, iconName);
  // The left inset of 130 clears the icon: 10 of offset, 110 of width and 10 of gap. With 20 kept
  // free on the right, 180 of the 330 remain for the number.
  eng::Text& t = label(o, "Text", "0", inset(130, 0, 20, 0), 64);
  t.alignment = eng::TextAnchor::MiddleLeft;
  return t;
}

// The squish-sound chooser as the player meets it: a chip that says what it chooses ("Squish",
// the chosen sound's number and an arrow that opens the list), and a list on a rounded card
// under it with a heading, one big row per sound and the chosen one marked. The drop-down's
// options stay the bare captions "1" to "6" and "Off": the play screen reads the caption.
void styleSoundChooser(eng::Dropdown& chooser, eng::Resources& res) {
  GameObject& chip = chooser.gameObject();
  if (auto* face = chip.getComponent<eng::Image>()) {
    face->sprite = home::sprite(res, "ui/button_lemon");
    face->type = eng::ImageType::Sliced;
  }
  // The title takes no pointer hits, so a press on it still reaches the chip; the arrow below is
  // set up the same way.
  label(chip, "Title", "Squish", pinned({0.5f, 1}, {150, 50}, {0, -8}), 32).raycastTarget = false;
  if (eng::Text* caption = chooser.captionText.get()) {
    // Insets run left, bottom, right, top. On the 150 x 130 chip this leaves 94 x 80 for the
    // caption, clear of the title above and the arrow on the right.
    caption->transform().rectData() = inset(12, 6, 44, 44);
    caption->fontSize = 60;
    caption->bold = true;
    caption->color = palette::kInk;
  }
  label(chip, "Arrow", "\u25BE", pinned({1, 0}, {40, 80}, {-10, 6}), 40).raycastTarget = false;

  // Walks down to the row template one level at a time, so a missing level ends as a null item and
  // not as a null access.
  GameObject* list = chooser.listTemplate.get();
  GameObject* viewport = list ? list->findChild("Viewport") : nullptr;
  GameObject* content = viewport ? viewport->findChild("Content") : nullptr;
  GameObject* item = content ? content->findChild("Item") : nullptr;
  // Without a row template the list keeps its stock look; the chip has already been styled by
  // then.
  if (!item) return;
  constexpr float kHeading = 100, kRow = 110, kMargin = 16;
  // The card's height follows from the option count, so the options must be in the chooser before
  // this runs.
  const float rows = float(chooser.options.size());
  // Under the chip, wider than it, tall enough for every row.
  RectData& card = list->transform().rectData();
  // Seven options give 100 + 7 * 110 + 2 * 16 = 902. The anchor is the chip's bottom edge and the
  // pivot below is the card's top edge, so the card hangs 16 under the chip.
  card = pinned({0.5f, 0}, {380, kHeading + rows * kRow + 2 * kMargin}, {0, -16});
  card.pivot = {0.5f, 1};
  auto* face = list->getComponent<eng::Image>();
  face->sprite = home::sprite(res, "ui/panel");
  face->color = eng::Color::white();
  label(*list, "Heading", "Squish sound", pinned({0.5f, 1}, {360, kHeading}, {0, -kMargin}), 40)
      .raycastTarget = false;
  // The top inset also leaves out the heading. Of a 902 high card, 902 - 16 - 116 = 770 remain,
  // exactly seven rows of 110, so a change to one of these sizes must go into the card's height as
  // well.
  viewport->transform().rectData() = inset(kMargin, kMargin, kMargin, kMargin + kHeading);
  if (auto* mask = viewport->getComponent<eng::RectMask>()) {
    // The card's lower corners curve in (its picture is drawn stretched): rows follow them.
    mask->cornerFraction = {home::kPanelCornerFraction, home::kPanelCornerFraction};
    mask->roundedCorners = eng::RectMask::kLowerCorners;
  }
  content->transform().rectData().size.y = kRow;
  item->transform().rectData().size.y = kRow;
  auto* row = item->getComponent<eng::Image>();
  row->color = eng::Color::clear();  // a plain row; the mark shows the chosen one
  eng::Image& mark = home::artImage(*item, "Chosen", inset(8, 6, 8, 6), res, "ui/button_pink");
  mark.raycastTarget = false;
  // The toggle now shows and hides this new picture as its mark.
  item->getComponent<eng::Toggle>()->checkmark = eng::Handle<eng::Graphic>(&mark);
  // The row's label is its first text: after the mark, so it draws on top of it.
  if (GameObject* text = item->findChild("Item Label")) {
    text->setAsLastSibling();
    auto* t = text->getComponent<eng::Text>();
    t->fontSize = 56;
    t->bold = true;
    t->color = palette::kInk;
  }
}

void buildTopBar(GameObject& root, game::PlayUI& play, eng::Resources& res) {
  // Anchored at the top edge by its centre: resting at y = -h/2 it shows whole, at +h/2 it is
  // just out of the screen.
  RectData rect = pinned({0.5f, 1}, {1440, kTopHeight}, {0, -kTopHeight * 0.5f});
  // The sizes and offsets count from the bar's centre, which is what makes -150 and +150 the shown
  // and hidden positions of a 300 high bar.
  rect.pivot = {0.5f, 0.5f};
  GameObject& top = eng::ui::makeRect(root, "Top_Bar", rect);
  play.m_Rect_Top = top.ref();
  const eng::Handle<game::PlayUI> self(play);

  eng::Text& coin = counter(top, "CoinCounter", 30, "ui/icon_coin", res);
  eng::Text& gem = counter(top, "GemCounter", 380, "ui/icon_gem", res);
  play.m_Coin_Text = eng::Handle<eng::Text>(coin);
  play.m_Gem_Text = eng::Handle<eng::Text>(gem);
  // The whole counter is the target, icon included, reached as the parent of its text. The coin
  // and gem effect copies both targets later.
  play.m_trans_Coin = coin.gameObject().parent()->ref();
  play.m_trans_Gem = gem.gameObject().parent()->ref();

  // The right-hand controls are laid out from the edge inwards: 30 of margin, then 170 per button
  // and 20 of gap, which gives -30, -220 and -410.
  eng::Button& back = button(top, "BackButton", pinned({1, 0.5f}, {170, 170}, {-30, -20}), res,
                             "ui/button_sky", "ui/icon_back");
  back.onClick.addPersistent(self, &game::PlayUI::Func_Click_Button_Back);

  eng::Button& type = button(top, "TypeButton", pinned({1, 0.5f}, {170, 170}, {-220, -20}), res,
                             "ui/button_mint", "ui/icon_shape_sphere");
  type.onClick.addPersistent(self, &game::PlayUI::Func_Click_Change_Slime_Type);
  // The child "Icon" exists because an icon name was passed above; with an empty name this lookup
  // would have nothing to find.
  play.m_Image_Type =
      eng::Handle<eng::Image>(type.gameObject().findChild("Icon")->getComponent<eng::Image>());

  // The sound chooser: the drop-down (child 0) and, beside it, the sound icon (child 1).
  GameObject& sound = eng::ui::makeRect(top, "Sound", pinned({1, 0.5f}, {310, 170}, {-410, -20}));
  // Must be made before the icon button, since the two are told apart by child index. The 150 wide
  // drop-down on the right and the 150 wide icon on the left leave a gap of 10 in the 310 wide
  // holder.
  eng::Dropdown& chooser = eng::ui::makeDropdown(
      sound, "Dropdown_Sound", {"1", "2", "3", "4", "5", "6", "Off"}, pinned({1, 0.5f}, {150, 130}));
  styleSoundChooser(chooser, res);
  chooser.onValueChanged.addPersistent(self, &game::PlayUI::Func_Click_Sound);
  play.m_Dropdown_Sound = eng::Handle<eng::Dropdown>(chooser);
  // No icon name is passed, so this button has no child picture: its own face becomes the sound
  // icon.
  eng::Button& icon = button(sound, "Icon", pinned({0, 0.5f}, {150, 150}), res, "ui/button_lilac");
  auto* iconImage = icon.gameObject().getComponent<eng::Image>();
  iconImage->sprite = res.get<eng::Sprite>("ui/icon_sound_on");
  // A plain image that keeps its proportions, since the icon is a picture and not a stretchable
  // button face.
  iconImage->type = eng::ImageType::Simple;
  iconImage->preserveAspect = true;
  // The handler receives the icon's image as its argument, the same image that is clicked.
  icon.onClick.addPersistent(self, &game::PlayUI::Func_Click_Sound_Button,
                             eng::Handle<eng::Image>(iconImage));
}

// One decoration button: Preview (0) with three stacked images, Empty (1), Frame (2), Price (3).
void buildDecorationItem(GameObject& content, eng::Resources& res) {
  eng::Button& item = button(content, "Item", pinned({0, 1}, {kItemSize, kItemSize}), res, "ui/panel");
  GameObject& o = item.gameObject();
  // The four parts are created in index order; adding one before or between them would shift the
  // indices.
  GameObject& preview = eng::ui::makeRect(o, "Preview", inset(30, 30, 30, 30));
  // Offsets of the three 130 wide discs from the preview's centre: two side by side above, one
  // below, overlapping. They reach 95 to either side, inside the 240 wide preview.
  const std::array<Vec2, 3> at{Vec2{-30, 25}, Vec2{30, 25}, Vec2{0, -30}};
  for (size_t k = 0; k < at.size(); ++k)
    picture(preview, "Image_" + std::to_string(k), eng::ui::centered({130, 130}, at[k]), res, "ui/dot");
  // The empty choice's face: a grey ring (no decoration).
  GameObject& empty = eng::ui::makeRect(o, "Empty", inset(60, 60, 60, 60));
  // The ring is two discs: a grey one 180 wide and a cream one inset by 22, which leaves a 22 wide
  // band.
  picture(empty, "Ring", eng::ui::stretched(), res, "ui/dot", {0.75f, 0.72f, 0.78f, 1});
  picture(empty, "Hole", inset(22, 22, 22, 22), res, "ui/dot", palette::kCream);
  // Empty and Price both start hidden, so a fresh item shows its preview and frame.
  empty.setActive(false);
  picture(o, "Frame", eng::ui::stretched(), res, "ui/tab_on", {1, 1, 1, 0.35f}).type = eng::ImageType::Sliced;
  eng::Image& price = image(o, "Price", pinned({0.5f, 0}, {230, 80}, {0, 10}), res, "ui/button_lemon");
  // Lets a press on the price chip fall through to the item's button.
  price.raycastTarget = false;
  picture(price.gameObject(), "Icon", pinned({0, 0.5f}, {64, 64}, {10, 0}), res, "ui/icon_coin");
  label(price.gameObject(), "Text", "0", inset(80, 0, 10, 0), 48).alignment = eng::TextAnchor::MiddleLeft;
  price.gameObject().setActive(false);
}

void buildDecorationPanel(GameObject& root, game::PlayUI& play, eng::Resources& res) {
  GameObject& all = eng::ui::makeRect(root, "Contain_All", eng::ui::stretched());
  // The flag moves the container between 0 and 560, the panel's height. Whatever is parented here
  // moves with it.
  all.addComponent<eng::Animator>(home::flagController("IsOn", 0, kPanelHeight));
  play.m_Contain_All = all.ref();

  // A child of the container, so it rides up with the panel: 60 above the screen's lower edge when
  // closed, 620 when open.
  eng::Button& show = button(all, "DecorationButton", pinned({1, 0}, {220, 220}, {-40, 60}), res,
                             "ui/button_pink", "ui/icon_brush");
  play.m_button_Show_Decoration = eng::Handle<eng::Button>(show);

  // Below the lower edge while closed; "IsOn" lifts the container by its height.
  RectData rect = pinned({0.5f, 0}, {1440, kPanelHeight});
  // With its top edge as pivot the panel spans 0 down to -560 below the screen's lower edge;
  // lifted by 560 it fills 0 to 560.
  rect.pivot = {0.5f, 1};
  eng::Image& panel = image(all, "Decoration_Panel", rect, res, "ui/panel", palette::kCream);
  eng::ScrollView& scroll = eng::ui::makeScrollView(panel.gameObject(), "Scroll View", inset(30, 30, 30, 30),
                                                    {kItemSize, kItemSize});
  scroll.vertical = false;
  play.m_scroll_Decoration = eng::Handle<eng::ScrollView>(scroll);
  GameObject& content = *scroll.content.get();
  // Keeps the content from stretching with the viewport's width, so the fitter below can set that
  // width from the items.
  content.transform().rectData().anchorMax = {0, 1};
  content.transform().rectData().size = {kItemSize, 500};
  auto& row = content.addComponent<eng::HorizontalLayoutGroup>();
  row.spacing = 24;
  // In the 500 high content, 100 of top padding and a 300 item leave 100 below, which centres the
  // row. Five items take 40 + 5 * 300 + 4 * 24 = 1636, wider than the 1380 of the scroll view, so
  // the row scrolls; four take 1312 and fit.
  row.padding = {.left = 20, .right = 20, .top = 100, .bottom = 0};
  auto& fit = content.addComponent<eng::ContentSizeFitter>();
  fit.horizontalFit = eng::FitMode::PreferredSize;
  play.m_content_Decoration = content.ref();
  buildDecorationItem(content, res);
}

// The six colour buttons of the picker and their triples (colour 1, 2, 3).
const std::array<PaletteColors, 6>& pickerColors() {
  // Built once, on the first call. The returned reference stays valid until the program ends, so
  // passing it on as a span is fine.
  static const std::array<PaletteColors, 6> colors{{
      {eng::Color::rgb255(255, 120, 170), eng::Color::rgb255(255, 200, 90),
       eng::Color::rgb255(120, 210, 255)},
      {eng::Color::rgb255(240, 60, 60), eng::Color::rgb255(255, 255, 255), eng::Color::rgb255(60, 110, 240)},
      {eng::Color::rgb255(90, 200, 120), eng::Color::rgb255(250, 230, 80), eng::Color::rgb255(250, 140, 40)},
      {eng::Color::rgb255(160, 110, 240), eng::Color::rgb255(250, 170, 220),
       eng::Color::rgb255(255, 255, 255)},
      {eng::Color::rgb255(40, 40, 60), eng::Color::rgb255(200, 200, 210), eng::Color::rgb255(250, 215, 0)},
      {eng::Color::rgb255(255, 160, 120), eng::Color::rgb255(130, 230, 200),
       eng::Color::rgb255(255, 240, 200)},
  }};
  return colors;
}

void buildColorPicker(GameObject& root, game::PlayUI& play, eng::Resources& res) {
  GameObject& pickerObj = eng::ui::makeRect(root, "Color_Decoration", eng::ui::stretched());
  auto& picker = pickerObj.addComponent<game::UI_ColorDecoration_PlayUI>();
  play._ColorDecoration_PlayUI = eng::Handle<game::UI_ColorDecoration_PlayUI>(picker);
  const eng::Handle<game::UI_ColorDecoration_PlayUI> self(picker);
  // Made before the card, so it lies behind it and darkens the screen around it.
  eng::ui::makeImage(pickerObj, "Dim", eng::ui::stretched(), {0.2f, 0.1f, 0.25f, 0.55f});
  GameObject& card = image(pickerObj, "Panel", eng::ui::centered({1240, 1200}), res, "ui/panel").gameObject();
  label(card, "Title", "Pick the colours", pinned({0.5f, 1}, {1100, 140}, {0, -40}), 72);

  PalettePickerLook look;
  // Only the mark's tint differs here; the sizes, offsets and pictures keep the look's defaults.
  look.markTint = palette::kLemonDeep;
  const PalettePicker parts = buildPalettePicker(card, pickerColors(), res, look);
  picker.m_ICon = parts.icon->ref();
  picker.m_List_Button = parts.row->ref();
  for (size_t b = 0; b < parts.buttons.size(); ++b) {
    // One handler serves all the palette buttons and is told by this argument which palette was
    // clicked. It relies on both lists having the same length and order.
    const eng::Handle<game::ButtonColorDecoration> colors(*parts.colors[b]);
    parts.buttons[b]->onClick.addPersistent(self, &game::UI_ColorDecoration_PlayUI::Func_Click_Decoration,
                                            colors);
    // The first palette in the list is the picker's default, so reordering the list changes the
    // default.
    if (b == 0) picker.m_buttonColorDecorationDefault = colors;
  }

  // Offsets of 230 to either side put the two 420 wide buttons at 20 to 440 from the centre line,
  // with 40 between them. They reach 210 above the card's bottom, below the palette row at 250.
  eng::Button& confirm = button(card, "ConfirmButton", pinned({0.5f, 0}, {420, 160}, {230, 50}), res,
                                "ui/button_mint", "ui/icon_heart");
  confirm.onClick.addPersistent(self, &game::UI_ColorDecoration_PlayUI::Func_Change_Color_Decoration);
  eng::Button& close = button(card, "CloseButton", pinned({0.5f, 0}, {420, 160}, {-230, 50}), res,
                              "ui/button_sky", "ui/icon_back");
  close.onClick.addPersistent(self, &game::UI_ColorDecoration_PlayUI::Func_Close);
  // Hidden after everything is wired; the bindings are made while the object is still active.
  pickerObj.setActive(false);
}

void buildPlayCanvas(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  // Comes before the sprite lookups below, which ask for the play screen's icons by name.
  registerPlayUiArt(res);
  root.name = std::string(game::UIMng::Key_PlayMenu);
  root.transform().rectData() = eng::ui::stretched();
  root.addComponent<eng::Canvas>();
  // Added before the sections are built, because their builders fill its fields and bind clicks to
  // it.
  auto& play = root.addComponent<game::PlayUI>();
  play.m_Sound_On = res.get<eng::Sprite>("ui/icon_sound_on");
  play.m_Sound_Off = res.get<eng::Sprite>("ui/icon_sound_off");
  play.m_Sprite_Sphere = res.get<eng::Sprite>("ui/icon_shape_sphere");
  play.m_Sprite_Full = res.get<eng::Sprite>("ui/icon_shape_plane");
  play.m_Float_Gold = eng::Ref(res.loadTemplate("Coin_Floating"));

  // Drawing order: the container (bottom), the top bar, the picker, then the flying pictures.
  buildDecorationPanel(root, play, res);
  buildTopBar(root, play, res);
  buildColorPicker(root, play, res);

  eng::Text& floating =
      label(root, "Text_FloatingNumber", "+0", pinned({0.5f, 0.5f}, {400, 120}), 72, palette::kLemonDeep);
  // Kept as a hidden label that the play component reaches through its handle.
  floating.gameObject().setActive(false);
  play.m_Text_FloatingNumber = eng::Handle<eng::Text>(floating);

  // Made after the bars and the picker, so whatever is put in this holder draws above them.
  GameObject& holder = eng::ui::makeRect(root, "Floating", eng::ui::stretched());
  play.m_Cointain_Floating = holder.ref();

  // If the effect's template cannot be loaded, the screen is still built and the play component's
  // effect handle is left as it was.
  if (GameObject* effectTemplate = res.loadTemplate("Effect_CoinAndGem")) {
    GameObject& effect = world.instantiate(*effectTemplate, &root);
    effect.name = "Effect_CoinAndGem";
    auto* e = effect.getComponent<game::Effect_CoinAndGem>();
    // These copies need the top bar to exist already; made earlier, they would take over unset
    // targets.
    e->m_rectTranEnd_Gold = play.m_trans_Coin;
    e->m_rectTranEnd_Gem = play.m_trans_Gem;
    play._Effect_CoinAndGem = eng::Handle<game::Effect_CoinAndGem>(e);
  }
}

}  // namespace

void registerPlayCanvas(eng::World& world) {
  eng::Resources& res = world.resources();
  registerPlayUiArt(res);
  // A template already stored under this key is kept, so calling this again does not register a
  // second one. The build function is handed over here, not run.
  if (!res.hasTemplate(game::UIMng::Key_PlayMenu))
    res.registerTemplate(std::string(game::UIMng::Key_PlayMenu), buildPlayCanvas);
}

}  // namespace content
