// The game's ad service against the scripted SDK, whose events arrive on the SDK's own thread:
// loads and reloads of the three placements, which continuation runs when, the X2 busy flag,
// the fixed log lines, and that all of it happens on the main thread in the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "services/ads_controller.h"
#include "services/native_ad_loader.h"
#include "tests/services/ads_fixture.h"
#include "tests/support/game_world.h"

namespace {

using namespace adstest;
using game::AdsController;
using Lines = std::vector<std::string>;
using Unit = std::string eng::AdPlacementIds::*;
// Pointers to members name a placement without fixing its id; the id is read from the world's own
// ad units when a test needs it.
const Unit kUnlock = &eng::AdPlacementIds::rewardUnlock;
const Unit kX2 = &eng::AdPlacementIds::rewardX2;
const Unit kDaily = &eng::AdPlacementIds::rewardDaily;

const std::string kLoaded = "HandleRewardedAdLoaded event received";
const std::string kOpening = "HandleRewardedAdOpening event received";
// Ends in a space: the scripted reward event adds nothing after "for", and the tests compare whole
// lines.
const std::string kRewarded = "HandleRewardedAdRewarded event received for ";
const std::string kClosed = "HandleRewardedAdClosed event received";
// The Daily placement's closed line carries 58 dashes after the common text, so it needs its own
// expected value.
const std::string kClosedDaily = kClosed + std::string(58, '-');

// The ad service of the whole game (its start, Init, in the first frame).
class AdsControllerTest : public ::testing::Test {
 protected:
  // startMain has to come before Instance is read: the tests rely on the controller having run
  // Init and requested its three ads by the time their bodies start.
  AdsControllerTest() {
    eng::log::setQuiet(true);
    game.startMain();
    ads = AdsController::Instance(world);
  }
  ~AdsControllerTest() override { eng::log::setQuiet(false); }

  void frame() { game.frame(); }
  const eng::AdSettings& settings() { return world.services().require<eng::AdSettings>(); }
  const std::string& id(Unit unit) { return game.adUnits().*unit; }
  // Every reload makes a new ad object, so this gives a different pointer after one. Tests keep
  // the earlier pointer to compare with, or to fire late events on the old ad.
  std::shared_ptr<eng::FakeRewardedAd> latest(Unit unit) { return sdk.latest(id(unit)); }
  // A continuation that counts its runs and notes the thread of the last one.
  AdsController::Action counter(int& runs) {
    // The counter is captured by reference and must outlive any continuation the controller may
    // still run.
    return [this, &runs] {
      ++runs;
      ranOn = std::this_thread::get_id();
    };
  }

