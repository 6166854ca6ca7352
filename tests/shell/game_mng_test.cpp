// The game manager's start-up on the real main scene: what it restores, what each manager's
// start-up step leaves behind in order, a manager missing from the scene, the spin marker, the
// link button it offers every frame, and start-up again on the way back from a mini-game.
#include <gtest/gtest.h>

#include "platform/remote/image_download.h"
#include "platform/remote/remote_settings.h"
#include "platform/ui/raw_image.h"
#include "play/slime_sellect.h"
#include "progression/archivement_ui.h"
#include "saved/diy_sime_ui.h"
#include "services/remote_controller.h"
#include "shell/start_ui.h"
#include "tests/core/core_fixture.h"

namespace {

using coretest::at;
using coretest::CoreWorld;

const std::string kSpinMarker = "UI/Main_Canvas/Top_Bar/SpinButton/RedSpin";
const std::string kLinkButton = "UI/Main_Canvas/Top_Bar/LinkGameButton";

eng::Image& marker(CoreWorld& w) {
  return w.get<eng::Image>(kSpinMarker);
}

TEST(GameMngTest, FirstRunDefaults) {
  CoreWorld w;
  ASSERT_FALSE(marker(w).enabled()) << "the home screen builds the marker off";
  w.startMain();
  game::GameMng& g = w.gameMng();
  EXPECT_FALSE(g.m_Is_Rated);
  EXPECT_EQ(g.m_Number_Next_Rate, 3);
  EXPECT_TRUE(g.m_Time_NextSpin.isEarliest());
  EXPECT_EQ(w.world.time().targetFrameRate, 60);
  ASSERT_TRUE(g.m_mainCamera) << "start-up takes the scene's main camera";
  EXPECT_EQ(g.m_mainCamera->gameObject().tag, "MainCamera");
  EXPECT_TRUE(g.m_gameEvent);
  EXPECT_TRUE(marker(w).enabled()) << "no stored spin time: the marker is on in the first frame";
}

TEST(GameMngTest, StoredSpinTimeIsRestoredAndLightsTheMarkerWhenItComes) {
  CoreWorld w;
  w.store.setText("Time_Spin", "7:5:9|3:12:2024");
  w.clock.set(at(2024, 12, 3, 7, 5, 8));
  w.startMain();
  EXPECT_EQ(w.gameMng().m_Time_NextSpin, at(2024, 12, 3, 7, 5, 9));
  w.frame();
  EXPECT_FALSE(marker(w).enabled()) << "one second early";
  w.clock.advance(1);
  w.frame();
  EXPECT_TRUE(marker(w).enabled()) << "at the very second";

  // The spin wheel collects: marker off, next spin tomorrow. The game manager only ever turns
  // the marker on.
  w.store.setText("Time_Spin", "7:5:9|4:12:2024");
  w.gameMng().m_Time_NextSpin = at(2024, 12, 4, 7, 5, 9);
  marker(w).setEnabled(false);
  w.frame();
  EXPECT_FALSE(marker(w).enabled());
}

TEST(GameMngTest, DamagedSpinTimeMeansASpinIsAvailable) {
  // Which texts are damaged is the reader's table (spin_time_test); here what start-up does
  // with one, on every start of the main scene.
  CoreWorld w;
  w.clock.set(at(2024, 12, 3, 7, 0, 0));
  for (const char* text : {"", "7:5:9|29:2:2023"}) {
    SCOPED_TRACE(text);
    w.store.setText("Time_Spin", text);
    eng::log::Capture log;
    w.world.loadSceneNow(0);
    w.frame();
    EXPECT_TRUE(w.gameMng().m_Time_NextSpin.isEarliest());
    EXPECT_TRUE(log.contains("\"Time_Spin\" holds '" + std::string(text) + "'"))
        << "a damaged save is logged";
    EXPECT_TRUE(marker(w).enabled());
  }
}

TEST(GameMngTest, RatingCountersComeFromTheStore) {
  CoreWorld w;
  w.store.setInt("Rate_Complete", 2);
  w.store.setInt("Rate_Number_Now", 0);
  w.startMain();
  EXPECT_TRUE(w.gameMng().m_Is_Rated);
  EXPECT_EQ(w.gameMng().m_Number_Next_Rate, 0);
}

TEST(GameMngTest, LaterHandlerSeesTheAlreadyStoredBalance) {
  CoreWorld w;
  w.startMain();
  int seenStored = -1, seenField = -1, seenNumber = -1;
  w.gameMng().m_gameEvent->Event_CoinChange += [&](int number) {
    seenNumber = number;
    seenStored = w.store.getInt("Key_Coin", -1);
    seenField = w.data().m_Number_Coin;
  };
  w.gameMng().m_gameEvent->Event_CoinChange.invoke(7);
  EXPECT_EQ(seenNumber, 7);
  EXPECT_EQ(seenStored, 7);
  EXPECT_EQ(seenField, 7);
}

TEST(GameMngTest, EachStartUpStepLeavesItsManagerReady) {
  CoreWorld w;
  w.store.setInt("Key_Coin", 12);
  w.store.setInt("Key_Gem", 4);
  w.store.setInt("Key_Slime_Created", 2);
  w.store.setText("DIY_Slime_Save", "Blob%Goo");
  w.store.setText("DIY_Slime_Topping_And_Color", ";;");
  w.store.setInt("Slime_Create", 5);
  w.store.setInt("Slime_Unlock", 3);
  w.store.setReal("Time_Play", 90.5);
  w.startMain();
  game::GameMng& g = w.gameMng();

  // The slime: bound to this game manager, the round one shown.
  EXPECT_EQ(g.m_slimeSellect->gameMng.get(), &g);
  EXPECT_TRUE(w.at("Slime/Slime_Sphere").activeSelf());
  EXPECT_FALSE(w.at("Slime/Slime_Plane").activeSelf());
  // The data store, then the home screen: its labels show the stored balances and follow the
  // hub after the store's own handler.
  EXPECT_EQ(w.text("UI/Main_Canvas/Coin-Gem/CoinCounter/Text"), "12");
  EXPECT_EQ(w.text("UI/Main_Canvas/Coin-Gem/GemCounter/Text"), "4");
  EXPECT_EQ(w.ui().m_startUi->m_uiMng.get(), &w.ui());
  // The DIY list, from the store, with the data store's creation count.
  ASSERT_EQ(g.m_diySlime->m_list_Slime_Save.size(), 2u);
  EXPECT_EQ(g.m_diySlime->m_list_Slime_Save[1].m_nameSlimeSave, "Goo");
  EXPECT_EQ(w.data().m_number_Createed, 2);
  // The achievements' counters.
  EXPECT_EQ(g.m_achivement->m_number_Create, 5);
  EXPECT_EQ(g.m_achivement->m_Number_Unlock, 3);
  EXPECT_DOUBLE_EQ(g.m_achivement->m_TimePlay, 90.5);
}

// A manager taken out of the real scene before start-up: start-up logs it and runs the other
// steps. Each case is a fresh copy of the main scene in the same world.
TEST(GameMngTest, StartUpSkipsAManagerMissingFromTheSceneWithALogLine) {
  struct Case {
    const char* name;
    std::function<eng::Component*(game::GameMng&)> manager;
  };
  const Case cases[] = {
      {"SlimeSellect", [](game::GameMng& g) -> eng::Component* { return g.m_slimeSellect.get(); }},
      {"GameDataMng", [](game::GameMng& g) -> eng::Component* { return g.m_gameDataMng.get(); }},
      {"UIMng", [](game::GameMng& g) -> eng::Component* { return g.m_uiMng.get(); }},
      {"DiySimeUI", [](game::GameMng& g) -> eng::Component* { return g.m_diySlime.get(); }},
      {"ArchivementUI", [](game::GameMng& g) -> eng::Component* { return g.m_achivement.get(); }},
  };
  CoreWorld w;
  w.store.setInt("Key_Coin", 12);
  w.store.setInt("Slime_Create", 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.world.loadSceneNow(0);
    eng::Component* manager = c.manager(w.gameMng());
    ASSERT_NE(manager, nullptr);
    w.world.destroyImmediate(*manager);
    eng::log::Capture log;
    w.frames(3);
    EXPECT_TRUE(log.contains("start-up: " + std::string(c.name) + " missing from the scene, skipped"));
    game::GameMng& g = w.gameMng();
    const std::string name = c.name;
    EXPECT_TRUE(g.m_gameEvent) << "the hub is made";
    if (name != "UIMng") {
      EXPECT_EQ(w.text("UI/Main_Canvas/Coin-Gem/CoinCounter/Text"), name == "GameDataMng" ? "0" : "12");
    }
    if (name != "ArchivementUI") {
      EXPECT_EQ(g.m_achivement->m_number_Create, 5) << "the last step ran";
    }
  }
}

TEST(GameMngTest, TheHiddenLinkButtonIsOfferedEveryFrameWhileHidden) {
  eng::FakeRemoteSettings* remote = nullptr;
  eng::FakeImageDownloader* icons = nullptr;
  CoreWorld::Setup setup;
  setup.beforeContent = [&](eng::World& world) {
    remote = &static_cast<eng::FakeRemoteSettings&>(
        world.services().set<eng::RemoteSettingsService>(std::make_unique<eng::FakeRemoteSettings>()));
    icons = &static_cast<eng::FakeImageDownloader&>(
        world.services().set<eng::ImageDownloader>(std::make_unique<eng::FakeImageDownloader>()));
  };
  CoreWorld w(setup);
  w.startHome();
  remote->setValues({{"in_target_id", "com.example.other"},
                     {"in_link", "https://example.com/other"},
                     {"in_icon", "https://example.com/other.png"},
                     {"in_title", "Other"},
                     {"in_active", "1"}});
  remote->completeFetch(eng::ConfigOrigin::Remote);
  w.frames(2);
  EXPECT_FALSE(w.at(kLinkButton).activeSelf()) << "no icon yet";
  ASSERT_EQ(icons->requested(), std::vector<std::string>{"https://example.com/other.png"});

  auto icon = std::make_shared<eng::Texture>();
  icon->width = icon->height = 4;
  icon->rgba.assign(64, 255);
  ASSERT_TRUE(icons->completeNext({icon, ""}));
  w.frames(2);
  ASSERT_TRUE(w.active(kLinkButton)) << "offered once the icon is here";
  EXPECT_EQ(w.get<eng::RawImage>(kLinkButton + "/AppIcon").texture, icon);

  // Hidden by something else while the home screen is away: back with the home screen.
  w.at(kLinkButton).setActive(false);
  w.at(test_support::kHome).setActive(false);
  w.frame();
  w.at(test_support::kHome).setActive(true);
  w.frame();
  EXPECT_TRUE(w.active(kLinkButton));

  // The player opens it: the link opens once and the button stays hidden.
  w.tap(kLinkButton);
  w.frames(3);
  EXPECT_EQ(w.urls.opened(), std::vector<std::string>{"https://example.com/other"});
  EXPECT_FALSE(w.at(kLinkButton).activeSelf());
  EXPECT_EQ(w.store.getText("App_Link_Click", ""), "com.example.other");
}

TEST(GameMngTest, ReturningToTheMainSceneRunsStartUpAgainWithANewHub) {
  CoreWorld w;
  w.startMain();
  EXPECT_EQ(w.world.sceneIndex("Main"), 0);
  game::GameMng* first = game::GameMng::Instance(w.world);
  auto firstHub = first->m_gameEvent;
  const size_t handlers = firstHub->Event_CoinChange.size();
  first->m_gameDataMng->Func_Add_Coin_Or_Gem(true, 30);

  ASSERT_TRUE(w.world.loadScene("HelixTower"));
  w.frames(2);
  ASSERT_EQ(w.world.activeSceneName(), "HelixTower");
  EXPECT_EQ(game::GameMng::Instance(w.world), nullptr) << "the game manager dies with the main scene";
  w.world.loadSceneNow(0);
  w.frame();
  game::GameMng* second = game::GameMng::Instance(w.world);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->m_gameEvent, firstHub);
  EXPECT_EQ(second->m_gameDataMng->m_Number_Coin, 30);
  EXPECT_EQ(w.text("UI/Main_Canvas/Coin-Gem/CoinCounter/Text"), "30");
  EXPECT_EQ(second->m_gameEvent->Event_CoinChange.size(), handlers) << "the new scene's handlers only";
}

}  // namespace
