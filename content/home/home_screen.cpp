/*
 * Builds the home screen's object tree in code and binds its buttons to UIMng, StartUI, SettingUI
 * and RatePopup. buildHomeScreen makes the canvas, stores UIMng in the game manager, then adds the
 * panels, button rows and overlays back to front, handing StartUI and UIMng references to the
 * parts they work with later. The helpers before it each make one kind of part and take their
 * pictures by name from the world's Resources, so art has to be registered before an element names
 * it. The two dialogs are registered as template builders and are not part of the home tree.
 */
#include "content/home/home_screen.h"
#include "content/home/ui_build.h"

#include <string>

#include "content/home/screen_anims.h"
#include "content/home/splash_screen.h"
#include "content/home/ui_art.h"
#include "content/play/play_ui_art.h"
#include "content/progression_b/progression_b_content.h"
#include "platform/anim/animator.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "progression/rate_popup.h"
#include "progression/setting_ui.h"
#include "shell/game_mng.h"
#include "shell/start_ui.h"
#include "shell/ui_mng.h"

namespace content::home {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::inset;
using eng::ui::pinned;

constexpr int kLabelSize = 52;
constexpr int kTitleSize = 80;
// The top row, 1440 wide: counters at 30 and 390 (340 each), then four buttons of 145 from
// 770 to 1410, 20 apart.
constexpr float kCounterWidth = 340;
constexpr float kTopButton = 145;

eng::Image& image(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                  const std::string& spriteName, eng::Color color = eng::Color::white()) {
  return artImage(parent, name, rect, res, spriteName, color);
}

eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size = kLabelSize, eng::Color color = palette::kInk) {
  return boldLabel(parent, name, text, rect, size, color);
}

// A rounded button with an icon and, when given, a caption under the icon.
eng::Button& button(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& face, const std::string& iconName, const std::string& caption = {}) {
  // The face is the button's own object and carries the Button component, while the icon inside
  // lets touches through to it. Pass a pinned rect when giving both an icon and a caption: the
  // caption's top inset is rect.size.y - 80, which for a button 200 high is 120 and leaves a strip
  // 72 high.
  eng::Image& bg = image(parent, name, rect, res, face);
  GameObject& o = bg.gameObject();
  if (!iconName.empty()) {
    // With a caption the icon gives up the lowest 70 units; without one it keeps an even margin of
    // 24, so a top row button of 145 shows an icon of 97.
    eng::Image& ic =
        image(o, "Icon", caption.empty() ? inset(24, 24, 24, 24) : inset(40, 70, 40, 16), res, iconName);
    ic.type = eng::ImageType::Simple;
    ic.preserveAspect = true;
    ic.raycastTarget = false;
  }
  // Under the icon, or alone in the middle (a bigger caption, so the face is not left empty).
  if (!caption.empty() && !iconName.empty()) label(o, "Text", caption, inset(8, 8, 8, rect.size.y - 80), 40);
  if (!caption.empty() && iconName.empty()) label(o, "Text", caption, inset(8, 8, 8, 8), 56);
  eng::Button& b = o.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  return b;
}

// A screen root that fills its parent, fades as one and plays `controller`.
GameObject& screenRoot(GameObject& o, std::shared_ptr<const eng::AnimatorController> controller) {
  // Replaces whatever rect the object had, so the same call serves template roots handed in from
  // outside and rects made here.
  o.transform().rect = eng::ui::stretched();
  o.addComponent<eng::FadeGroup>();
  o.addComponent<eng::Animator>(std::move(controller));
  return o;
}

// One home section, described once for its panel and its tab: `title` is both the panel's heading
// and the tab's caption.
struct PanelDef {
  const char* name;
  const char* title;
  const char* tab;
  const char* icon;
};
// The row number ties a panel to its tab and to the start state: row 0 is the one shown first, and
// buildHomeScreen hands row 3 to the achievements builder. Moving a row means changing those
// places, and adding one means changing the loops and the tab width, which count on four.
constexpr PanelDef kPanels[] = {
    {"Gallery", "Gallery", "Tab_Gallery", "ui/icon_gallery"},
    {"DIY", "My Slimes", "Tab_DIY", "ui/icon_brush"},
    {"Shop", "Shop", "Tab_Shop", "ui/icon_bag"},
    {"Achievements", "Achievements", "Tab_Achievements", "ui/icon_trophy"},
};

