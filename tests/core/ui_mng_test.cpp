// The screen manager: screens made once from their templates, a template or scene that is not
// in the build leaving the player at home, the mini-game launch, and where the currency shop
// goes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "services/ads_seam.h"
#include "tests/core/home_fixture.h"

namespace {

using hometest::HomeWorld;
using hometest::kHome;

// A plain screen template with a canvas, so the manager has something to place.
void registerScreen(eng::World& world, const std::string& name) {
  world.resources().registerTemplate(name, [](eng::World&, eng::GameObject& root) {
    root.transform().rect = eng::ui::stretched();
    root.addComponent<eng::Canvas>();
  });
}

struct MissingCase {
  const char* what;
  // Opens the screen by a direct call or by a tap on its button, so both ways in meet the missing
  // template.
  std::function<void(HomeWorld&)> open;
  // Text the log must contain. The quotes belong to it: "Spin" with both of them cannot match
  // inside a longer name such as Time_Spin.
  const char* logged;
};

class MissingScreenTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingScreenTest, LogsAndLeavesThePlayerHome) {
  HomeWorld w;
  w.startHome();
  // The capture starts after startHome, so a line logged while the home screen was being built
  // cannot pass for the one expected here.
  eng::log::Capture log;
  // Counts taken before the attempt are compared afterwards, to catch a half-made screen left
  // under either parent.
  const size_t uiChildren = w.at("UI").childCount(), homeChildren = w.at(kHome).childCount();
  GetParam().open(w);
  w.frames(2);
  EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().what;
  EXPECT_TRUE(w.at(kHome).activeSelf());
  EXPECT_FALSE(w.at("UI/Loading").activeSelf());
  EXPECT_EQ(w.at("UI").childCount(), uiChildren);
  EXPECT_EQ(w.at(kHome).childCount(), homeChildren);
  EXPECT_EQ(w.at("Canvas_All").childCount(), 0u);
  EXPECT_EQ(w.world.activeSceneName(), "");  // built directly, never replaced
}

INSTANTIATE_TEST_SUITE_P(
    NotInTheBuild, MissingScreenTest,
    ::testing::Values(
        MissingCase{"play screen", [](HomeWorld& w) { w.ui().Func_Show_PlayMenu(true); }, "\"Play_Canvas\""},
        MissingCase{"creator", [](HomeWorld& w) { w.ui().Func_Show_CreateSlimeMenu(); },
                    "\"Create_Slime_Canvas\""},
        MissingCase{"slime array", [](HomeWorld& w) { w.tap(kHome + "/Top_Bar/SlimeArrayButton"); },
                    "\"Slime-Array\""},
        MissingCase{"spin", [](HomeWorld& w) { w.tap(kHome + "/Top_Bar/SpinButton"); }, "\"Spin\""},
        MissingCase{"currency shop", [](HomeWorld& w) { w.tap(kHome + "/Coin-Gem/CoinCounter"); },
                    "\"Shop_Currency\""},
        MissingCase{"mini-game scene", [](HomeWorld& w) { w.tap(kHome + "/Games/HelixTowerButton"); },
                    "\"HelixTower\" is not in this build"}));

TEST(UIMngTest, AnUnknownMiniGameSendsNothingAndKeepsTheSplashCount) {
  HomeWorld w;
  w.startHome();
  w.at("UI/Loading").setActive(true);  // whatever showed it, a failed launch hides it
  w.ui().Func_Load_Game("NoSuchGame");
  EXPECT_FALSE(w.at("UI/Loading").activeSelf());
  EXPECT_TRUE(w.events.empty());
  // A launch that succeeds moves this count to 1, as the launch test below shows, so the failure
  // has to be found out before counting.
  EXPECT_EQ(game::adsCount(w.world), 0);
}

TEST(UIMngTest, ACreatorThatCannotOpenLeavesCreatorMode) {
  HomeWorld w;
  w.startHome();
  w.gameMng().m_Is_Create = true;  // the DIY list's create cell sets it before opening
  w.ui().Func_Show_CreateSlimeMenu();
  // The flag was set ahead of the opening, so a failed opening has to take it back; otherwise the
  // player would be at home with creator mode still on.
  EXPECT_FALSE(w.gameMng().m_Is_Create);
  EXPECT_TRUE(w.animator(kHome).isInState("Open") || w.animator(kHome).isInState("Idle")) << "no \"Off\"";
}

