// The currency shop: the two exchanges (and their event order), the two Daily videos, the
// "Loading" markers, and closing.
#include <gtest/gtest.h>

#include "progression/currency_shop_ui.h"
#include "tests/progression/rewards_fixture.h"

namespace {

using hometest::kHome;
using progbtest::ProgWorld;

// Drives the currency shop through taps on the real home screen and checks the balances, the
// counters and the events that result. ShopWorld seeds the balances, starts the home screen and
// then records the coin and gem events, so totals and firing order can be compared together. The
// video test raises SDK events by hand and steps frames where the screen has to catch up. Each
// test builds its own world, so no balance or loaded ad carries over.
const std::string kShop = kHome + "/Shop_Currency";

struct ShopWorld : ProgWorld {
  std::vector<std::string> events;  // "coin N" / "gem N", in firing order

  // The balances go into the store before the home screen starts, so the game begins with them.
  // The handlers are attached afterwards, so events holds just the changes made from here on.
  void start(int coins, int gems) {
    store.setInt("Key_Coin", coins);
    store.setInt("Key_Gem", gems);
    startHome();
    gameMng().m_gameEvent->Event_CoinChange +=
        [this](int n) { events.push_back("coin " + std::to_string(n)); };
    gameMng().m_gameEvent->Event_GemChange += [this](int n) { events.push_back("gem " + std::to_string(n)); };
  }
  void openShop() {
    tap(kHome + "/Coin-Gem/CoinCounter");
    frame();
  }
  void openShop(int coins, int gems) {
    start(coins, gems);
    openShop();
  }
  bool loadingShown(const std::string& button) {
    return at(kShop + "/Panel/" + button + "/Loading").activeSelf();
  }
};

TEST(CurrencyShopTest, ExchangesNeedTheGemsAndFireTheCoinEventFirst) {
  struct Case {
    const char* button;
    int gems;
    int coinsAfter;
    int gemsAfter;
    std::vector<std::string> events;
  };
  // The small button trades 1 gem for 50 coins, so 12 gems and 10 coins become 11 and 60; the
  // large one trades 10 gems for 550 coins. One gem short leaves both balances alone and fires
  // nothing.
  const Case cases[] = {
      {"Change_550", 10, 560, 0, {"coin 560", "gem 0"}}, {"Change_550", 9, 10, 9, {}},
      {"Change_50", 1, 60, 0, {"coin 60", "gem 0"}},     {"Change_50", 0, 10, 0, {}},
      {"Change_50", 12, 60, 11, {"coin 60", "gem 11"}},
  };
  for (const Case& c : cases) {
    ShopWorld w;
    w.openShop(10, c.gems);
    ASSERT_TRUE(w.at(kShop).activeSelf());
    w.tap(kShop + "/Panel/" + c.button);
    EXPECT_EQ(w.events, c.events) << c.button << " with " << c.gems;
    // The fallback of -1 tells a missing key from a balance of 0.
    EXPECT_EQ(w.store.getInt("Key_Coin", -1), c.coinsAfter) << c.button << " with " << c.gems;
    EXPECT_EQ(w.store.getInt("Key_Gem", -1), c.gemsAfter) << c.button << " with " << c.gems;
    EXPECT_EQ(w.text(kHome + "/Coin-Gem/CoinCounter/Text"), std::to_string(c.coinsAfter));
  }
}

TEST(CurrencyShopTest, DailyVideosPayWhenWatchedAndTheMarkersFollowTheLoad) {
  ShopWorld w;
  w.openShop(5, 1);
  EXPECT_TRUE(w.loadingShown("Ads_Gem")) << "nothing loaded yet";
  EXPECT_TRUE(w.loadingShown("Ads_Coin"));
  w.tap(kShop + "/Panel/Ads_Coin");  // with nothing loaded: pays nothing
  EXPECT_TRUE(w.events.empty());

  // Both buttons draw on this one ad unit, which is why a single load clears both markers and a
  // single watched video brings both back.
  const std::string daily = w.adUnits().rewardDaily;
  w.loadAd(daily);
  EXPECT_FALSE(w.loadingShown("Ads_Gem"));
  EXPECT_FALSE(w.loadingShown("Ads_Coin"));
  w.tap(kShop + "/Panel/Ads_Gem");
  w.watchAd(daily);
  // The gem video adds 2 to the starting 1.
  EXPECT_EQ(w.events, (std::vector<std::string>{"gem 3"}));
  EXPECT_EQ(w.store.getInt("Key_Gem", -1), 3);
  w.frame();
  EXPECT_TRUE(w.loadingShown("Ads_Gem")) << "both markers show until the next video has loaded";
  EXPECT_TRUE(w.loadingShown("Ads_Coin"));

  auto next = w.sdk().latest(daily);
  next->fireLoaded();
  w.frame();
  w.frame();
  EXPECT_FALSE(w.loadingShown("Ads_Coin"));
  w.tap(kShop + "/Panel/Ads_Coin");
  auto ad = w.sdk().latest(daily);
  // Opening and closing without the earned-reward event stands for a player who quits early.
  ad->fireOpening();
  ad->fireClosed();  // closed before the end
  w.frame();
  EXPECT_EQ(w.events, (std::vector<std::string>{"gem 3"})) << "an unfinished video pays nothing";

  w.sdk().latest(daily)->fireLoaded();
  w.frame();
  w.tap(kShop + "/Panel/Ads_Coin");
  w.watchAd(daily);
  EXPECT_EQ(w.events, (std::vector<std::string>{"gem 3", "coin 105"}));
}

TEST(CurrencyShopTest, BackTurnsTheNativeAdBackOnAndSlidesTheShopAway) {
  ShopWorld w;
  w.start(0, 0);
  EXPECT_TRUE(w.nativeAdPanelShown());
  w.openShop();
  EXPECT_FALSE(w.nativeAdPanelShown()) << "the shop covers the home screen";
  w.tap(kShop + "/Panel/BackButton");
  EXPECT_TRUE(w.nativeAdPanelShown());
  EXPECT_TRUE(w.animator(kShop).isInState("Off"));
  w.seconds(0.5);
  EXPECT_FALSE(w.at(kShop).activeSelf());
  w.tap(kHome + "/Coin-Gem/GemCounter");
  EXPECT_TRUE(w.at(kShop).activeSelf()) << "shown again";
  w.tap(kShop + "/Panel/Change_50");
  EXPECT_TRUE(w.events.empty()) << "still no gems";
}

TEST(CurrencyShopTest, TheTemplateNameIsASetting) {
  test_support::GameWorld::Setup setup = hometest::homeSetup();
  // The setting must be in place before the world is built; the name it gives is also the name of
  // the object under the home root.
  setup.settings.push_back("currency_shop_template=Gem_Store");
  ProgWorld w(setup);
  w.startHome();
  w.tap(kHome + "/Coin-Gem/CoinCounter");
  EXPECT_TRUE(w.at(kHome + "/Gem_Store").activeSelf());
  EXPECT_NE(w.at(kHome + "/Gem_Store").getComponent<game::CurrencyShopUI>(), nullptr);
}

}  // namespace
