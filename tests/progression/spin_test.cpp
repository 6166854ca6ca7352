// The daily spin wheel: the sector prizes and the face that shows them, the cool-down and its
// countdown, the stored next-spin text, the spin marker, doubling and collecting.
#include <gtest/gtest.h>

#include <cmath>

#include "core/spin_time.h"
#include "progression/spin.h"
#include "tests/progression/rewards_fixture.h"

namespace {

using coretest::at;
using game::Spin;
using hometest::kHome;
using progbtest::ProgWorld;

const std::string kSpinButton = kHome + "/Top_Bar/SpinButton";

// Drives the wheel through the same taps a player makes. openSpin starts the home screen as well,
// so the tests put stored times and settings in place before calling it. Inside this struct `at`
// is the inherited lookup by path; in the tests below a bare `at` builds a date and time instead.
struct SpinWorld : ProgWorld {
  void openSpin() {
    startHome();
    tap(kSpinButton);
  }
  Spin& spin() { return *at("UI/Spin").getComponent<Spin>(); }
  std::string timeText() { return text("UI/Spin/Panel/TimeText"); }
  bool canTurn() { return button("UI/Spin/Panel/TurnButton").interactable; }
  std::string spinFace() { return get<eng::Image>("UI/Spin/Panel/TurnButton").sprite->name; }
  bool markerOn() { return start().m_Image_RedSpin->enabled(); }
  // Spins and waits for the wheel and the count-up.
  void spinOnce() {
    tap("UI/Spin/Panel/TurnButton");
    seconds(4.8);
  }
};

// Ties two things that must agree: the prize table behind spinAwardForAngle and the labels and
// icons drawn on the wheel's sectors. Changing a prize in one place and not in the other fails
// here.
TEST(SpinTest, EachSectorHasItsPrizeAndTheFaceShowsItUnderThePointer) {
  struct Case {
    int chosen;
    int amount;
    bool isGold;
  };
  const Case cases[] = {{45, 150, true}, {90, 15, false},  {135, 100, true}, {180, 10, false},
                        {225, 50, true}, {270, 20, false}, {315, 200, true}, {360, 5, false}};
  SpinWorld w;
  w.openSpin();
  for (const Case& c : cases) {
    // Five full turns (1800 degrees) plus the chosen sector, turned the negative way. For 45 this
    // is -1845, and fmod keeps the sign, so r is -45 and the label is read from Sector_45. For 360
    // it is -2160, which leaves r at 0 and reads Sector_0.
    const float finalAngle = -(float(c.chosen) + 1800);
    const int r = int(std::fmod(finalAngle, 360.0f));
    const game::SpinAward award = game::spinAwardForAngle(r);
    EXPECT_EQ(award.amount, c.amount) << c.chosen;
    EXPECT_EQ(award.isGold, c.isGold) << c.chosen;
    // At rest r degrees, the sector drawn -r degrees anticlockwise from the top is under the
    // pointer, and its label reads the prize.
    const std::string sector = "UI/Spin/Panel/Wheel/Circle/Sector_" + std::to_string(-r);
    EXPECT_EQ(w.text(sector + "/Amount"), std::to_string(c.amount)) << c.chosen;
    EXPECT_EQ(w.at(sector + "/Icon").getComponent<eng::Image>()->sprite->name,
              c.isGold ? "ui/icon_coin" : "ui/icon_gem");
  }
  // -10 is not a multiple of 45, so it matches no sector and takes the fallback prize.
  EXPECT_EQ(game::spinAwardForAngle(-10).amount, 150) << "anything else pays 150 coins";
  EXPECT_TRUE(game::spinAwardForAngle(-10).isGold);
}

TEST(SpinTest, FirstRunSpinCollectAndTheCoolDown) {
  SpinWorld w;
  // Set before the home screen starts, so the whole day's arithmetic below hangs on 9:15:00 on 10
  // March.
  w.clock.set(at(2026, 3, 10, 9, 15, 0));
  w.startHome();
  w.frame();
  EXPECT_TRUE(w.markerOn()) << "nothing stored: a spin is due";
  w.tap(kSpinButton);
  EXPECT_EQ(w.timeText(), "00:00:00");
  EXPECT_TRUE(w.canTurn());
  EXPECT_EQ(w.spinFace(), "ui/button_pink");
  EXPECT_FALSE(w.nativeAdPanelShown()) << "the spin screen covers the home screen";

  w.tap("UI/Spin/Panel/TurnButton");
  EXPECT_FALSE(w.canTurn()) << "off from the spin on";
  w.seconds(2);
  EXPECT_FALSE(w.at("UI/Spin/Reward").activeSelf()) << "still turning";
  // Together with the 2 seconds above this makes 4.8, enough for the turn to end and the prize to
  // finish counting up.
  w.seconds(2.8);
  ASSERT_TRUE(w.at("UI/Spin/Reward").activeSelf());
  EXPECT_FALSE(w.canTurn());
  // The wheel rests on a sector; the prize is the one its face shows under the pointer.
  Spin& spin = w.spin();
  // The resting angle has to stay in the range spinAwardForAngle is tested with: a multiple of 45
  // above -360 and at most 0.
  const int r = int(spin._startAngle);
  EXPECT_EQ(r % 45, 0);
  EXPECT_GT(r, -360);
  EXPECT_LE(r, 0);
  const float z = w.at("UI/Spin/Panel/Wheel/Circle").transform().localEulerAngles().z;
  // The transform may report the same rotation a full turn away, such as 315 for -45. The
  // remainder folds that difference of 360 to 0, so only the direction counts.
  EXPECT_NEAR(std::remainder(z - float(r), 360.0f), 0, 0.01);
  const std::string prize = w.text("UI/Spin/Panel/Wheel/Circle/Sector_" + std::to_string(-r) + "/Amount");
  EXPECT_EQ(w.text("UI/Spin/Reward/RewardCoinText"), prize);
  const game::SpinAward award = game::spinAwardForAngle(r);
  EXPECT_EQ(spin.m_isGoldAward, award.isGold);
  EXPECT_EQ(w.at("UI/Spin/Reward/Award").getComponent<eng::Image>()->sprite,
            award.isGold ? spin.m_Sprite_Gold : spin.m_Sprite_Gem);
  EXPECT_FALSE(w.at("UI/Spin/Reward/VideoButton").activeSelf()) << "no X2 video loaded";

  w.tap("UI/Spin/Reward/CollectButton");
  EXPECT_FALSE(w.at("UI/Spin/Reward").activeSelf());
  EXPECT_EQ(award.isGold ? w.coins() : w.gems(), award.amount);
  EXPECT_EQ(w.store.getInt(award.isGold ? "Key_Coin" : "Key_Gem", 0), award.amount);
  // The text is hour:minute:second|day:month:year without leading zeros: the clock's 9:15:00 plus
  // the default 24 hours. The game seconds waited above do not show in it.
  EXPECT_EQ(w.store.getText("Time_Spin", ""), "9:15:0|11:3:2026");
  EXPECT_EQ(w.gameMng().m_Time_NextSpin, at(2026, 3, 11, 9, 15, 0));
  EXPECT_FALSE(w.markerOn());
  EXPECT_FALSE(w.canTurn());
  EXPECT_FALSE(w.at("UI/Spin/Reward/CollectButton").activeInHierarchy()) << "no second collect";
  w.frame();
  EXPECT_EQ(award.isGold ? w.coins() : w.gems(), award.amount) << "credited once";
  EXPECT_EQ(w.timeText(), "23:59:59s") << "just under 24 hours left, not a whole day that reads 00:00:00s";
  EXPECT_EQ(w.spinFace(), "ui/button_grey") << "the spin button looks off while it is";
  w.clock.advance(1);
  w.frame();
  EXPECT_EQ(w.timeText(), "23:59:58s");

  // Closed and shown again while cooling down: still off.
  w.tap("UI/Spin/Panel/CloseButton");
  EXPECT_TRUE(w.nativeAdPanelShown());
  // The ad panel is back as soon as the close button is tapped, but the screen itself goes
  // inactive only after a short while, hence the wait.
  w.seconds(0.5);
  EXPECT_FALSE(w.at("UI/Spin").activeSelf());
  w.clock.advance(3600 * 5);
  w.tap(kSpinButton);
  EXPECT_FALSE(w.canTurn());
  // Five hours off the 23:59:58 shown before closing.
  EXPECT_EQ(w.timeText(), "18:59:58s");
  EXPECT_FALSE(w.markerOn());

  // The stored time passes while the screen is up.
  w.clock.set(at(2026, 3, 11, 9, 15, 0));
  w.frame();
  // A countdown that ran out on screen keeps its trailing "s"; a screen opened with a spin already
  // due reads "00:00:00" without it.
  EXPECT_EQ(w.timeText(), "00:00:00s");
  EXPECT_TRUE(w.canTurn());
  EXPECT_EQ(w.spinFace(), "ui/button_pink");
  EXPECT_TRUE(w.markerOn()) << "the game manager lights it again";
}

// The hours are shown modulo 24: just under 30 hours left is 29:59:59, which reads 05:59:59s. The
// button must therefore go by the real time left and not by the text.
TEST(SpinTest, ThirtyHourCoolDownShowsTheHoursWithinTheDay) {
  SpinWorld w;
  w.settings.set("spin_cooldown_hours", int64_t(30));
  w.openSpin();
  EXPECT_EQ(w.spin().m_Number_TimeNextSpin, 30) << "the cool-down is a setting";
  // Opens the reward panel directly with a fixed prize, skipping the turn and its random sector.
  w.spin().RewardCoins(50, true);
  // Longer than the half-second count-up, so the collect pays the full prize.
  w.seconds(0.6);
  w.tap("UI/Spin/Reward/CollectButton");
  w.frame();
  EXPECT_EQ(w.timeText(), "05:59:59s") << "right after the collect";
  w.clock.advance(30 * 3600);
  w.frame();
  EXPECT_EQ(w.timeText(), "00:00:00s");
  EXPECT_TRUE(w.canTurn());
}

TEST(SpinTest, TheNextSpinTimeRollsOverTheYear) {
  SpinWorld w;
  // One hour after 23:30 on 31 December is 0:30 on 1 January, so day, month and year all change at
  // once. The stored text must also parse back to that same moment.
  w.clock.set(at(2026, 12, 31, 23, 30, 0));
  w.settings.set("spin_cooldown_hours", int64_t(1));
  w.openSpin();
  w.spin().RewardCoins(50, true);
  w.seconds(0.6);
  w.tap("UI/Spin/Reward/CollectButton");
  EXPECT_EQ(w.store.getText("Time_Spin", ""), "0:30:0|1:1:2027");
  EXPECT_EQ(game::parseSpinTime(w.store.getText("Time_Spin", "")), at(2027, 1, 1, 0, 30, 0));
}

TEST(SpinTest, StoredTimesDecideTheFirstShowing) {
  struct Case {
    const char* stored;
    bool canTurn;
    const char* text;
  };
  // The text alone does not tell whether the wheel is off: with under a second left it already
  // reads zero, and only the "s" and the disabled button differ from a spin that is due.
  const Case cases[] = {
      {"12:0:2|1:6:2025", false, "00:00:01s"},  // two clock seconds to go: one whole second
      {"12:0:1|1:6:2025", false, "00:00:00s"},  // under a second: still off
      {"12:0:0|1:6:2025", true, "00:00:00"},    // due exactly now
      {"11:0:0|1:6:2025", true, "00:00:00"},    // passed
      {"garbage", true, "00:00:00"},            // damaged: never locks the wheel
  };
  for (const Case& c : cases) {
    SpinWorld w;  // the clock reads 12:00:00 on 1 June 2025
    w.store.setText("Time_Spin", c.stored);
    w.openSpin();
    EXPECT_EQ(w.canTurn(), c.canTurn) << c.stored;
    EXPECT_EQ(w.timeText(), c.text) << c.stored;
  }
}

TEST(SpinTest, DoublingA150CoinPrizeCollects300) {
  SpinWorld w;
  w.store.setInt("Key_Coin", 7);
  w.openSpin();
  // Loaded before the prize is shown, since the X2 button is expected as soon as the reward panel
  // opens.
  w.loadAd(w.adUnits().rewardX2);
  w.spin().RewardCoins(150, true);
  ASSERT_TRUE(w.at("UI/Spin/Reward/VideoButton").activeSelf()) << "an X2 video is loaded";
  w.seconds(0.6);
  EXPECT_EQ(w.text("UI/Spin/Reward/RewardCoinText"), "150");
  w.tap("UI/Spin/Reward/VideoButton");
  EXPECT_FALSE(w.at("UI/Spin/Reward/VideoButton").activeSelf());
  w.watchAd(w.adUnits().rewardX2);
  // The doubled prize counts up again, so the label needs a second wait before it reads 300.
  w.seconds(0.6);
  EXPECT_EQ(w.text("UI/Spin/Reward/RewardCoinText"), "300");
  w.tap("UI/Spin/Reward/CollectButton");
  // The 7 coins stored at the start plus the doubled 300; the first 150 is not paid on top.
  EXPECT_EQ(w.coins(), 307);
  EXPECT_EQ(w.store.getInt("Key_Coin", 0), 307);
}

TEST(SpinTest, AVideoNotWatchedToTheEndLeavesThePrize) {
  SpinWorld w;
  w.openSpin();
  w.loadAd(w.adUnits().rewardX2);
  w.spin().RewardCoins(20, false);
  w.seconds(0.6);
  w.tap("UI/Spin/Reward/VideoButton");
  auto ad = w.sdk().latest(w.adUnits().rewardX2);
  ad->fireOpening();
  // Closing without a reward event must leave the prize at 20 and still collectable, here as gems.
  ad->fireClosed();  // closed early: no reward
  w.seconds(0.6);
  EXPECT_EQ(w.text("UI/Spin/Reward/RewardCoinText"), "20");
  w.tap("UI/Spin/Reward/CollectButton");
  EXPECT_EQ(w.gems(), 20);
}

TEST(SpinTest, CollectingDuringTheCountUpPaysTheNumberShown) {
  SpinWorld w;
  w.openSpin();
  w.spin().RewardCoins(200, true);
  w.frames(12);  // a fifth of a second into the half-second count-up
  const std::string shown = w.text("UI/Spin/Reward/RewardCoinText");
  const int value = std::stoi(shown);
  EXPECT_GT(value, 0);
  EXPECT_LT(value, 200);
  w.tap("UI/Spin/Reward/CollectButton");  // the count-up runs on during the tap's two frames
  const int paid = w.coins();
  // The payment follows the running number, so it may have grown past the value read before the
  // tap, yet it must stop short of 200.
  EXPECT_GE(paid, value);
  EXPECT_LT(paid, 200);
  // Well past the point where the count-up would have reached 200, so one left running would show
  // in the label or the balance.
  w.seconds(1);
  EXPECT_EQ(w.text("UI/Spin/Reward/RewardCoinText"), std::to_string(paid)) << "the count-up stopped there";
  EXPECT_EQ(w.coins(), paid);
}

}  // namespace
