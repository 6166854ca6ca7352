// The ad identifiers come from assets/ads.json; damaged files fall back without crashing.
#include "platform/ads/ad_settings.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"

namespace {

using namespace eng;

// Runs against the real assets folder, so an edit to the shipped ads.json is checked as well as
// the parser.
TEST(AdSettings, TheShippedFileNamesEveryIdentifier) {
  World world;
  world.resources().setAssetsDir(SLIME_ASSETS_DIR);
  log::Capture capture;
  AdSettings s = loadAdSettings(world.resources());
  // A log line here would mean an entry fell back to its default. The front() is evaluated only
  // when the expectation fails, so it is not called on an empty list.
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
  for (const AdPlacementIds* ids : {&s.android, &s.ios}) {
    EXPECT_FALSE(ids->appId.empty());
    EXPECT_FALSE(ids->rewardUnlock.empty());
    EXPECT_FALSE(ids->rewardX2.empty());
    EXPECT_FALSE(ids->rewardDaily.empty());
    EXPECT_NE(ids->rewardUnlock, ids->rewardX2);
    EXPECT_NE(ids->rewardX2, ids->rewardDaily);
  }
  EXPECT_EQ(s.testDevices.size(), 2u);
  EXPECT_EQ(s.localProvider.mode, LocalAdMode::Fill);
  // An ad closed early has to end before the countdown does, because a finished countdown earns
  // the reward.
  EXPECT_GT(s.localProvider.videoSeconds, s.localProvider.closeEarlyAfterSeconds);
}

TEST(AdSettings, DamagedEntriesKeepTheirDefaultsAndSayWhich) {
  log::setQuiet(true);
  log::Capture capture;
  // Input that is not a JSON object yields no settings at all, unlike an object with bad entries,
  // which still yields settings.
  EXPECT_FALSE(parseAdSettings("not json"));
  EXPECT_FALSE(parseAdSettings("[1,2]"));
  EXPECT_FALSE(parseAdSettings(""));
  auto s = parseAdSettings(R"({"android": {"app_id": 7, "reward_x2": "x2"}, "test_devices": ["a", 3],
                               "local_provider": {"mode": "sometimes", "video_seconds": "long",
                                                  "fill_delay_seconds": 2}})");
  log::setQuiet(false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->android.appId, "");
  EXPECT_EQ(s->android.rewardX2, "x2");
  // The list is filtered entry by entry: the number 3 is dropped and "a" stays.
  EXPECT_EQ(s->testDevices, std::vector<std::string>{"a"});
  EXPECT_EQ(s->localProvider.mode, LocalAdMode::Fill);
  EXPECT_EQ(s->localProvider.videoSeconds, LocalAdSettings{}.videoSeconds);
  // The good value 2 survives next to two damaged neighbours.
  EXPECT_EQ(s->localProvider.fillDelaySeconds, 2);
  EXPECT_TRUE(capture.contains("android.app_id is not a text"));
  EXPECT_TRUE(capture.contains("ios is missing"));
  EXPECT_TRUE(capture.contains("local_provider.mode"));
  EXPECT_TRUE(capture.contains("local_provider.video_seconds is not a number"));
}

}  // namespace
