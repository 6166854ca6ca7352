// The ad service in the game's scenes: one instance for the whole run, a copy brought by a
// scene removing its whole object; the video stand-in drawn over everything while an ad plays;
// and the whole game with the real local provider in each of its modes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/game_app.h"
#include "content/ads/ad_overlay.h"
#include "content/main_scene.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ui/ui.h"
#include "tests/core/core_fixture.h"
#include "tests/services/ads_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace adstest;
using game::AdsController;

int rootsNamed(eng::World& world, const std::string& name) {
  int n = 0;
  for (eng::ObjectId id : world.roots())
    if (world.object(id)->name == name) ++n;
  return n;
}

TEST(AdsScene, OneAdServiceSurvivesSceneLoadsAndACopyRemovesItsWholeObject) {
  eng::log::setQuiet(true);
  coretest::CoreWorld core;
  eng::World& world = core.world;
  eng::FakeAdSdk& sdk = installFakeAds(world);
  world.registerScene("Main", content::buildMainScene);
  // A mini-game scene that brings its own ad service object along, with a child of its own.
  world.registerScene("MiniGame", [](eng::World& w) {
    eng::GameObject& o = w.createObject("AdsController");
    o.addComponent<AdsController>();
    w.createObject("Extra", &o);
  });
  world.loadSceneNow(0);
  core.frame();
  AdsController* first = AdsController::Instance(world);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().isPersistent());
  EXPECT_EQ(first->count, 0) << "a fresh run";
  first->count = 1;  // the home screen launches a mini-game

  world.loadSceneNow(1);
  core.frame();
  core.frame();
  EXPECT_EQ(AdsController::Instance(world), first);
  EXPECT_EQ(rootsNamed(world, "AdsController"), 1);
  EXPECT_EQ(world.find("AdsController/Extra"), nullptr) << "the copy went with its children";
  EXPECT_NE(first->gameObject().find("AdOverlay"), nullptr) << "the survivor keeps its video stand-in";

  world.loadSceneNow(0);  // back home: the main scene is built again
  core.frame();
  core.frame();
  EXPECT_EQ(AdsController::Instance(world), first);
  EXPECT_EQ(first->count, 1) << "kept after returning to the main scene";
  EXPECT_EQ(rootsNamed(world, "AdsController"), 1);
  EXPECT_EQ(world.findObjectsOfType<content::AdOverlay>(true).size(), 1u);
  EXPECT_EQ(sdk.initializeCount(), 1) << "the copy never ran Init";
  EXPECT_EQ(sdk.ads().size(), 3u);
  eng::log::setQuiet(false);
}

// ---- the video stand-in ----

class AdsOverlayTest : public ::testing::Test {
 protected:
  void start(eng::LocalAdMode mode) {
    eng::log::setQuiet(true);
    eng::LocalAdSettings s;
    s.mode = mode;
    s.fillDelaySeconds = 0.5;
    s.videoSeconds = 3;
    s.closeEarlyAfterSeconds = 1;
    s.autoCloseAfterSeconds = -1;  // the viewer closes it with the button
    provider = std::make_shared<eng::LocalAdProvider>(s);
    world.services().borrow<eng::LocalAdProvider>(*provider);
    world.services().borrow<eng::AdSdk>(*provider);
    world.services().set<eng::AdSettings>(std::make_unique<eng::AdSettings>(testAdSettings()));
    world.addSystem<eng::LocalAdClockSystem>(provider);
    world.addSystem<eng::MainThreadQueueSystem>(std::make_shared<eng::MainThreadQueue>());
    eng::GameObject& o = world.createObject("AdsController");
    ads = &o.addComponent<AdsController>();
    overlay = &content::buildAdOverlay(o);
    run(0.6);
  }
  ~AdsOverlayTest() override { eng::log::setQuiet(false); }

  void run(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) world.runFrame(1.0 / 60.0);
  }
  bool shown() const { return overlay->m_screen->activeSelf(); }
  std::string countdown() const { return overlay->m_countdown->text; }
  eng::Button& close() const { return *overlay->m_closeButton; }

  std::shared_ptr<eng::LocalAdProvider> provider;  // outlives the world, which borrows it
  eng::World world;
  AdsController* ads = nullptr;
  content::AdOverlay* overlay = nullptr;
};

