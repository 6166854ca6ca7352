// The local ad provider: what each mode delivers, on which thread, in which frame; the video
// stand-in's countdown and close button; the reward only for a finished countdown.
#include "platform/ads/local_ad_provider.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/task/main_thread_queue.h"

namespace {

using namespace eng;

constexpr double kFrame = 1.0 / 60.0;

// A world with the two systems the app adds, and an ad whose handlers do what the game's
// handlers must: note the SDK thread they ran on and post their work to the main thread.
class LocalAdsTest : public ::testing::Test {
 protected:
  struct Seen {
    std::string event;
    uint64_t frame;
  };

  LocalAdSettings settings() {
    LocalAdSettings s;
    s.fillDelaySeconds = 0.5;
    s.videoSeconds = 5;
    s.closeEarlyAfterSeconds = 1.5;
    s.autoCloseAfterSeconds = 1;
    s.reward = {"Coins", 2};
    return s;
  }

  void start(LocalAdSettings s) {
    provider = std::make_shared<LocalAdProvider>(s);
    world.addSystem<LocalAdClockSystem>(provider);
    world.addSystem<MainThreadQueueSystem>(queue);
    provider->initialize("local~test");
  }

  std::shared_ptr<RewardedAd> makeAd(const std::string& unit = "unit/x2") {
    auto ad = provider->createRewardedAd(unit);
    auto note = [this](std::string what) {
      if (std::this_thread::get_id() == mainThread) offMainThread = false;
      queue->post([this, what] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back({what, world.time().frameCount});
      });
    };
    ad->onLoaded([note] { note("loaded"); });
    ad->onFailedToLoad([note](const AdError& e) { note("failed to load: " + e.message); });
    ad->onOpening([note] { note("opening"); });
    ad->onUserEarnedReward(
        [note](const AdReward& r) { note("reward " + r.type + " " + std::to_string(int(r.amount))); });
    ad->onClosed([note] { note("closed"); });
    ad->onFailedToShow([note](const AdError& e) { note("failed to show: " + e.message); });
    return ad;
  }

  void run(double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) world.runFrame(kFrame);
  }

  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (auto& s : seen) out.push_back(s.event);
    return out;
  }

  World world;
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
  std::shared_ptr<LocalAdProvider> provider;
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> offMainThread{true};
  std::vector<Seen> seen;
};

TEST_F(LocalAdsTest, EachModeDeliversItsEventSequenceOnTheProvidersThread) {
  struct Case {
    LocalAdMode mode;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {LocalAdMode::Fill, {"loaded", "opening", "reward Coins 2", "closed"}},
      {LocalAdMode::NoFill, {"failed to load: No fill", "failed to show: The ad is not ready to be shown"}},
      {LocalAdMode::CloseEarly, {"loaded", "opening", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.mode));
    seen.clear();
    LocalAdSettings s = settings();
    s.mode = c.mode;
    auto p = std::make_shared<LocalAdProvider>(s);
    provider = p;
    p->initialize("local~test");
    auto ad = makeAd();
    ad->load(AdRequest::Builder().addKeyword("game").build());
    for (int i = 0; i < 60; ++i) {
      p->advance(kFrame);
      queue->drain();
    }
    EXPECT_EQ(ad->isLoaded(), c.mode != LocalAdMode::NoFill);
    ad->show();
    for (int i = 0; i < 8 * 60; ++i) {
      p->advance(kFrame);
      queue->drain();
    }
    EXPECT_EQ(events(), c.events);
    EXPECT_TRUE(offMainThread) << "a handler ran on the main thread";
    EXPECT_FALSE(ad->isLoaded()) << "a shown or unfilled ad is not loaded";
    EXPECT_FALSE(p->screenState().showing);
  }
}

TEST_F(LocalAdsTest, EventsReachTheMainThreadInTheFrameTheyBecomeDue) {
  // The clock advances with the frames and waits for the provider's thread, so the fill after
  // 0.5 s is seen in frame 30 exactly, every run, and the reward in the frame the video ends.
  LocalAdSettings s = settings();
  s.autoCloseAfterSeconds = -1;
  start(s);
  for (int attempt = 0; attempt < 10; ++attempt) {
    seen.clear();
    auto ad = makeAd();
    uint64_t begin = world.time().frameCount;
    ad->load({});
    run(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame - begin, 30u);
    ad->show();
    uint64_t shown = world.time().frameCount;
    run(6);
    ASSERT_EQ(events(), (std::vector<std::string>{"loaded", "opening", "reward Coins 2"}));
    EXPECT_EQ(seen[1].frame - shown, 1u);
    EXPECT_EQ(seen[2].frame - shown, 300u);
    provider->pressClose();
    run(kFrame);
    ad->destroy();
  }
}