// A panel frame: a rounded card with its title and an empty scrolling list; the panel's own
// behaviour (gallery, DIY list, unlock shop, achievements) fills it.
GameObject& panel(GameObject& layout, const PanelDef& def, eng::Resources& res) {
  GameObject& p = eng::ui::makeRect(layout, def.name, eng::ui::stretched());
  screenRoot(p, panelController());
  image(p, "Frame", inset(40, 20, 40, 20), res, "ui/panel").raycastTarget = false;
  label(p, "Title", def.title, pinned({0.5f, 1}, {1200, 140}, {0, -50}), kTitleSize);
  // The content is 1280 wide, the 1440 reference width less 80 on each side, and has no height
  // while it is empty. The top inset of 210 clears the title, which ends 190 below the panel's top
  // (50 down, 140 high).
  eng::ScrollView& list = eng::ui::makeScrollView(p, "Scroll View", inset(80, 60, 80, 210), {1280, 0});
  list.horizontal = false;
  fitListToPanel(list);
  return p;
}

void buildTab(GameObject& bar, const PanelDef& def, int index, bool selected, GameObject& panelObj,
              game::StartUI& start, eng::Resources& res) {
  // Each tab gets a quarter of the bar, 360, and leaves 40 of it as a gap: tab 2 starts at 20 +
  // 360 * 2 = 740 and is 320 wide.
  const float width = 1440.0f / 4;
  // The face is tinted clear, so the look of a tab comes from its children alone; the face is
  // still the graphic its button works with.
  eng::Image& face = image(bar, def.tab, pinned({0, 0.5f}, {width - 40, 230}, {20 + width * float(index), 0}),
                           res, "ui/tab", eng::Color::clear());
  GameObject& tab = face.gameObject();
  // The unselected tint is read from StartUI's own colour fields, so there is no second copy here
  // to keep in step.
  const eng::Color tint =
      selected ? eng::Color::white()
               : eng::Color{start.m_color_r, start.m_color_g, start.m_color_b, start.m_color_a};
  // The highlight has to be the first child: the next line finds it as child 0, and the order
  // Highlight, Icon, Label is the documented layout of a tab.
  image(tab, "Highlight", eng::ui::stretched(), res, "ui/tab_on").raycastTarget = false;
  tab.child(0)->setActive(selected);
  eng::Image& ic = image(tab, "Icon", inset(100, 80, 100, 20), res, def.icon, tint);
  ic.type = eng::ImageType::Simple;
  ic.preserveAspect = true;
  ic.raycastTarget = false;
  label(tab, "Label", def.title, pinned({0.5f, 0}, {width - 40, 70}, {0, 8}), 40, tint);
  eng::Button& b = tab.addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&face);
  b.transition = eng::Transition::None;
  // The panel itself is bound as the handler's argument, not its index, so it has to be built
  // before its tab.
  b.onClick.addPersistent(eng::Handle<game::StartUI>(&start), &game::StartUI::Func_Button_Change_Panel,
                          eng::Ref(panelObj));
}

eng::Text& counter(GameObject& parent, const std::string& name, float x, const std::string& iconName,
                   game::UIMng& ui, eng::Resources& res) {
  // Made without icon or caption to leave the face bare: button() would stretch the icon over the
  // whole face, while here it stands at the left from 10 to 120 and the number starts at 130. The
  // text is returned so that the caller can keep a handle to it; it reads "0" until a balance is
  // written.
  eng::Button& b = button(parent, name, pinned({0, 0.5f}, {kCounterWidth, 130}, {x, 0}), res, "ui/panel", "");
  GameObject& o = b.gameObject();
  eng::Image& ic = image(o, "Icon", pinned({0, 0.5f}, {110, 110}, {10, 0}), res, iconName);
  ic.type = eng::ImageType::Simple;
  ic.raycastTarget = false;
  eng::Text& t = label(o, "Text", "0", inset(130, 0, 20, 0), 56);
  t.alignment = eng::TextAnchor::MiddleLeft;
  t.wrap = false;  // a long balance runs on rather than breaking in two
  // The counters open the currency shop under themselves (the manager's own transform).
  b.onClick.addPersistent(eng::Handle<game::UIMng>(&ui), &game::UIMng::Func_Click_Coin,
                          eng::Ref(ui.gameObject()));
  return t;
}