TEST_F(AdsOverlayTest, CountsDownOnTopThenTheCloseButtonEndsTheAd) {
  start(eng::LocalAdMode::Fill);
  auto& canvas = *overlay->gameObject().getComponent<eng::Canvas>();
  EXPECT_EQ(canvas.sortingOrder, content::kAdOverlaySortingOrder);
  EXPECT_FALSE(shown());
  ASSERT_TRUE(ads->IsReady_X2());
  int runs = 0;
  ads->ShowReward_X2([&] { ++runs; });
  run(1.0 / 60);
  EXPECT_TRUE(shown());
  EXPECT_EQ(overlay->gameObject().find("Screen/Title")->getComponent<eng::Text>()->text, "Ad");
  EXPECT_EQ(countdown(), "3");
  EXPECT_EQ(overlay->gameObject().find("Screen/CloseButton")->getComponent<eng::Button>(), &close());
  EXPECT_FALSE(close().press()) << "closed only once the countdown has finished";
  run(1.5);
  EXPECT_EQ(countdown(), "2");
  run(1.6);
  EXPECT_EQ(countdown(), "0");
  EXPECT_EQ(runs, 1) << "the reward comes with the end of the countdown";
  EXPECT_TRUE(shown()) << "the video waits for the viewer";
  EXPECT_TRUE(close().press());
  run(2.0 / 60);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(ads->m_isShowReward);
  EXPECT_FALSE(ads->IsReady_X2()) << "the new X2 ad is loading";
  run(0.6);
  EXPECT_TRUE(ads->IsReady_X2());
  EXPECT_EQ(runs, 1);
}

TEST_F(AdsOverlayTest, ClosedEarlyTheStandInGoesAwayWithoutReward) {
  start(eng::LocalAdMode::CloseEarly);
  int runs = 0;
  ads->ShowReward_Daily([&] { ++runs; });
  run(0.5);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(close().interactable);
  run(0.6);
  EXPECT_FALSE(shown());
  EXPECT_EQ(runs, 0);
}

// ---- the whole game with the local provider ----

TEST(AdsEndToEnd, TheLocalProviderInEachModeThroughTheGame) {
  struct Case {
    eng::AdFillMode mode;
    bool ready;
    int runs;
    std::vector<std::string> lines;
  };
  const std::string loaded = "HandleRewardedAdLoaded event received";
  const Case cases[] = {
      {eng::AdFillMode::Fill,
       true,
       1,
       {"HandleRewardedAdOpening event received", "HandleRewardedAdRewarded event received for ",
        "HandleRewardedAdClosed event received", loaded}},
      {eng::AdFillMode::NoFill,
       false,
       0,
       {"HandleRewardedAdFailedToLoad event received with message: No fill"}},
      {eng::AdFillMode::CloseEarly,
       true,
       0,
       {"HandleRewardedAdOpening event received", "HandleRewardedAdClosed event received", loaded}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::adFillModeName(c.mode));
    eng::log::setQuiet(true);
    test_support::TempFolder dir;
    game_app::Options o = test_support::headlessGame(dir.path());
    o.ads = c.mode;
    std::ostringstream out, err;
    game_app::GameApp app(o, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    for (int i = 0; i < 60; ++i) app.step();
    AdsController* ads = AdsController::Instance(app.world());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->IsReady_X2(), c.ready);

    eng::log::Capture capture;
    int runs = 0;
    ads->ShowReward_X2([&] { ++runs; });
    eng::GameObject* screen = app.world().find("AdsController/AdOverlay/Screen");
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 60; ++i) app.step();
    EXPECT_EQ(screen->activeSelf(), c.ready) << "the stand-in shows while an ad plays";
    for (int i = 0; i < 7 * 60; ++i) app.step();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(ads->m_isShowReward);
    EXPECT_EQ(adLines(capture), c.lines);
    eng::log::setQuiet(false);
  }
}

}  // namespace
