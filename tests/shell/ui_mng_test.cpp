// The screen manager: screens made once from their templates, a template or scene that is not
// in the build leaving the player at home, the mini-game launch, and where the currency shop
// goes.
#include <gtest/gtest.h>

#include <functional>

#include "creator/create_slime_canvas.h"
#include "platform/log/log.h"
#include "play/play_ui.h"
#include "play/slime_sellect.h"
#include "progression/currency_shop_ui.h"
#include "saved/diy_sime_ui.h"
#include "services/ads_controller.h"
#include "platform/ui/button.h"
#include "tests/shell/home_fixture.h"

namespace {

using hometest::HomeOnlyBuild;
using hometest::HomeWorld;
using hometest::kHome;

TEST(UIMngTest, AScreenNotInTheBuildIsLoggedAndThePlayerStaysHome) {
  struct Case {
    const char* what;
    std::function<void(HomeOnlyBuild&)> open;
    const char* logged;
  };
  const Case cases[] = {
      {"play screen", [](HomeOnlyBuild& b) { b.ui().Func_Show_PlayMenu(true); }, "\"Play_Canvas\""},
      {"creator", [](HomeOnlyBuild& b) { b.ui().Func_Show_CreateSlimeMenu(); }, "\"Create_Slime_Canvas\""},
      {"slime array", [](HomeOnlyBuild& b) { b.tap(kHome + "/Top_Bar/SlimeArrayButton"); },
       "\"Slime-Array\""},
      {"spin", [](HomeOnlyBuild& b) { b.tap(kHome + "/Top_Bar/SpinButton"); }, "\"Spin\""},
      {"currency shop", [](HomeOnlyBuild& b) { b.tap(kHome + "/Coin-Gem/CoinCounter"); },
       "\"Shop_Currency\""},
      {"mini-game scene", [](HomeOnlyBuild& b) { b.tap(kHome + "/Games/HelixTowerButton"); },
       "\"HelixTower\" is not in this build"},
  };
  HomeOnlyBuild b;
  eng::World& world = b.world();
  const size_t uiChildren = b.at("UI").childCount(), homeChildren = b.at(kHome).childCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::log::Capture log;
    c.open(b);
    b.steps(2);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_TRUE(b.at(kHome).activeSelf());
    EXPECT_FALSE(b.at("UI/Loading").activeSelf());
    EXPECT_EQ(b.at("UI").childCount(), uiChildren);
    EXPECT_EQ(b.at(kHome).childCount(), homeChildren);
    EXPECT_EQ(b.at("Canvas_All").childCount(), 0u);
    EXPECT_EQ(world.activeSceneName(), "Main");
  }

  // The DIY list's create cell sets creator mode before it opens the creator: a creator that
  // cannot open leaves the mode, or the play slime would never drop toppings again, and the
  // home screen does not slide away.
  b.gameMng().m_Is_Create = true;
  b.ui().Func_Show_CreateSlimeMenu();
  b.steps(1);
  EXPECT_FALSE(b.gameMng().m_Is_Create);
  auto* home = b.at(kHome).getComponent<eng::Animator>();
  EXPECT_TRUE(home->isInState("Open") || home->isInState("Idle")) << "no \"Off\"";
}

TEST(UIMngTest, AnUnknownMiniGameSendsNothingAndKeepsTheSplashCount) {
  HomeWorld w;
  w.startHome();
  const size_t sent = w.analytics.sent.size();
  const int count = game::adsCount(w.world);
  w.at("UI/Loading").setActive(true);  // whatever showed it, a failed launch hides it
  w.ui().Func_Load_Game("NoSuchGame");
  EXPECT_FALSE(w.at("UI/Loading").activeSelf());
  EXPECT_EQ(w.analytics.sent.size(), sent);
  EXPECT_EQ(game::adsCount(w.world), count);
  EXPECT_EQ(w.world.activeSceneName(), "Main");
}