// A small dialog card over a dimmed screen: returns the card.
GameObject& dialog(GameObject& root, eng::Resources& res, const std::string& title, float height) {
  // Made before the card so that the card is drawn over the dim and not under it.
  eng::Image& dim = eng::ui::makeImage(root, "Dim", eng::ui::stretched(), {0.2f, 0.1f, 0.25f, 0.55f});
  (void)dim;  // takes the taps meant for the screen below
  GameObject& card = image(root, "Panel", eng::ui::centered({1200, height}), res, "ui/panel").gameObject();
  label(card, "Title", title, pinned({0.5f, 1}, {1100, 160}, {0, -60}), kTitleSize);
  return card;
}

void buildSettingTemplate(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  root.name = "Setting_UI";
  screenRoot(root, screenController());
  // Added before the buttons because their handlers bind to this very component.
  auto& setting = root.addComponent<game::SettingUI>();
  registerPlayUiArt(res);  // the speaker icons of the music switch
  GameObject& card = dialog(root, res, "Settings", 1350);
  label(card, "Message", "Thanks for squishing with us!", pinned({0.5f, 1}, {1050, 200}, {0, -260}), 56);
  eng::Button& music = button(card, "MusicButton", pinned({0.5f, 0}, {760, 200}, {0, 580}), res,
                              "ui/button_mint", "ui/icon_sound_on", "Music: On");
  music.onClick.addPersistent(eng::Handle<game::SettingUI>(&setting), &game::SettingUI::Func_Click_Music);
  // Both lookups rely on the child names button() gives and use the result unchecked. The music
  // button must therefore keep both its icon and its caption: without one of them, that child is
  // never made.
  setting.m_Text_Music =
      eng::Handle<eng::Text>(music.gameObject().findChild("Text")->getComponent<eng::Text>());
  setting.m_Image_Music =
      eng::Handle<eng::Image>(music.gameObject().findChild("Icon")->getComponent<eng::Image>());
  // The button is built in its "on" look; with both sprites and the two handles above, SettingUI
  // has what it needs to change picture and caption together.
  setting.m_Sprite_Music_On = res.get<eng::Sprite>("ui/icon_sound_on");
  setting.m_Sprite_Music_Off = res.get<eng::Sprite>("ui/icon_sound_off");
  // The three buttons stack up from the card's bottom at 80, 330 and 580, each 200 high with 50
  // between them. The top one ends at 780, below the message, which reaches down to 890 on this
  // card of 1350.
  eng::Button& rate = button(card, "RateButton", pinned({0.5f, 0}, {760, 200}, {0, 330}), res,
                             "ui/button_pink", "ui/icon_star", "Rate Us");
  rate.onClick.addPersistent(eng::Handle<game::SettingUI>(&setting), &game::SettingUI::Func_Rate_Us);
  eng::Button& back = button(card, "BackButton", pinned({0.5f, 0}, {760, 200}, {0, 80}), res, "ui/button_sky",
                             "ui/icon_back", "Back");
  back.onClick.addPersistent(eng::Handle<game::SettingUI>(&setting), &game::SettingUI::Func_Click_Back);
}

void buildRateTemplate(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  root.name = "Rate";
  screenRoot(root, screenController());
  auto& popup = root.addComponent<game::RatePopup>();
  GameObject& card = dialog(root, res, "Do you love Slime Toy?", 1000);
  GameObject& stars = eng::ui::makeRect(card, "Stars", pinned({0.5f, 1}, {1000, 160}, {0, -260}));
  // Five pictures 160 wide and 190 apart: the first starts at 40 and the last ends at 960, which
  // leaves 40 on either side of the 1000 unit row. They have no button and let touches through, so
  // tapping a star picks no rating.
  for (int i = 0; i < 5; ++i) {
    eng::Image& s = image(stars, "Star" + std::to_string(i + 1),
                          pinned({0, 0.5f}, {160, 160}, {40.0f + 190 * i, 0}), res, "ui/icon_star");
    s.type = eng::ImageType::Simple;
    s.raycastTarget = false;
  }
  eng::Button& rate = button(card, "RateButton", pinned({0.5f, 0}, {760, 200}, {0, 300}), res,
                             "ui/button_pink", "ui/icon_heart", "Rate Now");
  rate.onClick.addPersistent(eng::Handle<game::RatePopup>(&popup), &game::RatePopup::Func_Click_Rate);
  // The empty icon name makes button() centre the caption alone in its larger size.
  eng::Button& later =
      button(card, "CancelButton", pinned({0.5f, 0}, {760, 200}, {0, 60}), res, "ui/button_sky", "", "Later");
  later.onClick.addPersistent(eng::Handle<game::RatePopup>(&popup), &game::RatePopup::Func_Click_Cancel);
}

}  // namespace

