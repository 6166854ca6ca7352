// The ad service in the game's scenes: one instance for the whole run, a copy brought by a
// scene removing its whole object; the video stand-in drawn over everything while an ad plays;
// and the whole game with the real local provider in each of its modes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "app/game_app.h"
#include "content/ads/ad_overlay.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ui/ui.h"
#include "services/ads_controller.h"
#include "tests/services/ads_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace adstest;
using game::AdsController;

// Looks at top-level objects only, so an object of that name nested under another isn't counted.
// The result tells three states apart: 0 when the object was lost, 1 when one is left, 2 when a
// second copy stayed beside the first.
int rootsNamed(eng::World& world, const std::string& name) {
  int n = 0;
  for (eng::ObjectId id : world.roots())
    if (world.object(id)->name == name) ++n;
  return n;
}

// The pointer taken on the home screen is the reference for the whole test: after both scene
// changes the current instance must be that same object, with its launch count intact. A new
// instance with an equal count would still fail.
TEST(AdsScene, OneAdServiceSurvivesTheMiniGamesAndTheMainScenesCopyGoesWithItsObject) {
  eng::log::setQuiet(true);
  test_support::GameWorld w;
  w.startHome();
  AdsController* first = AdsController::Instance(w.world);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().isPersistent());
  EXPECT_EQ(first->count, 0) << "a fresh run";

  w.tap(test_support::kHome + "/Games/ColorMatchButton");
  w.frames(2);
  ASSERT_NE(w.world.activeSceneIndex(), 0) << "the mini-game is on";
  EXPECT_EQ(AdsController::Instance(w.world), first);
  EXPECT_EQ(first->count, 1) << "the launch is counted";
  EXPECT_EQ(rootsNamed(w.world, "AdsController"), 1);
  EXPECT_NE(first->gameObject().find("AdOverlay"), nullptr) << "the survivor keeps its video stand-in";

  // Home again, as the mini-game's back button does it: the main scene is built again, with
  // an ad service object of its own.
  w.world.loadScene(0);
  w.frames(2);
  ASSERT_EQ(w.world.activeSceneIndex(), 0);
  EXPECT_EQ(AdsController::Instance(w.world), first);
  EXPECT_EQ(first->count, 1) << "kept after returning to the main scene";
  EXPECT_EQ(rootsNamed(w.world, "AdsController"), 1) << "the copy went with its whole object";
  // The root count above can't see child objects, so the overlays are counted by type across the
  // world. A single one means the copy's own overlay is gone as well.
  EXPECT_EQ(w.world.findObjectsOfType<content::AdOverlay>(true).size(), 1u);
  EXPECT_EQ(w.sdk().initializeCount(), 1) << "the copy never ran Init";
  EXPECT_EQ(w.sdk().ads().size(), 3u);
  EXPECT_FALSE(w.active("UI/Splash")) << "no splash after a mini-game";
  eng::log::setQuiet(false);
}

// ---- the video stand-in, over the whole game with the local provider as the app sets it ----

class AdsOverlayTest : public ::testing::Test {
 protected:
  // Must run first in each test, as it fills the pointers that the helpers below dereference. The
  // mode goes into the setup before the world is built, and the lookups come after the home screen
  // has started.
  void start(eng::AdFillMode mode) {
    eng::log::setQuiet(true);
    test_support::GameWorld::Setup s;
    s.localAds = true;
    s.ads = mode;
    game = std::make_unique<test_support::GameWorld>(s);
    game->startHome();
    ads = AdsController::Instance(game->world);
    ASSERT_NE(ads, nullptr);
    overlay = &game->get<content::AdOverlay>("AdsController/AdOverlay");
    provider = &game->world.services().require<eng::LocalAdProvider>();
    // Waits out the provider's fill delay with 0.1 s to spare, so a test in a filling mode begins
    // with its ads loaded.
    game->seconds(provider->settings().fillDelaySeconds + 0.1);
  }
  // Runs even when a failed assertion ends the test early, so the quiet setting doesn't carry over
  // into later tests.
  ~AdsOverlayTest() override { eng::log::setQuiet(false); }

  void run(double seconds) { game->seconds(seconds); }
  bool shown() const { return overlay->m_screen->activeSelf(); }
  std::string countdown() const { return overlay->m_countdown->text; }
  eng::Button& close() const { return *overlay->m_closeButton; }

  // Owns the world that the three plain pointers below point into. They are null until start() and
  // valid only as long as this object lives.
  std::unique_ptr<test_support::GameWorld> game;
  AdsController* ads = nullptr;
  content::AdOverlay* overlay = nullptr;
  eng::LocalAdProvider* provider = nullptr;
};