  // Must stay the first member: world and sdk are references into it and are bound in declaration
  // order.
  test_support::GameWorld game;
  eng::World& world = game.world;
  eng::FakeAdSdk& sdk = game.sdk();
  AdsController* ads = nullptr;
  std::thread::id ranOn;
};

// ---- set-up ----

TEST_F(AdsControllerTest, InitLoadsUnlockX2DailyWithTheGamesRequest) {
  EXPECT_TRUE(sdk.appPauseOnFullScreenAd());
  EXPECT_EQ(sdk.applicationId(), settings().android.appId) << "the Android set is used on every platform";
  EXPECT_EQ(sdk.initializeCount(), 1);
  // The ads are listed in the order they were created, so the indexes below also fix the load
  // order: Unlock, X2, Daily.
  auto created = sdk.ads();
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0]->adUnitId(), id(kUnlock));
  EXPECT_EQ(created[1]->adUnitId(), id(kX2));
  EXPECT_EQ(created[2]->adUnitId(), id(kDaily));
  EXPECT_EQ(ads->m_rewardedAd_Unlock.get(), created[0].get());
  EXPECT_EQ(ads->m_rewardedAd_X2.get(), created[1].get());
  EXPECT_EQ(ads->m_rewardedAd_Daily.get(), created[2].get());
  EXPECT_EQ(ads->IOS_App_Reward_X2, settings().ios.rewardX2);

  ASSERT_FALSE(settings().testDevices.empty()) << "the build names its test devices";
  for (auto& ad : created) {
    auto requests = ad->loadRequests();
    ASSERT_EQ(requests.size(), 1u);
    const eng::AdRequest& r = requests[0];
    EXPECT_EQ(r.testDevices, settings().testDevices);
    EXPECT_EQ(r.keywords, Lines{"game"});
    EXPECT_EQ(r.gender, eng::AdGender::Male);
    EXPECT_EQ(r.birthday, (eng::AdDate{1985, 1, 1}));
    // The value is an explicit false, which differs from leaving the optional unset.
    EXPECT_EQ(r.childDirectedTreatment, std::optional<bool>(false));
    ASSERT_EQ(r.extras.size(), 1u);
    EXPECT_EQ(r.extras[0], (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
  }
  // Further frames must neither repeat Init nor create more ads.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(sdk.initializeCount(), 1) << "Init runs once";
  EXPECT_EQ(sdk.ads().size(), 3u);
  EXPECT_EQ(ads->count, 0);
}

// ---- ShowInter ----

TEST_F(AdsControllerTest, ShowInterRunsTheActionBeforeReturningAndDropsTheHeldContinuation) {
  using Show = void (AdsController::*)(AdsController::Action);
  const Show shows[] = {&AdsController::ShowInter, &AdsController::ShowInter_Splash};
  for (Show show : shows) {
    // The ad must be loaded first. Otherwise ShowReward_Unlock would drop the continuation itself
    // and there would be nothing held for ShowInter to clear.
    latest(kUnlock)->fireLoaded();
    frame();
    int held = 0, next = 0;
    ads->ShowReward_Unlock(counter(held));
    ASSERT_TRUE(ads->m_actionCallBack);
    AdsController& service = *ads;
    (service.*show)(counter(next));
    EXPECT_EQ(next, 1) << "run at once, before the call returns";
    (service.*show)(counter(next));
    EXPECT_EQ(next, 2) << "every time";
    EXPECT_FALSE(ads->m_actionCallBack);
    // The reward for the earlier show still arrives, but the slot it would pay from is already
    // empty.
    latest(kUnlock)->fireUserEarnedReward();
    frame();
    EXPECT_EQ(held, 0) << "the continuation held before ShowInter never runs";
  }
  ads->ShowInter(nullptr);  // an empty action is fine
}

// ---- the three rewarded placements ----

struct PlacementCase {
  // Member pointers let one test body drive all three placements: show is the request to call,
  // field is where the controller keeps that placement's current ad.
  const char* name;
  Unit unit;
  void (AdsController::*show)(AdsController::Action);
  std::shared_ptr<eng::RewardedAd> AdsController::*field;
  // A reference to one of the strings above, which are initialised before the table because they
  // come earlier in the same file.
  const std::string& closedLine;
};

const PlacementCase kPlacements[] = {
    {"Unlock", kUnlock, &AdsController::ShowReward_Unlock, &AdsController::m_rewardedAd_Unlock, kClosed},
    {"X2", kX2, &AdsController::ShowReward_X2, &AdsController::m_rewardedAd_X2, kClosed},
    {"Daily", kDaily, &AdsController::ShowReward_Daily, &AdsController::m_rewardedAd_Daily, kClosedDaily},
};

// No loaded event has been fired for these ads, so each request finds its placement not ready. It
// must replace the ad and forget the continuation instead of saving it for when the new ad
// arrives.
TEST_F(AdsControllerTest, NoLoadedAdDropsTheContinuationAndStartsANewLoad) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    AdsController& service = *ads;  // through a reference: GCC 12's UB checker misreads ads->*member here
    auto before = latest(c.unit);
    int runs = 0;
    (service.*c.show)(counter(runs));
    auto after = latest(c.unit);
    EXPECT_NE(after, before) << "a new ad object";
    EXPECT_EQ((service.*c.field).get(), after.get());
    EXPECT_EQ(after->loadRequests().size(), 1u) << "and it is loading";
    EXPECT_EQ(before->showCount(), 0);
    EXPECT_FALSE(ads->m_actionCallBack);
    // Even a reward arriving for the dropped object pays nothing.
    before->fireUserEarnedReward();
    // The replacement loads and even reports a reward, yet runs stays 0, because the continuation
    // was dropped at the time of the request.
    after->fireLoaded();
    after->fireUserEarnedReward();
    frame();
    EXPECT_EQ(runs, 0);
  }
  EXPECT_FALSE(ads->m_isShowReward) << "a refused X2 request is not a show";
}