TEST(UIMngTest, LaunchingAMiniGameSendsOneEventThenReplacesTheScene) {
  HomeWorld w;
  w.startHome();
  const size_t before = w.analytics.sent.size();
  w.tap(kHome + "/Games/HelixTowerButton");
  ASSERT_EQ(w.analytics.sent.size(), before + 1);
  const auto& sent = w.analytics.sent.back();
  EXPECT_EQ(sent.name, "Game");
  EXPECT_EQ(sent.params, (eng::AnalyticsParams{{"Type", "HelixTower"}, {"Other", ""}}));
  EXPECT_EQ(sent.scene, "Main") << "sent before the scene changes";
  EXPECT_EQ(game::adsCount(w.world), 1);
  w.frame();
  EXPECT_EQ(w.world.activeSceneName(), "HelixTower");
  EXPECT_EQ(w.find(kHome), nullptr);

  // Back in the main scene, start-up runs again and the splash does not show.
  w.world.loadScene(0);
  w.frames(2);
  ASSERT_EQ(w.world.activeSceneName(), "Main");
  EXPECT_FALSE(w.at("UI/Splash").activeSelf());
  EXPECT_TRUE(w.at(kHome).activeSelf());
}

TEST(UIMngTest, ThePlayScreenIsMadeOnceAndSwapsWithTheHomeScreen) {
  HomeWorld w;
  w.store.setInt("Key_Coin", 12);
  w.startHome();
  const size_t handlers = w.gameMng().m_gameEvent->Event_CoinChange.size();
  w.ui().Func_Show_PlayMenu(true);
  w.ui().Func_Show_MainMenu();
  w.ui().Func_Show_PlayMenu(false);
  EXPECT_EQ(w.at("Canvas_All").childCount(), 1u);
  eng::GameObject& play = *w.ui().m_Obj_PlayMenu;
  EXPECT_EQ(&play, &w.at(test_support::kPlay));
  // Set up once: it shows the balance and follows the hub with one handler.
  ASSERT_EQ(w.ui().m_playUi.get(), play.getComponent<game::PlayUI>());
  EXPECT_EQ(w.text(test_support::kPlay + "/Top_Bar/CoinCounter/Text"), "12");
  EXPECT_EQ(w.gameMng().m_gameEvent->Event_CoinChange.size(), handlers + 1);
  auto* canvas = play.getComponent<eng::Canvas>();
  EXPECT_EQ(canvas->renderMode, eng::CanvasRenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera, w.gameMng().m_mainCamera);
  EXPECT_FLOAT_EQ(canvas->planeDistance, 2);
  EXPECT_TRUE(play.activeSelf());
  EXPECT_FALSE(w.at(kHome).activeSelf());

  w.ui().Func_Show_MainMenu();
  EXPECT_FALSE(play.activeSelf());
  EXPECT_TRUE(w.at(kHome).activeSelf());
}

TEST(UIMngTest, TheCreatorIsMadeOnceAndSetUpOnEveryOpening) {
  HomeWorld w;
  w.startHome();
  const size_t handlers = w.gameMng().m_gameEvent->Event_CoinChange.size();
  eng::GameObject& stage = *w.gameMng().m_CreateSlime_Obj;
  ASSERT_FALSE(stage.activeSelf());
  w.seconds(0.5);

  w.ui().Func_Show_CreateSlimeMenu();
  w.frame();
  EXPECT_TRUE(w.animator(kHome).isInState("Off")) << "the home root slides away";
  EXPECT_TRUE(stage.activeSelf());
  EXPECT_FALSE(w.gameMng().m_slimeSellect->gameObject().activeSelf()) << "the play slime makes way";
  eng::GameObject& creator = *w.ui().m_Obj_CreateSlimeMenu;
  EXPECT_TRUE(creator.activeSelf());
  auto& canvas = *creator.getComponent<game::CreateSlimeCanvas>();
  EXPECT_EQ(canvas.m_uiMng.get(), &w.ui()) << "set up with the screen manager";
  w.seconds(0.5);
  EXPECT_FALSE(w.at(kHome).activeSelf());

  // Opened again: set up for a new visit, not made or subscribed again.
  canvas.m_DoneChooseTypeSlime = true;
  canvas.m_nameDecoration = "1_1";
  creator.setActive(false);
  w.ui().Func_Show_CreateSlimeMenu();
  EXPECT_TRUE(creator.activeSelf());
  EXPECT_FALSE(canvas.m_DoneChooseTypeSlime);
  EXPECT_EQ(canvas.m_nameDecoration, "");
  EXPECT_EQ(w.gameMng().m_gameEvent->Event_CoinChange.size(), handlers + 1);

  w.ui().Func_Show_SlimeArray();
  w.ui().Func_Show_SlimeArray();
  EXPECT_EQ(w.at("Canvas_All").childCount(), 2u) << "one creator, one slime array";
  EXPECT_EQ(w.ui().m_Obj_SlimeArray->parent(), &w.at("Canvas_All"));
}