// Follows one ad through its whole life: shown, counting down, rewarded, closed by the button and
// replaced by a new one. Each run() adds to the same clock, so changing one wait shifts the later
// checks.
TEST_F(AdsOverlayTest, CountsDownOnTopThenTheCloseButtonEndsTheAd) {
  start(eng::AdFillMode::Fill);
  const eng::LocalAdSettings s = provider->settings();
  ASSERT_GT(s.autoCloseAfterSeconds, 0.5) << "time left to press close before the ad closes itself";
  auto& canvas = *overlay->gameObject().getComponent<eng::Canvas>();
  EXPECT_EQ(canvas.sortingOrder, content::kAdOverlaySortingOrder);
  EXPECT_FALSE(shown());
  ASSERT_TRUE(ads->IsReady_X2());
  // A counter rather than a flag, so that a second payout for the same ad would show up too.
  int runs = 0;
  ads->ShowReward_X2([&] { ++runs; });
  run(1.0 / 60);
  EXPECT_TRUE(shown());
  EXPECT_EQ(overlay->gameObject().find("Screen/Title")->getComponent<eng::Text>()->text, "Ad");
  // The countdown rounds the remaining time up. With a video of 5 s, 4.98 s remain after the first
  // frame and the text is "5".
  const int seconds = int(std::ceil(s.videoSeconds));
  EXPECT_EQ(countdown(), std::to_string(seconds));
  EXPECT_EQ(overlay->gameObject().find("Screen/CloseButton")->getComponent<eng::Button>(), &close());
  EXPECT_FALSE(close().press()) << "closed only once the countdown has finished";
  auto closeFace = [&] { return close().gameObject().getComponent<eng::Image>()->sprite->name; };
  EXPECT_EQ(closeFace(), "ui/button_grey") << "and it looks so";
  // Brings the clock to about 1.52 s. Of a 5 s video 3.48 s remain, which rounds up to "4", one
  // below the first text.
  run(1.5);
  EXPECT_EQ(countdown(), std::to_string(seconds - 1));
  // Ends about 0.12 s after the video does. That is inside the wait before the ad closes itself,
  // which the assertion at the top requires to be longer than 0.5 s, so the close button still has
  // something to close.
  run(s.videoSeconds - 1.5 + 0.1);
  EXPECT_EQ(countdown(), "0");
  EXPECT_EQ(runs, 1) << "the reward comes with the end of the countdown";
  EXPECT_TRUE(shown()) << "the video waits a moment for the viewer";
  EXPECT_EQ(closeFace(), "ui/button_pink");
  EXPECT_TRUE(close().press());
  run(2.0 / 60);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(ads->m_isShowReward);
  EXPECT_FALSE(ads->IsReady_X2()) << "the new X2 ad is loading";
  // The replacement ad needs a full fill delay of its own after the close. The counter is then
  // read again to show that neither closing nor reloading pays a second time.
  run(s.fillDelaySeconds + 0.1);
  EXPECT_TRUE(ads->IsReady_X2());
  EXPECT_EQ(runs, 1);
}

TEST_F(AdsOverlayTest, ClosedEarlyTheStandInGoesAwayWithoutReward) {
  start(eng::AdFillMode::CloseEarly);
  const eng::LocalAdSettings s = provider->settings();
  int runs = 0;
  ads->ShowReward_Daily([&] { ++runs; });
  // Stops halfway to the early close, while the ad is still playing. With a delay of 2 s the
  // checks fall at 1 s and, after the second wait, at 2.2 s.
  run(s.closeEarlyAfterSeconds / 2);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(close().interactable);
  run(s.closeEarlyAfterSeconds / 2 + 0.2);
  EXPECT_FALSE(shown());
  EXPECT_EQ(runs, 0);
}

// ---- the whole game with the local provider ----

TEST(AdsEndToEnd, TheLocalProviderInEachModeThroughTheGame) {
  // What one provider mode must lead to: whether an ad is ready after startup, how often the
  // reward callback runs, and the complete list of handler lines that follow the request to show
  // an ad.
  struct Case {
    eng::AdFillMode mode;
    bool ready;
    int runs;
    std::vector<std::string> lines;
  };
  // Comes last in both modes that play an ad, because closing one makes the service load the next.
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
    // Declared before the game so that it is destroyed after it; the game's folder outlives the
    // game. Each case has a new folder and a new game, so nothing carries over between modes.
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

    // Starts only after the startup steps, which keeps the lines of the first loads out of the
    // comparison. The failed load expected without fill is therefore a new one, following the
    // request below.
    eng::log::Capture capture;
    int runs = 0;
    ads->ShowReward_X2([&] { ++runs; });
    eng::GameObject* screen = app.world().find("AdsController/AdOverlay/Screen");
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 60; ++i) app.step();
    EXPECT_EQ(screen->activeSelf(), c.ready) << "the stand-in shows while an ad plays";
    // Nobody presses the close button here, so these 420 steps have to cover the rest of the
    // video, the ad closing by itself and the loading of its replacement.
    for (int i = 0; i < 7 * 60; ++i) app.step();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(runs, c.runs);
    EXPECT_FALSE(ads->m_isShowReward);
    EXPECT_EQ(adLines(capture), c.lines);
    eng::log::setQuiet(false);
  }
}

}  // namespace
