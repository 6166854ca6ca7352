// The game manager's start-up: what it restores, the order it calls the managers in, the seam
// for managers other modules build, and the two per-frame checks.
#include <gtest/gtest.h>

#include "core/game_mng_seam.h"
#include "tests/core/core_fixture.h"

namespace {

using coretest::at;
using coretest::CoreWorld;

// Stands in for the home screen's spin marker image: only its enabled flag matters here.
class Marker : public eng::Behaviour<Marker> {};

// Wires the spin marker slot to a marker that starts off, as the home screen's does.
Marker& wireMarker(CoreWorld& w) {
  Marker& m = w.world.createObject("RedSpin").addComponent<Marker>();
  m.setEnabled(false);
  // The lambda keeps a copy of the handle, because h is a local that is gone by the time the
  // manager calls the slot.
  eng::Handle<Marker> h(m);
  game::gameMngSeam(w.world).spinMarker = [h](game::GameMng&) -> eng::Component* { return h.get(); };
  return m;
}

TEST(GameMngTest, FirstRunDefaults) {
  CoreWorld w;
  Marker& marker = wireMarker(w);
  w.startMain();
  game::GameMng& g = w.gameMng();
  EXPECT_FALSE(g.m_Is_Rated);
  EXPECT_EQ(g.m_Number_Next_Rate, 3);
  EXPECT_TRUE(g.m_Time_NextSpin.isEarliest());
  EXPECT_EQ(w.world.time().targetFrameRate, 60);
  ASSERT_TRUE(g.m_mainCamera) << "start-up takes the scene's main camera";
  EXPECT_EQ(g.m_mainCamera->gameObject().tag, "MainCamera");
  EXPECT_TRUE(g.m_gameEvent);
  EXPECT_TRUE(marker.enabled()) << "no stored spin time: the marker is on in the first frame";
}

TEST(GameMngTest, StoredSpinTimeIsRestoredAndLightsTheMarkerWhenItComes) {
  CoreWorld w;
  // The text reads hour:minute:second|day:month:year, so this is 3 December 2024 at 07:05:09,
  // while at() takes the year first. The clock starts at 07:05:08, one second short, to pin both
  // sides of the comparison.
  w.store.setText("Time_Spin", "7:5:9|3:12:2024");
  w.clock.set(at(2024, 12, 3, 7, 5, 8));
  Marker& marker = wireMarker(w);
  w.startMain();
  EXPECT_EQ(w.gameMng().m_Time_NextSpin, at(2024, 12, 3, 7, 5, 9));
  w.frame();
  EXPECT_FALSE(marker.enabled()) << "one second early";
  // Now the clock equals the stored time. The marker must come on here, so the comparison has to
  // count equality as due and not wait for 07:05:10.
  w.clock.advance(1);
  w.frame();
  EXPECT_TRUE(marker.enabled()) << "at the very second";
}

TEST(GameMngTest, MarkerIsOnlyEverTurnedOn) {
  CoreWorld w;
  Marker& marker = wireMarker(w);
  w.startMain();
  ASSERT_TRUE(marker.enabled());
  // The spin wheel collects: marker off, next spin tomorrow.
  w.store.setText("Time_Spin", "12:0:0|2:6:2025");
  // The fixture's clock has to stand before this time, or the next frame would find the spin due
  // and light the marker again.
  w.gameMng().m_Time_NextSpin = at(2025, 6, 2, 12, 0, 0);
  marker.setEnabled(false);
  w.frame();
  EXPECT_FALSE(marker.enabled());
}

TEST(GameMngTest, DamagedSpinTimeMeansASpinIsAvailable) {
  // Apart from missing, extra or empty parts, the entries break calendar and number limits: 3:13
  // asks for month 13, 31:4 for 31 April, 29:2:2023 for a leap day in an ordinary year, and
  // 99999999999 is too large for a 32-bit integer.
  const char* damaged[] = {"",
                           "7:5:9",
                           "7:5:9|3:12",
                           "7:5:9|3:12:2024|1",
                           "a:5:9|3:12:2024",
                           "7:5:9|3:13:2024",
                           "24:0:0|3:12:2024",
                           "7:5:9|31:4:2024",
                           "7:5:9|29:2:2023",
                           "7:5:9|3:12:99999",
                           "7:5:-1|3:12:2024",
                           "7::9|3:12:2024",
                           "99999999999:0:0|1:1:2024"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    CoreWorld w;
    w.store.setText("Time_Spin", text);
    Marker& marker = wireMarker(w);
    eng::log::Capture log;
    w.startMain();
    EXPECT_TRUE(w.gameMng().m_Time_NextSpin.isEarliest());
    EXPECT_TRUE(log.contains("Time_Spin")) << "a damaged save is logged";
    EXPECT_TRUE(marker.enabled());
  }
}

TEST(GameMngTest, RatingCountersComeFromTheStore) {
  CoreWorld w;
  w.store.setInt("Rate_Complete", 2);
  // A stored 0 has to survive as 0. The default of 3 seen on a first run belongs to a missing key,
  // so start-up may not treat 0 as nothing stored.
  w.store.setInt("Rate_Number_Now", 0);
  w.startMain();
  EXPECT_TRUE(w.gameMng().m_Is_Rated);
  EXPECT_EQ(w.gameMng().m_Number_Next_Rate, 0);
}

TEST(GameMngTest, LaterHandlerSeesTheAlreadyStoredBalance) {
  CoreWorld w;
  w.startMain();
  // Starting at -1, and asking the store for -1 when the key is missing, lets a handler that never
  // ran or a balance not yet written show up as a failure.
  int seenStored = -1, seenField = -1, seenNumber = -1;
  // Start-up has already subscribed the data store, and handlers run in subscription order, so
  // this one comes second and can read what the first one saved.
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

// A component of any kind, passed off as one of the managers other modules build: start-up
// only tests that the field names a live component before it calls the slot.
template <class T>
eng::Handle<T> standIn(eng::World& world, const char* name) {
  // The handle is built from the world and the component's id, so no Marker is converted to T. The
  // slots below must not use it as a T, since the object behind it is still a Marker.
  eng::Component& c = world.createObject(name).addComponent<Marker>();
  return eng::Handle<T>(&world, c.id());
}

TEST(GameMngTest, StartUpCallsTheWiredManagersInOrder) {
  CoreWorld w;
  std::vector<std::string> calls;
  auto& seam = game::gameMngSeam(w.world);
  seam.slimeSellect_Func_Init = [&](game::GameMng& g) {
    calls.push_back(g.m_gameEvent ? "slime after hub" : "slime");
  };
  seam.uiMng_Func_Init = [&](game::GameMng& g) {
    // The home screen shows the balances and subscribes after the data store.
    calls.push_back("ui coins=" + std::to_string(g.m_gameDataMng->m_Number_Coin) +
                    " handlers=" + std::to_string(g.m_gameEvent->Event_CoinChange.size()));
  };
  seam.diySlime_Func_Init = [&](game::GameMng& g) {
    calls.push_back("diy created=" + std::to_string(g.m_gameDataMng->m_number_Createed));
  };
  seam.achivement_Func_Init = [&](game::GameMng&) { calls.push_back("achievements"); };
  // These are stored before the first frame so that the data store can load them: the later lines
  // then read coins=12 and created=2, which shows that it loaded ahead of those slots.
  w.store.setInt("Key_Coin", 12);
  w.store.setInt("Key_Slime_Created", 2);

  content::buildMainScene(w.world);
  game::GameMng& g = w.gameMng();
  g.m_slimeSellect = standIn<game::SlimeSellect>(w.world, "Slime");
  g.m_uiMng = standIn<game::UIMng>(w.world, "UI");
  g.m_diySlime = standIn<game::DiySimeUI>(w.world, "Diy");
  g.m_achivement = standIn<game::ArchivementUI>(w.world, "Achievements");
  // The play time counter reads the screen manager and the achievements every frame; the
  // stand-ins are not of those types.
  w.world.destroyImmediate(*w.world.find("Managers/PlayTime"));
  w.frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"slime", "ui coins=12 handlers=1", "diy created=2", "achievements"}));
}

