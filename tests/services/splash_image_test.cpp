// The splash: about 4 seconds on a cold start at any frame rate, none after a mini-game.
#include <gtest/gtest.h>

#include "services/ads_controller.h"
#include "services/splash_image.h"
#include "tests/core/home_fixture.h"

namespace {

using hometest::HomeWorld;

class SplashFrameRateTest : public ::testing::TestWithParam<double> {};

TEST_P(SplashFrameRateTest, HidesOnTheFirstFrameAfterFourSeconds) {
  const double dt = GetParam();
  HomeWorld w;
  content::buildMainScene(w.world);
  eng::GameObject& splash = w.at("UI/Splash");
  double shown = 0;
  while (splash.activeSelf() && shown < 10) {
    w.world.runFrame(dt);
    if (splash.activeSelf()) shown += dt;
  }
  EXPECT_GE(shown, 4.0 - 1e-4);
  EXPECT_LE(shown, 4.0 + 2 * dt) << "hidden within a frame or two of reaching 4 s";
  EXPECT_TRUE(w.at("UI/Main_Canvas").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SplashFrameRateTest, ::testing::Values(1.0 / 60, 1.0 / 30, 0.25, 0.3));

TEST(SplashImageTest, NoSplashAfterAMiniGame) {
  HomeWorld w;
  w.world.registerScene("Main", [](eng::World& world) { content::buildMainScene(world); });
  w.world.loadSceneNow(0);
  w.frame();
  EXPECT_TRUE(w.at("UI/Splash").activeSelf()) << "a cold start shows the splash";
  // A mini-game launch sets the ad service's counter, which survives the scene loads.
  game::adsSetCount(w.world, 1);
  w.world.loadSceneNow(0);
  w.frame();
  EXPECT_FALSE(w.at("UI/Splash").activeSelf());
}

}  // namespace
