/*
 * Builds the achievements panel in place and registers builders for the daily spin, the currency
 * shop and the lucky wheel. The three screens share one frame, made by card(): a dimmed background
 * with a titled panel over it. Each builder makes its objects and hands them to a game component
 * through handles; some clicks are wired here, while other buttons are only handed over. The daily
 * wheel's labels and its painted face both ask spinAwardForAngle, so prizes and colours agree.
 * Goals, cooldown and the shop's template name come from an asset or settings, with a fallback
 * when those are absent.
 */
#include "content/progression_b/progression_b_content.h"
#include "content/home/ui_build.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/home/grey_when_off.h"
#include "content/home/screen_anims.h"
#include "content/home/ui_art.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "progression/currency_shop_ui.h"
#include "progression/play_time.h"
#include "progression/spin.h"
#include "progression/spin_ui.h"
#include "shell/game_mng.h"

namespace content::progression_b {

namespace {

using eng::GameObject;
using eng::RectData;
using eng::Vec2;
using eng::ui::inset;
using eng::ui::pinned;
namespace palette = home::palette;

constexpr std::string_view kGoalsAsset = "Achievements.json";
constexpr std::string_view kCurrencyShopSetting = "currency_shop_template";
// Also the template's name when there is no settings service.
constexpr std::string_view kCurrencyShopDefault = "Shop_Currency";
constexpr std::string_view kCooldownSetting = "spin_cooldown_hours";
constexpr int kCooldownDefault = 24;

// Sliced by default, for panels and button faces drawn at many sizes. Icons pass Simple so that
// they are scaled whole.
eng::Image& image(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                  const std::string& spriteName, eng::ImageType type = eng::ImageType::Sliced) {
  eng::Image& i = home::artImage(parent, name, rect, res, spriteName);
  i.type = type;
  return i;
}

eng::Text& label(GameObject& parent, const std::string& name, const std::string& text, const RectData& rect,
                 int size, eng::Color color = palette::kInk) {
  return home::boldLabel(parent, name, text, rect, size, color);
}

// The caption is a child of the face, and the Button sits on the face itself, so child 0 is the
// text. The caller adds the click handler or stores the button.
eng::Button& button(GameObject& parent, const std::string& name, const RectData& rect, eng::Resources& res,
                    const std::string& face, const std::string& caption, int size = 52) {
  eng::Image& bg = image(parent, name, rect, res, face);
  label(bg.gameObject(), "Text", caption, eng::ui::stretched(), size);
  eng::Button& b = bg.gameObject().addComponent<eng::Button>();
  b.targetGraphic = eng::Handle<eng::Graphic>(&bg);
  b.transition = eng::Transition::Scale;
  return b;
}

// A screen over a dimmed background; returns the card.
GameObject& card(GameObject& root, eng::Resources& res, const std::string& title, Vec2 size) {
  root.transform().rect = eng::ui::stretched();
  root.addComponent<eng::FadeGroup>();
  root.addComponent<eng::Animator>(home::screenController());
  // Made before the panel so that it lies beneath it.
  eng::ui::makeImage(root, "Dim", eng::ui::stretched(), {0.2f, 0.1f, 0.25f, 0.55f});
  GameObject& c = image(root, "Panel", eng::ui::centered(size), res, "ui/panel").gameObject();
  // The title covers 50 to 210 below the panel's top, so content placed from the top should start
  // lower than that; the wheels start at 230.
  label(c, "Title", title, pinned({0.5f, 1}, {size.x - 100, 160}, {0, -50}), 80);
  return c;
}

// A world without a settings service gets the fallback too, so the screens can be built without
// one.
int settingInt(eng::World& world, std::string_view name, int fallback) {
  auto* s = world.services().get<eng::Settings>();
  return s ? s->getInt(name, fallback) : fallback;
}

std::string currencyShopName(eng::World& world) {
  auto* s = world.services().get<eng::Settings>();
  return s ? s->getText(kCurrencyShopSetting, kCurrencyShopDefault) : std::string(kCurrencyShopDefault);
}

// ---- achievements ----

GameObject& rowTemplate(GameObject& content, eng::Resources& res) {
  // Left to right in the 1280 wide row: the icon takes 30 to 180, title and bar 210 to 930, and
  // the button 970 to 1250. A longer title area would run into the button.
  GameObject& row = image(content, "Row", RectData{.size = {1280, 220}}, res, "ui/panel").gameObject();
  eng::Image& ic = image(row, "Icon", pinned({0, 0.5f}, {150, 150}, {30, 0}), res, "ui/icon_trophy",
                         eng::ImageType::Simple);
  ic.preserveAspect = true;
  ic.raycastTarget = false;
  eng::Text& title = label(row, "Title", "", pinned({0, 1}, {720, 100}, {210, -25}), 52);
  title.alignment = eng::TextAnchor::MiddleLeft;
  GameObject& bar = eng::ui::makeRect(row, "Progress", pinned({0, 0}, {720, 50}, {210, 40}));
  eng::ui::makeImage(bar, "Back", eng::ui::stretched(), {0.85f, 0.8f, 0.9f, 1}).raycastTarget = false;
  GameObject& track = eng::ui::makeRect(bar, "Track", eng::ui::stretched());
  // Created after Back so that it shows over it. A horizontal fill reveals the image in proportion
  // to fillAmount, so the rect itself stays full width.
  eng::Image& fill = eng::ui::makeImage(track, "Fill", eng::ui::stretched(), palette::kMintDeep);
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillAmount = 0;  // full once the goal is claimed
  fill.raycastTarget = false;
  eng::Button& claim =
      button(row, "Claim", pinned({1, 0.5f}, {280, 150}, {-30, 0}), res, "ui/button_mint", "Claim");
  // Switched off before greyWhenOff is attached, so a new row begins with a button that cannot be
  // pressed.
  claim.interactable = false;
  home::greyWhenOff(claim, res);  // grey until the goal can be claimed
  row.setActive(false);
  return row;
}

// ---- the spin wheel ----

void buildSpinTemplate(eng::World& world, GameObject& root) {
  // Builds the wheel, its buttons and the reward panel, and gives Spin a handle to each part it
  // changes. The parts are placed for a panel 2000 high: wheel 230 to 1330 from the top, time 1410
  // to 1530, Spin 1550 to 1750, Close 1780 to 1940.
  eng::Resources& res = world.resources();
  root.name = "Spin";
  GameObject& panel = card(root, res, "Daily Spin", {1300, 2000});
  auto& spin = root.addComponent<game::Spin>();
  spin.m_Number_TimeNextSpin = settingInt(world, kCooldownSetting, kCooldownDefault);
  spin.m_Sprite_Gold = home::sprite(res, "ui/icon_coin");
  spin.m_Sprite_Gem = home::sprite(res, "ui/icon_gem");
  // One handle to the component serves the click handlers below.
  const eng::Handle<game::Spin> self(&spin);

  GameObject& wheel = eng::ui::makeRect(panel, "Wheel", pinned({0.5f, 1}, {1100, 1100}, {0, -230}));
  const std::string faceName = "spin/wheel_face";
  // Painting the face visits 512 x 512 pixels, so it is done once and then shared through the
  // resources. Texture and sprite are stored under the same name and told apart by type.
  if (!res.get<eng::Sprite>(faceName)) {
    auto tex = wheelFace(512);
    res.add<eng::Texture>(faceName, tex);
    res.add<eng::Sprite>(faceName, eng::Sprite::fromTexture(faceName, tex));
  }
  eng::Image& face = eng::ui::makeImage(wheel, "Circle", eng::ui::stretched());
  face.sprite = res.get<eng::Sprite>(faceName);
  face.raycastTarget = false;
  GameObject& circle = face.gameObject();
  spin.Circle = eng::Ref(circle);
  // The prize of each sector, written on the face so it turns with it. The sector centred
  // `k` eighths of a turn anticlockwise from the top stops under the pointer when the wheel
  // rests at -45k degrees.
  for (int k = 0; k < 8; ++k) {
    // For k = 2 the prize is the one for -90 degrees. The label goes to (-340, 0), left of the
    // centre, and is turned by 90 so its top points outwards. Turning the wheel by -90 brings it
    // upright under the pointer.
    const game::SpinAward award = game::spinAwardForAngle(-45 * k);
    const float phi = 45.0f * float(k) * std::numbers::pi_v<float> / 180.0f;
    // At radius 340 a label 200 high reaches from 240 to 440, and its corners to about 459. That
    // is inside the rim, which begins at 0.9 x 550 = 495.
    GameObject& sector =
        eng::ui::makeRect(circle, "Sector_" + std::to_string(45 * k),
                          pinned({0.5f, 0.5f}, {260, 200}, {-std::sin(phi) * 340, std::cos(phi) * 340}));
    // The turn is made about the pivot; anywhere but the centre, the label would swing off its
    // sector.
    sector.transform().rectData().pivot = {0.5f, 0.5f};
    sector.transform().setLocalEulerAngles({0, 0, 45.0f * float(k)});
    eng::Image& ic = image(sector, "Icon", pinned({0.5f, 1}, {110, 110}), res,
                           award.isGold ? "ui/icon_coin" : "ui/icon_gem", eng::ImageType::Simple);
    ic.raycastTarget = false;
    label(sector, "Amount", std::to_string(award.amount), pinned({0.5f, 0}, {260, 90}), 64);
  }
  // A child of Wheel, not of Circle, so it stays still while the face turns. It stands 50 above
  // the wheel's top edge and reaches 70 below it, just past the rim.
  eng::Image& pointer =
      image(wheel, "Pointer", pinned({0.5f, 1}, {120, 120}, {0, 50}), res, "ui/dot", eng::ImageType::Simple);
  pointer.color = palette::kPinkDeep;
  pointer.raycastTarget = false;

  spin.m_TimeText = eng::Handle<eng::Text>(
      &label(panel, "TimeText", "00:00:00", pinned({0.5f, 0}, {900, 120}, {0, 470}), 72));
  eng::Button& turn = button(panel, "TurnButton", pinned({0.5f, 0}, {700, 200}, {0, 250}), res,
                             "ui/button_pink", "Spin!", 72);
  turn.onClick.addPersistent(self, &game::Spin::TurnWheel);
  home::greyWhenOff(turn, res);  // grey while the wheel turns and cools down
  spin.TurnButton = eng::Handle<eng::Button>(&turn);
  eng::Button& close =
      button(panel, "CloseButton", pinned({0.5f, 0}, {500, 160}, {0, 60}), res, "ui/button_sky", "Close");
  close.onClick.addPersistent(self, &game::Spin::Func_Close_Spin);

  // The reward panel: the parent of RewardCoinText.
  GameObject& reward = image(root, "Reward", eng::ui::centered({1100, 1100}), res, "ui/panel").gameObject();
  label(reward, "Title", "You won!", pinned({0.5f, 1}, {1000, 150}, {0, -50}), 80);
  eng::Image& award = image(reward, "Award", pinned({0.5f, 1}, {260, 260}, {0, -220}), res, "ui/icon_coin",
                            eng::ImageType::Simple);
  award.preserveAspect = true;
  spin.m_Image_Award = eng::Handle<eng::Image>(&award);
  spin.RewardCoinText = eng::Handle<eng::Text>(
      &label(reward, "RewardCoinText", "0", pinned({0.5f, 1}, {800, 160}, {0, -500}), 110));
  eng::Button& video = button(reward, "VideoButton", pinned({0.5f, 0}, {640, 170}, {0, 250}), res,
                              "ui/button_lemon", "Watch: x2");
  video.onClick.addPersistent(self, &game::Spin::Func_CLick_Button_Reward);
  spin.m_Btn_Reward = eng::Handle<eng::Button>(&video);
  eng::Button& collect = button(reward, "CollectButton", pinned({0.5f, 0}, {640, 170}, {0, 60}), res,
                                "ui/button_mint", "Collect");
  collect.onClick.addPersistent(self, &game::Spin::Func_ClickButton_Collect);
  // Hidden from the start, since no prize has been won when the screen opens.
  reward.setActive(false);
}

// ---- the currency shop ----

eng::Button& offer(GameObject& panel, const std::string& name, float y, eng::Resources& res,
                   const std::string& face, const std::string& caption, bool withLoading) {
  // `y` is the offset of the button's top edge from the panel's top, so it is negative and grows
  // downwards in size.
  eng::Button& b = button(panel, name, pinned({0.5f, 1}, {1000, 200}, {0, y}), res, face, caption);
  if (withLoading) {
    // The overlay is made after the caption and covers it. It starts active, so it shows until
    // something switches it off.
    GameObject& loading =
        eng::ui::makeImage(b.gameObject(), "Loading", eng::ui::stretched(), {0.3f, 0.25f, 0.35f, 0.6f})
            .gameObject();
    label(loading, "Text", "Loading...", eng::ui::stretched(), 48, eng::Color::white());
    loading.getComponent<eng::Image>()->raycastTarget = false;  // the button stays tappable
  }
  return b;
}

// Takes its name as a parameter because the template is registered under a name from the settings.
// It attaches no click handlers; the buttons are handed to CurrencyShopUI.
void buildCurrencyShopTemplate(eng::World& world, GameObject& root, const std::string& name) {
  eng::Resources& res = world.resources();
  root.name = name;
  GameObject& panel = card(root, res, "Coins & Gems", {1200, 1600});
  auto& shop = root.addComponent<game::CurrencyShopUI>();
  // Offers are 200 high and stand 240 apart, which leaves gaps of 40. Back is set 80 below the
  // last offer and ends at 1460 of the panel's 1600.
  shop.m_Btn_Coin_Change_50 = eng::Handle<eng::Button>(
      &offer(panel, "Change_50", -260, res, "ui/button_lemon", "1 gem = 50 coins", false));
  shop.m_Btn_Coin_Change_550 = eng::Handle<eng::Button>(
      &offer(panel, "Change_550", -500, res, "ui/button_lemon", "10 gems = 550 coins", false));
  shop.m_Btn_Ads_Gem = eng::Handle<eng::Button>(
      &offer(panel, "Ads_Gem", -740, res, "ui/button_sky", "Watch a video: +2 gems", true));
  shop.m_Btn_Ads_Coin = eng::Handle<eng::Button>(
      &offer(panel, "Ads_Coin", -980, res, "ui/button_sky", "Watch a video: +100 coins", true));
  shop.m_Btn_Back =
      eng::Handle<eng::Button>(&offer(panel, "BackButton", -1260, res, "ui/button_pink", "Back", false));
}

// ---- the lucky wheel ----

void buildLuckyWheelTemplate(eng::World& world, GameObject& root) {
  eng::Resources& res = world.resources();
  root.name = "Lucky_Wheel";
  GameObject& panel = card(root, res, "Lucky Wheel", {1300, 1800});
  auto& wheelUi = root.addComponent<game::SpinUI>();
  const std::string faceName = "spin/lucky_face";
  // Drawn once and then reused, as with the daily wheel's face, but under a name of its own so
  // that the two never replace each other.
  if (!res.get<eng::Sprite>(faceName)) {
    auto tex = home::icon(faceName, home::Icon::Wheel, 512, palette::kLilacDeep);
    res.add<eng::Texture>(faceName, tex);
    res.add<eng::Sprite>(faceName, eng::Sprite::fromTexture(faceName, tex));
  }
  eng::Image& face = eng::ui::makeImage(panel, "Wheel", pinned({0.5f, 1}, {1000, 1000}, {0, -230}));
  face.sprite = res.get<eng::Sprite>(faceName);
  wheelUi.trMainWheel = eng::Ref(face.gameObject());
  eng::Button& go =
      button(panel, "SpinButton", pinned({0.5f, 0}, {700, 200}, {0, 80}), res, "ui/button_pink", "Spin!", 72);
  // This is the one click wired here. The popup's three buttons are passed to SpinUI as handles
  // without a handler.
  go.onClick.addPersistent(eng::Handle<game::SpinUI>(&wheelUi), &game::SpinUI::StartSpin);
  GameObject& popup = image(root, "Popup", eng::ui::centered({1000, 1000}), res, "ui/panel").gameObject();
  wheelUi.popupReward = eng::Ref(popup);
  eng::Image& award = image(popup, "Award", pinned({0.5f, 1}, {240, 240}, {0, -100}), res, "ui/icon_gem",
                            eng::ImageType::Simple);
  wheelUi.img_rewardpopup = eng::Handle<eng::Image>(&award);
  wheelUi.txt_rewardpopup =
      eng::Handle<eng::Text>(&label(popup, "Text", "", pinned({0.5f, 1}, {800, 150}, {0, -380}), 100));
  // X2 and Skip are 420 wide and centred 230 to either side, which leaves 40 between them. Both
  // stand above Collect, which ends 200 from the popup's bottom.
  wheelUi.bt_x2Reward = eng::Handle<eng::Button>(
      &button(popup, "X2", pinned({0.5f, 0}, {420, 150}, {-230, 220}), res, "ui/button_lemon", "x2"));
  wheelUi.bt_skip = eng::Handle<eng::Button>(
      &button(popup, "Skip", pinned({0.5f, 0}, {420, 150}, {230, 220}), res, "ui/button_sky", "Skip"));
  wheelUi.bt_collect = eng::Handle<eng::Button>(
      &button(popup, "Collect", pinned({0.5f, 0}, {600, 150}, {0, 50}), res, "ui/button_mint", "Collect"));
  popup.setActive(false);
}

}  // namespace

// Adds ArchivementUI and the play time counter before looking for the list. If the list is
// missing, gameMng still gets its handle and time is still counted, but no rows or goals are set.
void buildAchievementsPanel(eng::World& world, game::GameMng& gameMng, eng::GameObject& panel) {
  eng::Resources& res = world.resources();
  auto& achievements = panel.addComponent<game::ArchivementUI>();
  gameMng.m_achivement = eng::Handle<game::ArchivementUI>(&achievements);
  // The play time counter runs on an object of its own beside the game manager, which is
  // always active (the panel is not while another panel is shown).
  world.createObject("PlayTime", gameMng.gameObject().parent()).addComponent<game::PlayTimeCounter>();

  eng::GameObject* content = panel.find("Scroll View/Viewport/Content");
  if (!content) {
    eng::log::warning("achievements: the panel has no Scroll View/Viewport/Content");
    return;
  }
  auto& list = content->addComponent<eng::VerticalLayoutGroup>();
  list.spacing = 24;
  list.padding = {0, 0, 10, 10};
  content->addComponent<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
  // The hidden row is added to the content before the component is pointed at it.
  rowTemplate(*content, res);
  achievements.m_Content_Archivement = eng::Ref(*content);

  // The two warnings tell an unreadable asset from one without a goals array. A single faulty goal
  // is skipped by the parser, with a warning of its own, and an empty array is accepted as no
  // goals. After either failure the component keeps the goals it had.
  if (auto text = res.readAssetText(kGoalsAsset)) {
    if (auto goals = parseAchievementGoals(*text))
      achievements.m_achivementTypes = std::move(*goals);
    else
      eng::log::warning("achievements: assets/Achievements.json is not a goal list; no goals");
  } else {
    eng::log::warning("achievements: no assets/Achievements.json; no goals");
  }
}

// Paints the disc pixel by pixel from its distance and angle to the centre: white hub, coloured
// sectors with white spokes, then the rim. Angles run as in the label loop, with row 0 taken as
// the bottom, so each colour lies under its own prize.
std::shared_ptr<eng::Texture> wheelFace(int size) {
  auto t = eng::Texture::make("spin/wheel_face", size, size, eng::Color::clear());
  const float c = float(size) / 2;
  // For size 512 the centre is 256, the disc's edge 254, the rim starts at 230.4 and the hub ends
  // at 30.72. The 2 pixels left outside give the soft edge room.
  const float outer = c - 2, rim = c * 0.9f, hub = c * 0.12f;
  const eng::Color gems[2] = {palette::kSky, palette::kLilac};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half moves the sample to the pixel's middle, which keeps the disc symmetric.
      const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Fades the edge over one pixel: full up to 253.5, half at 254 and nothing from 254.5 on,
      // where the pixel keeps the clear colour it started with.
      const float cover = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      eng::Color col = palette::kPinkDeep;  // the rim
      if (d < hub) {
        col = eng::Color::white();
      } else if (d < rim) {
        // Anticlockwise from the top, in degrees; sector k is centred on 45k.
        float phi = std::atan2(-dx, dy) * 180.0f / std::numbers::pi_v<float>;
        // atan2 gives -180 to 180; shifting the negative half makes the angle run from 0 to 360,
        // so the sector number cannot be negative.
        if (phi < 0) phi += 360;
        // Adding half a sector centres sector 0 on the top. At 350 degrees, 372.5 / 45 gives 8,
        // and the remainder brings it back to sector 0.
        const int k = int(std::floor((phi + 22.5f) / 45.0f)) % 8;
        const game::SpinAward award = game::spinAwardForAngle(-45 * k);
        // Sectors 0, 1, 4 and 5 take the first shade of their currency, and 2, 3, 6 and 7 the
        // second, so sectors two apart with the same currency can be told apart.
        col = award.isGold ? ((k / 2) % 2 ? palette::kLemon : palette::kLemonDeep) : gems[(k / 2) % 2];
        // Thin white spokes between sectors.
        const float edge = std::fabs(std::fmod(phi + 22.5f, 45.0f) - 22.5f);
        // Turns the degrees left to the border into an arc length in pixels, so a spoke is about 5
        // pixels wide at any radius. At 200 pixels out, 2.5 pixels are about 0.72 degrees. A fixed
        // angle would give wedges.
        if (std::fabs(22.5f - edge) * d * std::numbers::pi_v<float> / 180.0f < 2.5f)
          col = eng::Color::white();
      }
      // Only the alpha is scaled by the cover, so the edge blends into whatever lies behind.
      t->setPixel(x, y, {col.r, col.g, col.b, col.a * cover});
    }
  }
  return t;
}

void registerProgressionB(eng::World& world) {
  home::registerHomeArt(world.resources());
  world.resources().registerTemplate("Spin", buildSpinTemplate);
  // The name is read once, at registration; a later change of the setting does not move the
  // template.
  const std::string shopName = currencyShopName(world);
  // The name is captured by value because the builder is kept after this function has returned.
  world.resources().registerTemplate(shopName, [shopName](eng::World& w, GameObject& root) {
    buildCurrencyShopTemplate(w, root, shopName);
  });
  world.resources().registerTemplate("Lucky_Wheel", buildLuckyWheelTemplate);
}

}  // namespace content::progression_b