// Follows one show from start to end. Each SDK event is only queued when fired, and its effect on
// the game is checked after the next frame.
TEST_F(AdsControllerTest, AWatchedAdPaysOnceOnTheMainThreadThenTheClosedAdIsReloaded) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    AdsController& service = *ads;  // through a reference: GCC 12's UB checker misreads ads->*member here
    eng::log::Capture capture;
    auto shown = latest(c.unit);
    shown->fireLoaded();
    // Handles the loaded event now, so that its line is logged ahead of the opening and reward
    // lines.
    frame();
    int runs = 0;
    (service.*c.show)(counter(runs));
    EXPECT_EQ(shown->showCount(), 1);

    shown->fireOpening();
    shown->fireUserEarnedReward();  // returns once the SDK thread's handler has run
    EXPECT_EQ(runs, 0) << "nothing of the game runs on the SDK's thread";
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    shown->fireClosed();
    // The closed event has been fired but not yet handled, so the newest ad is still the one that
    // was shown.
    EXPECT_EQ(latest(c.unit), shown) << "the reload waits for the main thread too";
    frame();
    auto reloaded = latest(c.unit);
    EXPECT_NE(reloaded, shown);
    EXPECT_EQ((service.*c.field).get(), reloaded.get());
    EXPECT_EQ(reloaded->loadRequests().size(), 1u);
    EXPECT_FALSE(shown->destroyed()) << "the old object is dropped, not destroyed";
    // Only X2 and Daily have a readiness query to check here; the Unlock case skips this block.
    if (c.field != &AdsController::m_rewardedAd_Unlock) {
      bool (AdsController::*ready)() const = c.field == &AdsController::m_rewardedAd_X2
                                                 ? &AdsController::IsReady_X2
                                                 : &AdsController::IsReady_Daily;
      EXPECT_FALSE((service.*ready)()) << "not ready until the new ad has loaded";
      // Readiness follows the ad itself: it turns true with no frame in between, while the loaded
      // log line is still waiting in the queue.
      reloaded->fireLoaded();
      EXPECT_TRUE((service.*ready)());
    }
    EXPECT_EQ(runs, 1) << "closing pays nothing more";
    EXPECT_EQ(adLines(capture), (Lines{kLoaded, kOpening, kRewarded, c.closedLine}));
    // Handles the reloaded ad's waiting loaded event. Left in the queue, it would add an extra
    // loaded line to the capture of the next placement's pass.
    frame();
  }
}

TEST_F(AdsControllerTest, ClosingEarlyPaysNothingAndReloads) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    AdsController& service = *ads;  // through a reference: GCC 12's UB checker misreads ads->*member here
    auto shown = latest(c.unit);
    // No frame runs before the show: the request looks at the ad's own state, not at whether the
    // loaded event has been handled.
    shown->fireLoaded();
    int runs = 0;
    (service.*c.show)(counter(runs));
    shown->fireOpening();
    shown->fireClosed();
    // One frame handles the loaded, opening and closed events together. The closing starts the
    // reload and, for X2, also clears the busy flag.
    frame();
    EXPECT_EQ(runs, 0);
    EXPECT_NE(latest(c.unit), shown);
    EXPECT_FALSE(ads->m_isShowReward);
  }
}

