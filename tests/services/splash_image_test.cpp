// The splash: about 4 seconds on a cold start at any frame rate, none after a mini-game.
#include <gtest/gtest.h>

#include "services/splash_image.h"
#include "tests/shell/home_fixture.h"

namespace {

using hometest::HomeWorld;

class SplashFrameRateTest : public ::testing::TestWithParam<double> {};

TEST_P(SplashFrameRateTest, HidesOnTheFirstFrameAfterFourSeconds) {
  const double dt = GetParam();
  HomeWorld w;
  eng::GameObject& splash = w.at("UI/Splash");
  double shown = 0;
  while (splash.activeSelf() && shown < 10) {
    w.world.runFrame(dt);  // a device that draws at this rate
    if (splash.activeSelf()) shown += dt;
  }
  EXPECT_GE(shown, 4.0 - 1e-4);
  EXPECT_LE(shown, 4.0 + 2 * dt) << "hidden within a frame or two of reaching 4 s";
  EXPECT_TRUE(w.at("UI/Main_Canvas").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SplashFrameRateTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.25, 0.3));

TEST(SplashImageTest, NoSplashAfterAMiniGame) {
  HomeWorld w;
  w.startMain();
  EXPECT_TRUE(w.at("UI/Splash").activeSelf()) << "a cold start shows the splash";
  w.seconds(4.2);
  ASSERT_FALSE(w.at("UI/Splash").activeSelf());
  w.tap(hometest::kHome + "/Games/ColorMatchButton");
  w.frames(2);
  ASSERT_NE(w.world.activeSceneIndex(), 0) << "the mini-game is on";
  // Home again, as the mini-game's back button does it: the main scene is built anew.
  w.world.loadScene(0);
  w.frames(2);
  ASSERT_EQ(w.world.activeSceneIndex(), 0);
  EXPECT_FALSE(w.at("UI/Splash").activeSelf());
}

}  // namespace
