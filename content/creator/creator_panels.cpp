// The creator screen's full-screen lists and its three modal panels: the palette of a
// recolourable decoration, the naming panel and the end panel.
#include <string>

#include "content/creator/creator_layout.h"
#include "content/creator/creator_widgets.h"
#include "content/home/screen_anims.h"
#include "content/home/ui_art.h"
#include "core/catalog_records.h"
#include "platform/anim/anim.h"

namespace content::creator {

namespace {

// Grid cells are squares of this side. Four of them with three gaps of 36 and 40 of padding on
// both sides need 4 * 300 + 3 * 36 + 80 = 1388, just inside the 1440 of the header.
constexpr float kItemSize = 300;
// It also sets the grid's top padding, so a taller header pushes the first row down with it.
constexpr float kHeaderHeight = 330;

// A full-screen list: a masked vertical scroll view (the list's root, shown and hidden as a
// whole, "Off" fades it away) whose child "Content" is a grid of items under a header.
GameObject& buildList(CreatorLayout& out, const std::string& name, const std::string& title,
                      eng::Resources& res, eng::Button** close) {
  // The panel art is itself the list's root, so the mask, the fade and the final setActive act on
  // backdrop, header and items together.
  eng::Image& bg = home::artImage(*out.root, name, eng::ui::stretched(), res, "ui/panel");
  GameObject& list = bg.gameObject();
  list.addComponent<eng::RectMask>();
  list.addComponent<eng::FadeGroup>();
  list.addComponent<eng::Animator>(home::screenController());
  auto& scroll = list.addComponent<eng::ScrollView>();
  scroll.horizontal = false;

  // Anchored to the top edge with the pivot there too, so as the height grows the content extends
  // downwards and its first row stays put. The width follows the list.
  RectData contentRect{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}};
  GameObject& content = eng::ui::makeRect(list, "Content", contentRect);
  auto& grid = content.addComponent<eng::GridLayoutGroup>();
  grid.cellSize = {kItemSize, kItemSize};
  grid.spacing = {36, 60};
  grid.constraint = eng::GridConstraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = eng::TextAnchor::UpperCenter;
  grid.padding = {.left = 40, .right = 40, .top = kHeaderHeight + 60, .bottom = 120};
  // The height comes from the rows: nine items make three rows, 390 + 3 * 300 + 2 * 60 + 120 =
  // 1530. Without the fitter it would stay at the 0 given above and leave nothing to scroll.
  content.addComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  scroll.content = content.ref();

