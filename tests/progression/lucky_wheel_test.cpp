// The weighted prize wheel: the cumulative table, the draw boundaries, draws over many seeds,
// the target angle, whole turns removed before a turn, and the prize popup.
#include <gtest/gtest.h>

#include <map>

#include "content/progression_b/progression_b_content.h"
#include "platform/engine/engine_systems.h"
#include "platform/resources/resources.h"
#include "progression/spin_ui.h"

namespace {

using game::SpinUI;

// Puts the prize wheel template into a world of its own and checks it from the arithmetic outward:
// the table and its draws first, then a full spin timed in frames. The constructor registers the
// content before it loads the template, then runs one frame before the test body starts. The wheel
// pointer refers into the world, so it is valid only while the fixture lives.
struct WheelWorld {
  eng::World world;
  SpinUI* wheel = nullptr;
  WheelWorld() {
    eng::installEngineSystems(world);
    world.screen().resize(1440, 2960);
    content::progression_b::registerProgressionB(world);
    eng::GameObject* original = world.resources().loadTemplate("Lucky_Wheel");
    eng::GameObject& copy = world.instantiate(*original, nullptr);
    copy.setActive(true);
    wheel = copy.getComponent<SpinUI>();
    world.runFrame(1.0 / 60);
  }
  eng::GameObject& at(const std::string& path) { return *world.find(path); }
  // Adding 0.5 rounds to the nearest frame, so 3.2 seconds gives 192 frames even if the product
  // lands just below it.
  void seconds(double s) {
    for (int i = 0; i < int(s * 60 + 0.5); ++i) world.runFrame(1.0 / 60);
  }
};

TEST(LuckyWheelTest, TheTableIsCumulativeAndDrawsFallOnTheirBoundaries) {
  WheelWorld w;
  const SpinUI& s = *w.wheel;
  ASSERT_EQ(s.datarewards.size(), 8u);
  const float cumulative[] = {25, 33, 43, 53, 59, 62, 68, 71};
  const int values[] = {100, 10, 200, 5, 150, 25, 50, 15};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(s.datarewards[i].probability, cumulative[i]) << i;
    EXPECT_EQ(s.datarewards[i].rewardValue, values[i]) << i;
    EXPECT_EQ(s.datarewards[i].rewardType,
              i % 2 ? SpinUI::RewardSpinType::Gem : SpinUI::RewardSpinType::Gold);
  }
  // A draw goes to the first prize whose running total is greater than it: 24 is below 25 and
  // gives prize 0, 25 is not and gives prize 1. Draws from 71 up pass every total and fall to the
  // last prize.
  const std::pair<int, int> draws[] = {{0, 0},  {24, 0}, {25, 1}, {32, 1}, {33, 2}, {58, 4}, {59, 5},
                                       {61, 5}, {62, 6}, {67, 6}, {68, 7}, {70, 7}, {71, 7}, {99, 7}};
  for (auto [a, index] : draws) EXPECT_EQ(s.RewardForDraw(a), index) << "draw " << a;
}

TEST(LuckyWheelTest, DrawsOverManySeedsStayInTheTableWithTheirWeights) {
  WheelWorld w;
  std::map<int, int> counts;
  const int n = 20000;
  for (uint64_t seed = 1; seed <= uint64_t(n); ++seed) {
    w.world.random().setSeed(seed);
    const int i = w.wheel->RandomReward();
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 8);
    ++counts[i];
  }
  // Each prize takes its own weight in 100 draws, the last every draw from 68 to 99.
  const double expected[] = {25, 8, 10, 10, 6, 3, 6, 32};
  // The tolerance is in percentage points. Seeds are fixed, so the counts repeat from run to run.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(100.0 * counts[i] / n, expected[i], 1.2) << "prize " << i;
}

TEST(LuckyWheelTest, WholeTurnsComeOffOnlyWhenTheAngleRoundsToAFullTurn) {
  // 359.7 rounds to 360 and becomes -0.3, while 359.4 rounds to 359 and is left alone.
  EXPECT_FLOAT_EQ(SpinUI::withoutWholeTurns(359.7f), 359.7f - 360);
  EXPECT_FLOAT_EQ(SpinUI::withoutWholeTurns(360.0f), 0);
  EXPECT_FLOAT_EQ(SpinUI::withoutWholeTurns(200.0f), 200.0f);
  EXPECT_FLOAT_EQ(SpinUI::withoutWholeTurns(359.4f), 359.4f);
}

TEST(LuckyWheelTest, TheWheelTurnsOntoTheDrawnSectorAndShowsThePrize) {
  WheelWorld w;
  SpinUI& s = *w.wheel;
  // A seed whose draw is prize 3.
  uint64_t seed = 1;
  for (;; ++seed) {
    w.world.random().setSeed(seed);
    if (s.RandomReward() == 3) break;
  }
  // The search used up the draw, so the same seed is set again to make StartSpin() draw prize 3
  // too.
  w.world.random().setSeed(seed);
  s.StartSpin();
  EXPECT_EQ(s.indexReward, 3);
  EXPECT_TRUE(s.isSpining);
  w.seconds(3);
  EXPECT_FALSE(w.at("Lucky_Wheel/Popup").activeSelf());
  w.seconds(3.2);
  EXPECT_FALSE(s.isSpining);
  // -2295 degrees is 225 degrees on the wheel.
  EXPECT_NEAR(w.at("Lucky_Wheel/Panel/Wheel").transform().localEulerAngles().z, 225, 0.05);
  EXPECT_TRUE(w.at("Lucky_Wheel/Popup").activeSelf());
  EXPECT_TRUE(w.at("Lucky_Wheel/Popup/X2").activeSelf());
  EXPECT_TRUE(w.at("Lucky_Wheel/Popup/Skip").activeSelf());
  EXPECT_FALSE(w.at("Lucky_Wheel/Popup/Collect").activeSelf());
  // Prize 3 has the value 5 in the table.
  EXPECT_EQ(w.at("Lucky_Wheel/Popup/Text").getComponent<eng::Text>()->text, "+5");
  EXPECT_EQ(w.at("Lucky_Wheel/Popup/Award").getComponent<eng::Image>()->sprite, nullptr);
}

}  // namespace