TEST(UIMngTest, TheCurrencyShopGoesUnderTheCountersOrOverTheScreenThatAsked) {
  HomeWorld w;
  w.startHome();
  eng::GameObject& home = w.at(kHome);
  eng::GameObject& adSlot = *w.gameMng().m_diySlime->m_Obj_AdsNativePanel;

  auto checkPlaced = [&](eng::GameObject& shop, eng::GameObject& parent) {
    EXPECT_EQ(shop.parent(), &parent);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_EQ(shop.transform().localScale, eng::Vec3::one());
    const eng::RectData& r = *shop.transform().rect;
    EXPECT_EQ(r.anchorMin, (eng::Vec2{0, 0}));
    EXPECT_EQ(r.anchorMax, (eng::Vec2{1, 1}));
    EXPECT_EQ(r.offsetMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(r.offsetMax(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(adSlot.activeSelf()) << "the shop covers the DIY list's native ad";
  };

  // From the home counters: directly under "Coin-Gem", on every opening; its back button
  // gives the native ad back.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(adSlot.activeSelf());
    w.tap(kHome + "/Coin-Gem/GemCounter");
    eng::GameObject& shop = *w.ui().m_CurrencyShop_Obj;
    checkPlaced(shop, home);
    EXPECT_EQ(shop.siblingIndex() + 1, home.findChild("Coin-Gem")->siblingIndex());
    w.seconds(0.5);
    w.tap(w.world.pathOf(shop) + "/Panel/BackButton");
    w.seconds(1);
    EXPECT_FALSE(shop.activeSelf());
  }

  // From the play screen (a decoration it cannot pay for): over it, as its last child.
  w.ui().Func_Show_PlayMenu(true);
  eng::GameObject& play = *w.ui().m_Obj_PlayMenu;
  w.ui().Func_Click_Coin(&play.transform());
  eng::GameObject& shop = *w.ui().m_CurrencyShop_Obj;
  checkPlaced(shop, play);
  EXPECT_EQ(shop.siblingIndex(), play.childCount() - 1);
  EXPECT_EQ(w.world.findObjectsOfType<game::CurrencyShopUI>(true).size(), 1u) << "one shop, made once";
}

TEST(UIMngTest, TheSpinMarkerAndTheLinkButtonReachTheGameManager) {
  HomeWorld w;
  w.startHome();
  w.frame();
  EXPECT_TRUE(w.start().m_Image_RedSpin->enabled()) << "no spin yet: a spin is due";
  EXPECT_EQ(w.ui().m_Button_LinkGame.get(), &w.at(kHome + "/Top_Bar/LinkGameButton"));
  EXPECT_FALSE(w.ui().m_Button_LinkGame->activeSelf());
}

// A screen closed and opened again at once, while its closing slide still runs, opens as usual:
// it does not vanish when the slide that takes it away ends, leaving the player with nothing.
TEST(UIMngTest, AScreenReopenedWhileItSlidesAwayStays) {
  struct Case {
    const char* open;
    const char* close;
    const char* screen;
  };
  const Case cases[] = {
      {"/Top_Bar/SettingButton", "UI/Setting_UI/Panel/BackButton", "UI/Setting_UI"},
      {"/Top_Bar/SpinButton", "UI/Spin/Panel/CloseButton", "UI/Spin"},
      {"/Top_Bar/SlimeArrayButton", "Canvas_All/Slime-Array/Panel/BackButton", "Canvas_All/Slime-Array"},
      {"/Coin-Gem/CoinCounter", "UI/Main_Canvas/Shop_Currency/Panel/BackButton", "UI/Main_Canvas/Shop_Currency"},
  };
  HomeWorld w;
  w.startHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    w.tap(kHome + c.open);
    w.seconds(1);
    ASSERT_TRUE(w.active(c.screen));
    w.tap(c.close);
    // Opened again at once, before the screen has gone (the button pressed as a tap that
    // reaches it would).
    ASSERT_TRUE(w.get<eng::Button>(kHome + c.open).press());
    w.seconds(1);
    EXPECT_TRUE(w.active(c.screen)) << "the screen opened again stays open";
    w.tap(c.close);
    w.seconds(1);
    EXPECT_FALSE(w.active(c.screen));
    EXPECT_TRUE(w.active(kHome));
  }
}

}  // namespace