TEST(UIMngTest, LaunchingAMiniGameSendsOneEventThenReplacesTheScene) {
  HomeWorld w;
  content::registerCoreContent(w.world);
  w.world.registerScene("HelixTower", [](eng::World& world) { world.createObject("Tower"); });
  // Loads the registered scene where other tests build the home screen directly, because the event
  // check needs a real scene name, "Main", at the moment of sending.
  w.world.loadSceneNow(0);
  w.frame();
  w.at("UI/Splash").setActive(false);

  w.tap(kHome + "/Games/HelixTowerButton");
  ASSERT_EQ(w.events.size(), 1u);
  EXPECT_EQ(w.events[0].name, "Game");
  EXPECT_EQ(w.events[0].params, (game::AnalyticsParams{{"Type", "HelixTower"}, {"Other", ""}}));
  EXPECT_EQ(w.events[0].sceneAtSend, "Main") << "sent before the scene changes";
  EXPECT_EQ(game::adsCount(w.world), 1);
  EXPECT_EQ(w.world.activeSceneName(), "HelixTower");
  EXPECT_NE(w.world.find("Tower"), nullptr);

  // Back in the main scene, start-up runs again and the splash does not show.
  w.world.loadScene(0);
  // Unlike loadSceneNow, loadScene leaves the change to a later frame, so the frames have to run
  // before the name is checked.
  w.frames(2);
  ASSERT_EQ(w.world.activeSceneName(), "Main");
  EXPECT_FALSE(w.at("UI/Splash").activeSelf());
  EXPECT_TRUE(w.at(kHome).activeSelf());
}

TEST(UIMngTest, ThePlayScreenIsMadeOnceAndSwapsWithTheHomeScreen) {
  HomeWorld w;
  registerScreen(w.world, "Play_Canvas");
  int initialised = 0;
  game::uiMngSeam(w.world).playUi_Init = [&](game::UIMng& ui, eng::GameObject& play) {
    // The manager's own reference has to be set before it calls the slot, so that code run from
    // the slot can already reach the screen.
    EXPECT_EQ(ui.m_Obj_PlayMenu.get(), &play);
    ++initialised;
  };
  w.startHome();
  w.ui().Func_Show_PlayMenu(true);
  w.ui().Func_Show_MainMenu();
  // Open, home, open again: the second opening must bring back the same object, so one child and
  // one init call are expected after two openings.
  w.ui().Func_Show_PlayMenu(false);
  EXPECT_EQ(w.at("Canvas_All").childCount(), 1u);
  EXPECT_EQ(initialised, 1);
  eng::GameObject& play = *w.ui().m_Obj_PlayMenu;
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
  registerScreen(w.world, "Create_Slime_Canvas");
  registerScreen(w.world, "Slime-Array");
  std::vector<std::string> calls;
  game::uiMngSeam(w.world).createSlimeCanvas_Init = [&](game::UIMng&, eng::GameObject&) {
    calls.push_back("init");
  };
  game::uiMngSeam(w.world).createSlimeCanvas_Setup_Start = [&](game::UIMng&, eng::GameObject&) {
    calls.push_back("setup");
  };
  w.startHome();
  // The stage is made by hand and given to the game manager switched off; the opening has to
  // switch it on along with the creator.
  eng::GameObject& stage = w.world.createObject("CreateSlime");
  stage.setActive(false);
  w.gameMng().m_CreateSlime_Obj = eng::Ref(stage);
  w.seconds(0.5);

  w.ui().Func_Show_CreateSlimeMenu();
  w.frame();
  EXPECT_TRUE(w.animator(kHome).isInState("Off")) << "the home root slides away";
  EXPECT_TRUE(stage.activeSelf());
  eng::GameObject& creator = *w.ui().m_Obj_CreateSlimeMenu;
  EXPECT_TRUE(creator.activeSelf());
  // Half a second lets the slide finish; the home root is switched off by then, not just moved
  // away.
  w.seconds(0.5);
  EXPECT_FALSE(w.at(kHome).activeSelf());

  // Closes the creator by hand. The second opening reuses this object, which is why the reference
  // stays valid, and runs setup again without init.
  creator.setActive(false);
  w.ui().Func_Show_CreateSlimeMenu();
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "setup", "setup"}));
  EXPECT_TRUE(creator.activeSelf());

  w.ui().Func_Show_SlimeArray();
  w.ui().Func_Show_SlimeArray();
  EXPECT_EQ(w.at("Canvas_All").childCount(), 2u) << "one creator, one slime array";
  EXPECT_EQ(w.ui().m_Obj_SlimeArray->parent(), &w.at("Canvas_All"));
}

