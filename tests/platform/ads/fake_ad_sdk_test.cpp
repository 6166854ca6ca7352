// The scripted SDK the game's ad service is tested against: records, and fires on its thread.
#include "platform/ads/fake_ad_sdk.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace eng;

// Plays both sides: the game's calls go through ad, the script's through fake, and both act on the
// same ad.
TEST(FakeAdSdk, RecordsTheGamesCallsAndFiresEventsOnItsOwnThread) {
  FakeAdSdk sdk;
  sdk.setAppPauseOnFullScreenAd(true);
  sdk.initialize("app");
  auto ad = sdk.createRewardedAd("unit/x2");
  std::thread::id handlerThread;
  int rewards = 0;
  // The handler writes these locals from the SDK's thread. They can be read without a lock because
  // each fire call returns after the handlers have run.
  ad->onUserEarnedReward([&](const AdReward& r) {
    handlerThread = std::this_thread::get_id();
    rewards += int(r.amount);
  });
  ad->load(
      AdRequest::Builder().addTestDevice("d1").addKeyword("game").addExtra("color_bg", "9B30FF").build());

  auto fake = sdk.latest("unit/x2");
  ASSERT_TRUE(fake);
  EXPECT_TRUE(sdk.appPauseOnFullScreenAd());
  EXPECT_EQ(sdk.applicationId(), "app");
  ASSERT_EQ(fake->loadRequests().size(), 1u);
  EXPECT_EQ(fake->loadRequests()[0].extras[0].second, "9B30FF");
  EXPECT_FALSE(ad->isLoaded());
  fake->fireLoaded();
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  // Showing uses up the load, so another show would need a new load.
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(fake->showCount(), 1);
  fake->fireUserEarnedReward({"Reward", 3});
  EXPECT_EQ(rewards, 3) << "fire returns after the handlers ran";
  EXPECT_NE(handlerThread, std::this_thread::get_id());
  ad->destroy();
  // After destroy the event can still be fired but no longer reaches the handler, so the total
  // stays at 3.
  fake->fireUserEarnedReward();
  EXPECT_EQ(rewards, 3);
}

}  // namespace