void buildHomeScreen(eng::World& world, game::GameMng& gameMng) {
  eng::Resources& res = world.resources();
  // Registered here as well as in registerHomeContent, so building the screen does not depend on
  // that call having come first.
  registerHomeArt(res);

  GameObject& uiRoot = eng::ui::makeCanvas(world, "UI");
  auto& ui = uiRoot.addComponent<game::UIMng>();
  gameMng.m_uiMng = eng::Handle<game::UIMng>(&ui);

  // ---- the home root (child 0 of the manager's object) ----
  GameObject& home = eng::ui::makeRect(uiRoot, "Main_Canvas", eng::ui::stretched());
  screenRoot(home, screenController());
  auto& start = home.addComponent<game::StartUI>();
  ui.m_startUi = eng::Handle<game::StartUI>(&start);
  ui.m_Obj_MainCanvas = eng::Ref(home);
  image(home, "Background", eng::ui::stretched(), res, "ui/panel", palette::kLilac).type =
      eng::ImageType::Simple;

  // The bottom inset of 480 clears the tab bar (up to 260) and the mini-game row (270 to 470), and
  // the top inset of 300 clears the 280 high top bar. A change to one of those heights needs a
  // matching change here.
  GameObject& layout = eng::ui::makeRect(home, "Content_Layout", inset(0, 480, 0, 300));
  start.m_Content_Layout = eng::Ref(layout);
  GameObject* panels[4] = {};
  for (int i = 0; i < 4; ++i) {
    panels[i] = &panel(layout, kPanels[i], res);
    // Three things must agree on the first section: this active panel, the tab built as selected,
    // and StartUI's m_now_Trans further down.
    panels[i]->setActive(i == 0);  // the gallery first
  }
  // Fills the list of the panel in row 3; the other three leave this function with empty lists.
  progression_b::buildAchievementsPanel(world, gameMng, *panels[3]);

  GameObject& games = eng::ui::makeRect(home, "Games", pinned({0.5f, 0}, {1440, 200}, {0, 270}));
  const char* gameButtons[] = {"HelixTowerButton", "DunkBallButton", "ColorMatchButton",
                               "TwoSlideJumpButton"};
  const char* gameCaptions[] = {"Helix", "Dunk", "Colors", "Jump"};
  const char* gameFaces[] = {"ui/button_mint", "ui/button_sky", "ui/button_lemon", "ui/button_lilac"};
  // The name, caption and face arrays and kMiniGameScenes are parallel, so one index has to mean
  // the same game in all four. For i = 1 this makes DunkBallButton at x = 380, captioned "Dunk",
  // which loads "DunkBallMenu".
  for (int i = 0; i < 4; ++i) {
    eng::Button& b = button(games, gameButtons[i], pinned({0, 0.5f}, {320, 180}, {30 + 350.0f * i, 0}), res,
                            gameFaces[i], "ui/icon_play", gameCaptions[i]);
    b.onClick.addPersistent(eng::Handle<game::UIMng>(&ui), &game::UIMng::Func_Load_Game,
                            std::string(kMiniGameScenes[size_t(i)]));
  }

  eng::Image& barFace =
      image(home, "Bottom_Bar", pinned({0.5f, 0}, {1440, 260}), res, "ui/panel", palette::kCream);
  GameObject& bar = barFace.gameObject();
  start.m_trans_BottomButton = eng::Ref(bar);
  for (int i = 0; i < 4; ++i) buildTab(bar, kPanels[i], i, i == 0, *panels[i], start, res);
  // Child 0 is the gallery tab because the tabs are the first objects put under the bar; anything
  // added before them would be taken for the current tab.
  start.m_now_Trans = eng::Ref(bar.child(0));

  // One row across the top: the two counters from the left, then the promotion, the array,
  // the spin and the settings buttons, each in a place of its own (nothing lies under a
  // counter, whose taps open the currency shop).
  GameObject& top = eng::ui::makeRect(home, "Top_Bar", pinned({0.5f, 1}, {1440, 280}));
  // The four buttons hang from the right edge at -30, -195, -360 and -525, a step of 165 made of
  // the 145 button and a gap of 20. The offsets are written out, so a new kTopButton needs new
  // offsets too.
  eng::Button& setting = button(top, "SettingButton", pinned({1, 0.5f}, {kTopButton, kTopButton}, {-30, 0}),
                                res, "ui/button_lilac", "ui/icon_gear");
  setting.onClick.addPersistent(eng::Handle<game::StartUI>(&start), &game::StartUI::Func_Button_Setting);
  eng::Button& spin = button(top, "SpinButton", pinned({1, 0.5f}, {kTopButton, kTopButton}, {-195, 0}), res,
                             "ui/button_pink", "ui/icon_wheel");
  spin.onClick.addPersistent(eng::Handle<game::StartUI>(&start), &game::StartUI::Func_Button_Click_Spin);
  // Sits 10 units beyond the button's upper right corner and lets touches through, so a tap on the
  // dot still reaches the spin button.
  eng::Image& marker = image(spin.gameObject(), "RedSpin", pinned({1, 1}, {60, 60}, {10, 10}), res, "ui/dot");
  marker.type = eng::ImageType::Simple;
  marker.raycastTarget = false;
  // Turns off the image component and leaves its object active, so enabling the image again is
  // enough to show the dot.
  marker.setEnabled(false);  // lit by the game manager once a spin is due
  start.m_Image_RedSpin = eng::Handle<eng::Image>(&marker);
  eng::Button& array = button(top, "SlimeArrayButton", pinned({1, 0.5f}, {kTopButton, kTopButton}, {-360, 0}),
                              res, "ui/button_mint", "ui/icon_grid");
  array.onClick.addPersistent(eng::Handle<game::UIMng>(&ui), &game::UIMng::Func_Show_SlimeArray);
  // The cross-promotion client shows it when it has a game to offer, with that game's
  // downloaded icon in the raw image.
  eng::Button& link = button(top, "LinkGameButton", pinned({1, 0.5f}, {kTopButton, kTopButton}, {-525, 0}),
                             res, "ui/button_lemon", "");
  eng::ui::makeRect(link.gameObject(), "AppIcon", inset(18, 18, 18, 18))
      .addComponent<eng::RawImage>()
      .raycastTarget = false;
  // Hides the whole object, so the face and the icon inside it come and go together.
  link.gameObject().setActive(false);
  ui.m_Button_LinkGame = eng::Ref(link.gameObject());

  // The counters come last: the currency shop opened from home goes directly below them.
  GameObject& coinGem = eng::ui::makeRect(home, "Coin-Gem", pinned({0, 1}, {700, 280}));
  start.m_Text_Coin = eng::Handle<eng::Text>(&counter(coinGem, "CoinCounter", 30, "ui/icon_coin", ui, res));
  start.m_Text_Gem = eng::Handle<eng::Text>(
      &counter(coinGem, "GemCounter", 30 + kCounterWidth + 20, "ui/icon_gem", ui, res));

  // ---- overlays ----
  eng::Image& loading =
      eng::ui::makeImage(uiRoot, "Loading", eng::ui::stretched(), {0.25f, 0.2f, 0.35f, 0.85f});
  label(loading.gameObject(), "Text", "Loading...", eng::ui::centered({1200, 200}), kTitleSize,
        eng::Color::white());
  loading.gameObject().setActive(false);
  ui.m_Object_Loading = eng::Ref(loading.gameObject());

  // Goes under the canvas after the home root and the loading overlay, so it covers both; built
  // earlier, it would be drawn beneath them.
  buildSplash(uiRoot, res);

  // Play, creator and array screens bring their own canvases.
  GameObject& all = world.createObject("Canvas_All");
  ui.m_Canvas_All = eng::Ref(all);
}

// Has to run before either template is asked for by name. Each builder receives a root object and
// fills it, setting its name, rect and behaviour itself.
void registerHomeContent(eng::World& world) {
  registerHomeArt(world.resources());
  world.resources().registerTemplate("Setting_UI", buildSettingTemplate);
  world.resources().registerTemplate("Rate", buildRateTemplate);
}

}  // namespace content::home