TEST(UIMngTest, TheCurrencyShopGoesUnderTheCountersOrOverTheScreenThatAsked) {
  HomeWorld w;
  registerScreen(w.world, "Shop_Currency");
  w.startHome();
  eng::GameObject& home = w.at(kHome);

  auto checkPlaced = [&](eng::GameObject& shop, eng::GameObject& parent) {
    EXPECT_EQ(shop.parent(), &parent);
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_EQ(shop.transform().localScale, eng::Vec3::one());
    const eng::RectData& r = *shop.transform().rect;
    EXPECT_EQ(r.anchorMin, (eng::Vec2{0, 0}));
    // Anchors at 0 and 1 with zero offsets make the shop cover its parent exactly, whatever size
    // it had in the template or under an earlier parent.
    EXPECT_EQ(r.anchorMax, (eng::Vec2{1, 1}));
    EXPECT_EQ(r.offsetMin(), (eng::Vec2{0, 0}));
    EXPECT_EQ(r.offsetMax(), (eng::Vec2{0, 0}));
  };

  // From the home counters: directly under "Coin-Gem", on every opening.
  for (int opening = 0; opening < 2; ++opening) {
    w.tap(kHome + "/Coin-Gem/GemCounter");
    eng::GameObject& shop = *w.ui().m_CurrencyShop_Obj;
    checkPlaced(shop, home);
    // The second pass finds the shop already among home's children, where its own place shifts the
    // others' indexes, and it must still end one before the counters.
    EXPECT_EQ(shop.siblingIndex() + 1, home.findChild("Coin-Gem")->siblingIndex()) << "opening " << opening;
  }

  // From another screen: over it, as its last child.
  eng::GameObject& play = eng::ui::makeRect(w.at("Canvas_All"), "Play", eng::ui::stretched());
  // With a child already there, last means index 1 of 2; in an empty parent first and last would
  // be the same place.
  w.world.createObject("Button", &play);
  w.ui().Func_Click_Coin(&play.transform());
  eng::GameObject& shop = *w.ui().m_CurrencyShop_Obj;
  checkPlaced(shop, play);
  EXPECT_EQ(shop.siblingIndex(), play.childCount() - 1);
  // Two openings from the home counters and one from Play give three entries, one false per
  // opening.
  EXPECT_EQ(w.nativeAds, (std::vector<bool>{false, false, false}));
  size_t canvases = 0;
  for (eng::Canvas* c : w.world.findObjectsOfType<eng::Canvas>(true)) {
    const std::string path = w.world.pathOf(c->gameObject());
    // Not the ad overlay nor the save warning, which bring canvases of their own.
    if (path.rfind("AdsController", 0) != 0 && path.rfind("SaveWarningBanner", 0) != 0) ++canvases;
  }
  EXPECT_EQ(canvases, 2u) << "one shop, made once (+ the UI canvas)";
}

TEST(UIMngTest, TheSpinMarkerAndTheLinkButtonReachTheGameManager) {
  HomeWorld w;
  w.startHome();
  w.frame();
  EXPECT_TRUE(w.start().m_Image_RedSpin->enabled()) << "no spin yet: a spin is due";
  EXPECT_EQ(w.ui().m_Button_LinkGame.get(), &w.at(kHome + "/Top_Bar/LinkGameButton"));
  EXPECT_FALSE(w.ui().m_Button_LinkGame->activeSelf());
}

}  // namespace