TEST_F(AdsControllerTest, ASecondRewardEventOfTheSameShowPaysNothing) {
  eng::log::Capture capture;
  auto x2 = latest(kX2);
  x2->fireLoaded();
  int runs = 0;
  ads->ShowReward_X2(counter(runs));
  // Both rewards are queued before the frame. The first takes the held continuation and the second
  // finds none, so runs ends at 1 while two lines are logged.
  x2->fireUserEarnedReward();
  x2->fireUserEarnedReward();
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(adLines(capture), (Lines{kLoaded, kRewarded, kRewarded})) << "both events are logged";
}

TEST_F(AdsControllerTest, AContinuationThatAsksForTheNextAdKeepsIt) {
  latest(kX2)->fireLoaded();
  // Daily must be loaded beforehand, or the request made inside the X2 continuation would be
  // dropped rather than held.
  latest(kDaily)->fireLoaded();
  int daily = 0;
  // The inner request stores into the same slot the outer continuation came from. The slot
  // therefore has to be emptied before the continuation runs; clearing it afterwards would erase
  // the Daily one.
  ads->ShowReward_X2([&] { ads->ShowReward_Daily(counter(daily)); });
  latest(kX2)->fireUserEarnedReward();
  frame();
  ASSERT_TRUE(ads->m_actionCallBack) << "the Daily show stored its own continuation";
  latest(kDaily)->fireUserEarnedReward();
  frame();
  EXPECT_EQ(daily, 1);
}

// ---- the X2 busy flag ----