  // A child of the list and not of "Content", so it stays in place while the items scroll.
  eng::Image& header =
      home::artImage(list, "Header", pinned({0.5f, 1}, {1440, kHeaderHeight}, {0, 0}), res, "ui/tab_on");
  // The 260 kept free on the right clears the close button, which takes up the strip from 50 to
  // 220 off that edge.
  label(header.gameObject(), "Title", title, inset(60, 20, 260, 60), 84, eng::Color::white());
  *close = &button(header.gameObject(), "CloseButton", pinned({1, 0.5f}, {170, 170}, {-50, 20}), res,
                   "ui/button_sky", "icon_close");
  list.setActive(false);
  return content;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Each row is one choice of three colours in the palette panel.
const std::array<PaletteColors, 6>& paletteColors() {
  static const std::array<PaletteColors, 6> colors{{
      {eng::Color::rgb255(255, 120, 170), eng::Color::rgb255(255, 200, 90),
       eng::Color::rgb255(120, 210, 255)},
      {eng::Color::rgb255(235, 28, 34), eng::Color::rgb255(87, 208, 253), eng::Color::rgb255(242, 155, 48)},
      {eng::Color::rgb255(249, 176, 57), eng::Color::rgb255(58, 181, 74), eng::Color::rgb255(235, 30, 121)},
      {eng::Color::rgb255(6, 99, 230), eng::Color::rgb255(212, 108, 158), eng::Color::rgb255(108, 10, 193)},
      {eng::Color::rgb255(160, 110, 240), eng::Color::rgb255(250, 170, 220),
       eng::Color::rgb255(255, 255, 255)},
      {eng::Color::rgb255(40, 40, 60), eng::Color::rgb255(200, 200, 210), eng::Color::rgb255(250, 215, 0)},
  }};
  return colors;
}

void buildFullLists(eng::World& world, CreatorLayout& out) {
  eng::Resources& res = world.resources();
  out.colorListContent = &buildList(out, "ColorList", "All colours", res, &out.closeColorList);
  out.colorList = out.colorListContent->parent();
  out.decorationListContent =
      &buildList(out, "DecorationList", "All decorations", res, &out.closeDecorationList);
  out.decorationList = out.decorationListContent->parent();
}

// Builds the panel under out.root and stores in the layout the parts that wirePalette later
// connects. The dim is created before the card so that the card lies above it.
void buildPalettePanel(eng::World& world, CreatorLayout& out) {
  eng::Resources& res = world.resources();
  GameObject& panelRoot = eng::ui::makeRect(*out.root, "Color_Decoration", eng::ui::stretched());
  dim(panelRoot);
  GameObject& card =
      home::artImage(panelRoot, "Panel", eng::ui::centered({1300, 1260}), res, "ui/panel").gameObject();
  label(card, "Title", "Pick the colours", pinned({0.5f, 1}, {1200, 140}, {0, -50}), 80);

  PalettePickerLook look;
  look.scale = 1.04f;
  look.iconTop = 210;
  look.rowBottom = 300;
  look.disc = "ui/creator_swatch";
  look.buttonFace = "ui/tab";
  look.mark = "ui/creator_tick";
  // The picker builder makes the icon and the row of choices from the colour table, so a further
  // palette is added in paletteColors() and not here.
  const PalettePicker parts = buildPalettePicker(card, paletteColors(), res, look);
  out.paletteIcon = parts.icon;
  out.paletteButtons = parts.row;
  out.paletteChoices = parts.buttons;

  out.paletteOk = &button(card, "OkButton", pinned({0.5f, 0}, {520, 170}, {0, 70}), res, "ui/button_mint",
                          "icon_check", "OK", 72);
  out.palette = &panelRoot;
  panelRoot.setActive(false);
}

void buildNamingPanel(eng::World& world, CreatorLayout& out) {
  eng::Resources& res = world.resources();
  GameObject& naming = eng::ui::makeRect(*out.root, "Naming", eng::ui::stretched());
  dim(naming);
  // Low on the screen, so the finished slime stays in sight above it.
  GameObject& card =
      home::artImage(naming, "Panel", pinned({0.5f, 0}, {1360, 820}, {0, 80}), res, "ui/panel").gameObject();
  label(card, "Title", "Name your slime!", pinned({0.5f, 1}, {1200, 150}, {0, -60}), 88);

  eng::InputField& field =
      eng::ui::makeInputField(card, "NameField", "Type a name", pinned({0.5f, 1}, {1100, 190}, {0, -250}));
  // The factory's field is restyled in place. Its parts are looked up and tested, so one that is
  // absent is skipped and the rest still get their look.
  if (auto* bg = field.gameObject().getComponent<eng::Image>()) {
    bg->sprite = home::sprite(res, "ui/tab");
    bg->type = eng::ImageType::Sliced;
  }
  for (const char* part : {"Placeholder", "Text"})
    if (GameObject* o = field.gameObject().findChild(part))
      if (auto* t = o->getComponent<eng::Text>()) {
        t->fontSize = 76;
        t->bold = true;
        // Takes the ink colour but keeps the alpha the factory gave this text, so a fainter
        // placeholder stays fainter than typed text.
        t->color = eng::Color{palette::kInk.r, palette::kInk.g, palette::kInk.b, t->color.a};
        t->alignment = eng::TextAnchor::MiddleCenter;
        o->transform().rectData() = inset(40, 10, 40, 10);
      }
  // Names are stored in a list joined by "%" (and their records by ":" and ";"), so those
  // never go into a name; sixteen letters fit a card.
  field.characterLimit = 16;
  field.validator = eng::ui::refuseCharacters(U"%:;");
  out.nameField = &field;

  // OK and Skip share one place: the panel shows exactly one of them.
  out.ok = &button(card, "OkButton", pinned({0.5f, 0}, {560, 180}, {0, 110}), res, "ui/button_mint",
                   "icon_check", "OK", 76);
  out.skip = &button(card, "SkipButton", pinned({0.5f, 0}, {560, 180}, {0, 110}), res, "ui/button_sky", {},
                     "Skip", 76);
  // The field starts empty, so Skip is the button on show at first. DoneCreateUi holds both
  // buttons and hears of name changes through the handler set in wireNaming.
  out.ok->gameObject().setActive(false);
  out.naming = &naming;
  naming.setActive(false);
}

// The card itself is the panel's root here, with no dim around it. It has the same width and
// bottom offset as the naming card, so it takes that card's place when PanelSwap closes one and
// opens the other.
void buildEndPanel(eng::World& world, CreatorLayout& out) {
  eng::Resources& res = world.resources();
  eng::Image& panel =
      home::artImage(*out.root, "End", pinned({0.5f, 0}, {1360, 640}, {0, 80}), res, "ui/panel");
  GameObject& end = panel.gameObject();
  label(end, "Title", "Your slime is ready!", pinned({0.5f, 1}, {1260, 150}, {0, -40}), 84);

  // The reward: its first child is the label with the coins to be paid ("50", "100" after a
  // rewarded video), then the coin, then the x2 button.
  GameObject& reward = eng::ui::makeRect(end, "Reward", pinned({0.5f, 1}, {1260, 190}, {0, -200}));
  // The label starts at 170 because the coin, created after it, fills 20 to 160. Creation order
  // and left-to-right order differ on purpose: the label has to stay the first child.
  out.rewardLabel =
      &label(reward, "RewardLabel", "50", pinned({0, 0.5f}, {300, 170}, {170, 0}), 96, palette::kLemonDeep);
  out.rewardLabel->alignment = eng::TextAnchor::MiddleLeft;
  picture(reward, "Coin", pinned({0, 0.5f}, {140, 140}, {20, 0}), res, "ui/icon_coin");
  out.x2 = &button(reward, "X2Button", pinned({1, 0.5f}, {560, 170}, {-20, 0}), res, "ui/button_lemon",
                   "icon_video", "x2 coins", 64);
  // button() writes its captions in white, so the colour is changed once the button exists.
  if (GameObject* caption = out.x2->gameObject().findChild("Text"))
    if (auto* t = caption->getComponent<eng::Text>()) t->color = palette::kInk;  // dark on lemon

  out.play = &button(end, "PlayButton", pinned({0.5f, 0}, {760, 200}, {0, 50}), res, "ui/button_pink",
                     "icon_play", "Play", 88);
  out.end = &end;
  end.setActive(false);
}

}  // namespace content::creator