TEST_F(LocalAdsTest, TheStandInCountsDownAndItsCloseButtonWorksOnlyAfterTheReward) {
  LocalAdSettings s = settings();
  s.autoCloseAfterSeconds = -1;  // wait for the player's close
  start(s);
  auto ad = makeAd("unit/daily");
  ad->load({});
  run(1);
  ad->show();
  run(2);
  AdScreenState st = provider->screenState();
  EXPECT_TRUE(st.showing);
  EXPECT_EQ(st.adUnitId, "unit/daily");
  EXPECT_NEAR(st.secondsRemaining, 3.0, 1e-6);
  EXPECT_EQ(st.countdownSeconds, 3);
  EXPECT_FALSE(st.closeEnabled);

  provider->pressClose();  // disabled: ignored, the video plays on
  run(1);
  EXPECT_TRUE(provider->screenState().showing);
  EXPECT_EQ(provider->screenState().countdownSeconds, 2);

  run(2.5);
  st = provider->screenState();
  EXPECT_TRUE(st.showing) << "without auto close the stand-in waits for the close button";
  EXPECT_TRUE(st.closeEnabled);
  EXPECT_TRUE(st.rewardEarned);
  EXPECT_EQ(st.countdownSeconds, 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded", "opening", "reward Coins 2"}));

  provider->pressClose();
  run(2 * kFrame);
  EXPECT_FALSE(provider->screenState().showing);
  EXPECT_EQ(events().back(), "closed");
}

TEST_F(LocalAdsTest, ModeSetWhileLoadingDecidesTheFillAndCloseEarlyNeverRewards) {
  start(settings());
  auto a = makeAd("unit/a");
  a->load({});
  run(0.25);
  provider->setMode(LocalAdMode::NoFill);  // the fill is decided at the end of the delay
  run(0.5);
  EXPECT_EQ(events(), (std::vector<std::string>{"failed to load: No fill"}));

  seen.clear();
  provider->setMode(LocalAdMode::CloseEarly);
  a->load({});  // a failed ad may load again
  run(1);
  a->show();
  run(1.4);
  EXPECT_TRUE(provider->screenState().showing);
  run(10);
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdsTest, OneFullScreenAdAtATimeAndAUsedAdLoadsAgain) {
  start(settings());
  auto a = makeAd("unit/a");
  auto b = makeAd("unit/b");
  a->load({});
  b->load({});
  a->load({});  // already loading: ignored, still one fill
  run(1);
  ASSERT_TRUE(a->isLoaded() && b->isLoaded());
  a->show();
  b->show();  // another ad is on screen
  a->show();  // already used
  run(0.1);
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded", "loaded", "opening",
                                                "failed to show: Another full-screen ad is on screen",
                                                "failed to show: The ad is not ready to be shown"}));
  EXPECT_TRUE(b->isLoaded()) << "a refused show leaves the ad loaded";
  run(7);
  seen.clear();
  a->load({});
  run(1);
  EXPECT_TRUE(a->isLoaded());
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded"}));
}

TEST_F(LocalAdsTest, NothingIsDeliveredAfterDestroyOrWithoutInitialisation) {
  provider = std::make_shared<LocalAdProvider>(settings());
  world.addSystem<LocalAdClockSystem>(provider);
  world.addSystem<MainThreadQueueSystem>(queue);
  auto early = makeAd("unit/early");
  early->load({});  // before initialize: fails, as a real SDK refuses to load
  run(0.1);
  EXPECT_EQ(events(), (std::vector<std::string>{"failed to load: The ad SDK is not initialised"}));

  seen.clear();
  bool initialised = false;
  provider->initialize("local~test", [&] { queue->post([&] { initialised = true; }); });
  EXPECT_EQ(provider->applicationId(), "local~test");
  auto gone = makeAd("unit/gone");
  gone->load({});
  run(0.25);
  gone->destroy();
  run(1);
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(gone->isLoaded());

  // Destroying a shown ad takes the stand-in off the screen without a closed event.
  auto shown = makeAd("unit/shown");
  shown->load({});
  run(1);
  shown->show();
  run(1);
  shown->destroy();
  EXPECT_FALSE(provider->screenState().showing);
  run(7);
  EXPECT_EQ(events(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(LocalAdsTest, HandlersMayCallBackIntoTheSdkAndTheGameMayDropItsAd) {
  // The game's closed handler reloads (a new object): done from the handler itself here, on
  // the provider's thread, while the old object is dropped by the game.
  start(settings());
  std::shared_ptr<RewardedAd> next;
  {
    auto ad = makeAd();
    ad->onClosed([&] {
      next = provider->createRewardedAd("unit/x2");
      next->onLoaded([this] { queue->post([this] { seen.push_back({"next loaded", 0}); }); });
      next->load({});
    });
    ad->load({});
    run(1);
    ad->show();
  }  // the game keeps no reference: the provider keeps the ad alive for its pending events
  run(7);
  run(1);
  EXPECT_EQ(events(),
            (std::vector<std::string>{"loaded", "opening", "reward Coins 2", "closed", "next loaded"}));
}

TEST(LocalAdMode, ParsesTheOptionWords) {
  EXPECT_EQ(parseLocalAdMode("fill"), LocalAdMode::Fill);
  EXPECT_EQ(parseLocalAdMode("nofill"), LocalAdMode::NoFill);
  EXPECT_EQ(parseLocalAdMode("close-early"), LocalAdMode::CloseEarly);
  EXPECT_EQ(parseLocalAdMode("Fill"), std::nullopt);
  EXPECT_EQ(parseLocalAdMode(""), std::nullopt);
  for (auto m : {LocalAdMode::Fill, LocalAdMode::NoFill, LocalAdMode::CloseEarly})
    EXPECT_EQ(parseLocalAdMode(toString(m)), m);
}

}  // namespace