TEST_F(AdsControllerTest, X2RequestsAreIgnoredWhileAnX2AdShowsAndTheNextAdShowsAfterClose) {
  auto first = latest(kX2);
  first->fireLoaded();
  int a = 0, b = 0, c = 0;
  ads->ShowReward_X2(counter(a));
  EXPECT_TRUE(ads->m_isShowReward);
  // The object count tells an ignored request from a refused one: a request that finds no loaded
  // ad would create another object.
  size_t objects = sdk.ads().size();

  ads->ShowReward_X2(counter(b));
  EXPECT_EQ(first->showCount(), 1) << "not shown again";
  EXPECT_EQ(sdk.ads().size(), objects) << "and nothing loaded";
  first->fireUserEarnedReward();
  frame();
  EXPECT_EQ(a, 1) << "the ignored request did not replace the continuation";
  EXPECT_EQ(b, 0);

  ads->ShowReward_X2(counter(b));  // reward earned, but still on screen
  EXPECT_EQ(sdk.ads().size(), objects);
  // Closing, not the reward, ends the busy state. The same event starts the reload that provides
  // the second ad.
  first->fireClosed();
  frame();
  EXPECT_FALSE(ads->m_isShowReward);
  auto second = latest(kX2);
  ASSERT_NE(second, first);
  second->fireLoaded();
  ads->ShowReward_X2(counter(c));
  EXPECT_EQ(second->showCount(), 1);
  second->fireUserEarnedReward();
  frame();
  EXPECT_EQ(c, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(AdsControllerTest, AnX2AdThatFailsToShowFreesTheBusyFlag) {
  eng::log::Capture capture;
  auto x2 = latest(kX2);
  x2->fireLoaded();
  int runs = 0;
  ads->ShowReward_X2(counter(runs));
  // The show request has already set the flag, and the failure arrives later as an event. Without
  // handling it, every later X2 request would be ignored.
  x2->fireFailedToShow("Another full-screen ad is on screen");
  EXPECT_TRUE(ads->m_isShowReward) << "cleared on the main thread";
  frame();
  EXPECT_FALSE(ads->m_isShowReward) << "no closed event will ever come for it";
  EXPECT_EQ(adLines(capture).back(),
            "HandleRewardedAdFailedToShow event received with message: Another full-screen ad is on screen");
  ads->ShowReward_X2(counter(runs));
  EXPECT_NE(latest(kX2), x2) << "the next request is served again: a new load";
  EXPECT_EQ(runs, 0);

  // A failure to show another placement leaves an X2 show alone.
  latest(kX2)->fireLoaded();
  ads->ShowReward_X2(counter(runs));
  latest(kDaily)->fireFailedToShow("x");
  frame();
  EXPECT_TRUE(ads->m_isShowReward);
}

// ---- failures and ordering ----

TEST_F(AdsControllerTest, AFailedLoadIsOnlyLoggedUntilAShowAsks) {
  eng::log::Capture capture;
  auto unlock = latest(kUnlock);
  unlock->fireFailedToLoad("No fill");
  // At 60 frames a second this is two seconds, in which a failed load must not cause another one.
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(sdk.ads().size(), 3u) << "no retry, no timer";
  EXPECT_EQ(adLines(capture), Lines{"HandleRewardedAdFailedToLoad event received with message: No fill"});
  int runs = 0;
  ads->ShowReward_Unlock(counter(runs));
  EXPECT_NE(latest(kUnlock), unlock) << "the show request starts the new load";
  EXPECT_EQ(runs, 0);
}

TEST_F(AdsControllerTest, EventsAreHandledInTheNextFrameInTheOrderTheyCame) {
  eng::log::Capture capture;
  // The events come from three different ads and are of mixed kinds, so the expected order holds
  // only if all of them pass through one queue, not one per ad or per kind.
  latest(kDaily)->fireFailedToLoad("first");
  latest(kUnlock)->fireLoaded();
  latest(kX2)->fireFailedToShow("third");
  latest(kDaily)->fireOpening();
  EXPECT_TRUE(adLines(capture).empty()) << "the SDK's thread writes nothing itself";
  frame();
  EXPECT_EQ(adLines(capture),
            (Lines{"HandleRewardedAdFailedToLoad event received with message: first", kLoaded,
                   "HandleRewardedAdFailedToShow event received with message: third", kOpening}));
}

TEST_F(AdsControllerTest, AnEarnedRewardWithNothingHeldOnlyLogs) {
  eng::log::Capture capture;
  // No show was requested, so the continuation slot is empty and the reward must be logged without
  // calling anything.
  latest(kDaily)->fireUserEarnedReward();
  frame();
  EXPECT_EQ(adLines(capture), Lines{kRewarded});
}

TEST_F(AdsControllerTest, EventsForAControllerThatIsGoneAreDropped) {
  // The test keeps its own pointer to the ad, so the ad outlives the controller and can still fire
  // events at it.
  auto x2 = latest(kX2);
  x2->fireLoaded();
  bool ran = false;
  ads->ShowReward_X2([&] { ran = true; });
  world.destroy(ads->gameObject());
  // A frame passes after the destroy before the instance is expected to be null.
  frame();
  EXPECT_EQ(AdsController::Instance(world), nullptr);
  // These events are fired after the controller has gone, so their handling must not reach into
  // it, nor run the continuation it held.
  x2->fireUserEarnedReward();
  x2->fireClosed();
  frame();
  EXPECT_FALSE(ran);
}

TEST_F(AdsControllerTest, ReloadCallbackRunsOnceAfterTenSeconds) {
  int runs = 0;
  ads->Func_Call_Reload_Ads(counter(runs));
  for (int i = 0; i < 590; ++i) frame();  // 9.83 s
  EXPECT_EQ(runs, 0);
  // This makes 610 frames, about 10.17 s, so the ten-second mark falls within these twenty.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(runs, 1);
  // Another 700 frames are about 11.7 s, longer than the whole delay, so a repeating timer would
  // show up here.
  for (int i = 0; i < 700; ++i) frame();
  EXPECT_EQ(runs, 1);
}

TEST(AdsControllerEarly, ARequestBeforeTheFirstFrameSetsTheServiceUpFirst) {
  eng::log::setQuiet(true);
  test_support::GameWorld game;  // the main scene built, its behaviours not started yet
  eng::FakeAdSdk& sdk = game.sdk();
  auto& ads = game.get<AdsController>("AdsController");
  int runs = 0;
  // The request has to run Init itself, which creates three ads. X2 is not loaded yet, so the
  // request then drops its continuation and creates a fourth.
  ads.ShowReward_X2([&] { ++runs; });  // another behaviour's start, in the same first frame
  EXPECT_EQ(sdk.initializeCount(), 1);
  ASSERT_EQ(sdk.ads().size(), 4u) << "the three placements, and the X2 reload the request asks for";
  // An explicit load on the prepared service adds the fifth object.
  ads.CreateAndLoadRewardedAd_Daily();
  // The controller's own start comes now and must notice that the set-up is done: a second Init
  // would raise the count to 2 and create three more ads.
  game.startMain();
  EXPECT_EQ(sdk.initializeCount(), 1);
  EXPECT_EQ(sdk.ads().size(), 5u);
  const std::string x2 = game.adUnits().rewardX2;
  // The newest X2 ad is the one the early request asked for. Its reward still pays nothing, as no
  // continuation was kept.
  sdk.latest(x2)->fireLoaded();
  sdk.latest(x2)->fireUserEarnedReward();
  game.frame();
  EXPECT_EQ(runs, 0) << "dropped: nothing was loaded when it was asked";
  eng::log::setQuiet(false);
}

// ---- a world without the SDK (tests of other screens, a build with no ads) ----

TEST(AdsControllerWithoutSdk, OffersNothingAndDropsRewardsButRunsShowInter) {
  eng::log::setQuiet(true);
  // A bare world has no ad SDK service, so both the start and the requests below must cope with
  // its absence.
  eng::World world;
  auto& ads = world.createObject("AdsController").addComponent<AdsController>();
  world.runFrame(1.0 / 60.0);
  eng::log::setQuiet(false);
  EXPECT_FALSE(ads.IsReady_X2());
  EXPECT_FALSE(ads.IsReady_Daily());
  int runs = 0;
  ads.ShowReward_X2([&] { ++runs; });
  ads.ShowReward_Unlock([&] { ++runs; });
  ads.ShowReward_Daily([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  // ShowInter runs its action without needing an ad, so game flow that waits on it continues here
  // too.
  ads.ShowInter([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

}  // namespace

// ---- the native-ad panel ----

TEST(AdsNativeLoader, TheLastLoaderIsTheInstanceAndAFailedLoadShowsInTheHeadline) {
  eng::World world;
  EXPECT_EQ(game::NativeAdLoader::Instance(world), nullptr);
  auto& first = world.createObject("Panel A").addComponent<game::NativeAdLoader>();
  // The instance is set as soon as the component is added; no frame has run yet.
  EXPECT_EQ(game::NativeAdLoader::Instance(world), &first);
  eng::GameObject& panel = world.createObject("Panel B");
  auto& headline = world.createObject("Headline", &panel).addComponent<eng::Text>();
  auto& loader = panel.addComponent<game::NativeAdLoader>();
  loader.adHeadline = eng::Handle<eng::Text>(headline);
  EXPECT_EQ(game::NativeAdLoader::Instance(world), &loader);

  // Unlike the controller's request, this one is blank: no test devices, keywords, extras or
  // birthday.
  eng::AdRequest request = loader.AdRequestBuild();
  EXPECT_TRUE(request.testDevices.empty());
  EXPECT_TRUE(request.keywords.empty());
  EXPECT_TRUE(request.extras.empty());
  EXPECT_FALSE(request.birthday);

  eng::log::Capture capture;
  // The handler is called directly with a null sender, so the text must come from the error's
  // message alone. The same text goes to the log and to the headline.
  loader.HandleNativeAdFailedToLoad(nullptr, {"No fill"});
  EXPECT_EQ(capture.lines(), Lines{"Native ad failed to load: No fill"});
  EXPECT_EQ(headline.text, "Native ad failed to load: No fill");
  first.HandleNativeAdFailedToLoad(nullptr, {"x"});  // no headline set: only the line

  world.destroy(panel);
  world.runFrame(1.0 / 60.0);
  // The first loader still exists, but the instance does not fall back to it once the last one is
  // destroyed.
  EXPECT_EQ(game::NativeAdLoader::Instance(world), nullptr);
}