TEST(GameMngTest, StartUpSkipsManagersThatAreNotThereWithALogLine) {
  CoreWorld w;
  bool achievementsCalled = false;
  game::gameMngSeam(w.world).achivement_Func_Init = [&](game::GameMng&) { achievementsCalled = true; };
  eng::log::Capture log;
  content::buildMainScene(w.world);
  w.gameMng().m_achivement = {};  // the home screen brings the achievements: take them away
  w.frame();
  // Two wordings keep two cases apart: the first three managers have slots this test leaves alone,
  // while the achievements slot is set but its manager field is empty.
  EXPECT_TRUE(log.contains("start-up: SlimeSellect not wired yet, skipped"));
  EXPECT_TRUE(log.contains("start-up: DiySimeUI not wired yet, skipped"));
  EXPECT_TRUE(log.contains("start-up: UIMng not wired yet, skipped"));
  EXPECT_TRUE(log.contains("start-up: ArchivementUI missing from the scene, skipped"));
  EXPECT_FALSE(achievementsCalled) << "a wired slot is not called while its manager is absent";
  EXPECT_EQ(w.data().m_list_colorDatas_Default.size(), w.data().m_colorType->itemColors.size())
      << "the data store still loads";
}

TEST(GameMngTest, HiddenLinkButtonIsOfferedEveryFrameWhileHidden) {
  CoreWorld w;
  eng::GameObject& parent = w.world.createObject("Home");
  eng::GameObject& button = w.world.createObject("LinkGame", &parent);
  button.setActive(false);
  int offered = 0;
  auto& seam = game::gameMngSeam(w.world);
  eng::Ref ref(button);
  seam.linkGameButton = [ref](game::GameMng&) { return ref; };
  seam.checkOpenLink = [&](game::GameMng&, eng::Ref b) {
    EXPECT_EQ(b, ref);
    ++offered;
  };
  w.startMain();
  w.frame();
  EXPECT_EQ(offered, 2);
  button.setActive(true);
  w.frame();
  EXPECT_EQ(offered, 2) << "a shown button is left alone";
  // The button's own flag stays on here, so the check has to take in the parents and not just the
  // button.
  parent.setActive(false);
  w.frame();
  EXPECT_EQ(offered, 3) << "hidden through its parent counts as hidden";
}

TEST(GameMngTest, ReturningToTheMainSceneRunsStartUpAgainWithANewHub) {
  CoreWorld w;
  content::registerCoreContent(w.world);
  EXPECT_EQ(w.world.sceneIndex("Main"), 0);
  w.world.registerScene("MiniGame", [](eng::World& world) { world.createObject("Tower"); });
  w.world.loadSceneNow(0);
  w.frame();
  game::GameMng* first = game::GameMng::Instance(w.world);
  ASSERT_NE(first, nullptr);
  // Copied now because first points into the main scene and must not be followed once that scene
  // is replaced.
  auto firstHub = first->m_gameEvent;
  first->m_gameDataMng->Func_Add_Coin_Or_Gem(true, 30);

  w.world.loadSceneNow(1);
  EXPECT_EQ(game::GameMng::Instance(w.world), nullptr) << "the game manager dies with the main scene";
  w.world.loadSceneNow(0);
  w.frame();
  game::GameMng* second = game::GameMng::Instance(w.world);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->m_gameEvent, firstHub);
  // The 30 coins were added during the first visit, so the new data store can know them only from
  // what was saved.
  EXPECT_EQ(second->m_gameDataMng->m_Number_Coin, 30);
  EXPECT_EQ(second->m_gameEvent->Event_CoinChange.size(), 1u) << "one handler, from the new data store";
}

}  // namespace
