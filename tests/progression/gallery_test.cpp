// The gallery on the home screen: rows of two in catalog order, the badges of locked types,
// paying in coins or gems, video unlocks that pay only on a reward, and playing a type.
#include <gtest/gtest.h>

#include "core/game_data_mng.h"
#include "platform/render/mesh_renderer.h"
#include "play/mesh_deformer_input.h"
#include "play/slime_sellect.h"
#include "tests/progression/progression_fixture.h"

namespace {

using progtest::kGalleryList;
using progtest::ProgWorld;
using progtest::Type;
using Rows = std::vector<std::vector<std::string>>;

// Builds the whole game around small catalogs written in each test and checks the gallery by
// tapping entries at the paths entryPath makes. Entries are addressed two ways: by row and name
// for a tap, and by catalog index through entryOf for a look at the badges, child 0 for a video
// and child 1 for a price. A tap on a locked type tries to pay or shows a video and does not play;
// once unlocked, a later tap does. Store values are set before startHome, since the gallery reads
// the unlock list when it is built.
std::string entryPath(const std::string& row, const std::string& name) {
  return kGalleryList + "/" + row + "/" + name;
}

struct RowsCase {
  int count;
  Rows rows;
};

TEST(GalleryTest, TwoEntriesToARowInCatalogOrder) {
  const RowsCase cases[] = {
      {0, {}},
      {1, {{"T0"}}},
      {4, {{"T0", "T1"}, {"T2", "T3"}}},
      {5, {{"T0", "T1"}, {"T2", "T3"}, {"T4"}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<Type> types;
    // Every second type is locked, which shows that a lock neither hides an entry nor moves it:
    // with 5 types T1 and T3 are locked and T4 still ends alone in the third row.
    for (int i = 0; i < c.count; ++i) types.push_back({"T" + std::to_string(i), 10, i % 2 == 1});
    ProgWorld w(types);
    w.startHome();
    EXPECT_EQ(w.rows(kGalleryList), c.rows);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(w.gallery().entryOf(i)->name, "T" + std::to_string(i));
    // An empty catalog counts as built too: no rows and a count of 0, yet isStart is set.
    EXPECT_TRUE(w.gallery().isStart);
    EXPECT_EQ(w.gallery().numberNow, c.count);
  }
}

struct BadgeCase {
  const char* name;
  bool video, price;
  const char* priceText;
  const char* currency;  // the price badge's picture
};

TEST(GalleryTest, BadgesShowWhatUnlockingTakes) {
  ProgWorld w({{"Free"},
               {"Gold", 300, true, "gold"},
               {"Gem", 15, true, "gem"},
               {"Video", 0, true, "video"},
               {"Bought", 500, true, "gold"}});
  // The blanks around the name must not stop the match, or "Bought" would show its price of 500.
  w.store.setText("Key_Unlock_Slime", " Bought ");
  w.startHome();
  const BadgeCase cases[] = {
      {"Free", false, false, "", ""},
      {"Gold", false, true, "300", "ui/icon_coin"},
      {"Gem", false, true, "15", "ui/icon_gem"},
      {"Video", true, false, "", ""},
      {"Bought", false, false, "", ""},
  };
  for (int n = 0; n < 5; ++n) {
    const BadgeCase& c = cases[n];
    SCOPED_TRACE(c.name);
    eng::GameObject& entry = *w.gallery().entryOf(n);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_TRUE(entry.activeSelf());
    EXPECT_EQ(entry.getComponent<eng::Image>()->sprite->name, std::string("slime_") + c.name);
    EXPECT_EQ(entry.child(0)->activeSelf(), c.video);
    EXPECT_EQ(entry.child(1)->activeSelf(), c.price);
    // Text and picture are compared just for a visible price badge, so what a hidden one holds is
    // left open.
    if (c.price) {
      EXPECT_EQ(entry.child(1)->getComponentInChildren<eng::Text>(true)->text, c.priceText);
      EXPECT_EQ(entry.child(1)->child(0)->getComponent<eng::Image>()->sprite->name, c.currency);
    }
  }
}

struct PayCase {
  const char* kind;
  int price, balance;
  bool unlocks;
};

TEST(GalleryTest, PayingWithEnoughAndTooLittle) {
  // A balance equal to the price is enough: 300 pays 300 and leaves 0, 1000 leaves 700, and 299
  // stays 299.
  const PayCase cases[] = {
      {"gold", 300, 300, true}, {"gold", 300, 299, false}, {"gold", 300, 1000, true},
      {"gem", 15, 15, true},    {"gem", 15, 14, false},
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.balance));
    // The free type fills the first place, which puts "Locked" at index 1 but still in Row_1.
    ProgWorld w({{"Free"}, {"Locked", c.price, true, c.kind}});
    const bool gem = std::string(c.kind) == "gem";
    w.store.setInt(gem ? "Key_Gem" : "Key_Coin", c.balance);
    w.startHome();
    std::vector<int> totals;
    // Listens to the currency being spent, after startHome, so totals holds what the tap itself
    // sends.
    auto& hub = *w.gameMng().m_gameEvent;
    (gem ? hub.Event_GemChange : hub.Event_CoinChange) += [&](int n) { totals.push_back(n); };

    w.tap(entryPath("Row_1", "Locked"));
    const int left = c.unlocks ? c.balance - c.price : c.balance;
    EXPECT_EQ(gem ? w.data().m_Number_Gem : w.data().m_Number_Coin, left);
    EXPECT_EQ(w.store.getInt(gem ? "Key_Gem" : "Key_Coin", -1), left);
    // The "?" fallback comes back when the key was never written, so a refused purchase must leave
    // the list unsaved.
    EXPECT_EQ(w.store.getText("Key_Unlock_Slime", "?"), c.unlocks ? "Locked" : "?");
    EXPECT_EQ(w.currencyShopOpen(), !c.unlocks);
    EXPECT_FALSE(w.playScreenOpen()) << "the paying tap does not play";
    eng::GameObject& entry = *w.gallery().entryOf(1);
    EXPECT_EQ(entry.child(1)->activeSelf(), !c.unlocks) << "price badge";
    if (c.unlocks) {
      EXPECT_EQ(totals, std::vector<int>{left}) << "the event carries the new total";
      EXPECT_EQ(w.at(hometest::kHome + (gem ? "/Coin-Gem/GemCounter/Text" : "/Coin-Gem/CoinCounter/Text"))
                    .getComponent<eng::Text>()
                    ->text,
                std::to_string(left));
      ASSERT_EQ(w.analytics.sent.size(), 1u);
      EXPECT_EQ(w.analytics.sent[0].name, "Gallery");
      EXPECT_EQ(w.analytics.sent[0].params,
                (eng::AnalyticsParams{{"Type", "Gallery Unlock"}, {"Other", ""}}));
      EXPECT_EQ(w.store.getInt("Slime_Unlock", 0), 0) << "gallery unlocks are not counted";
      // The next tap plays.
      w.tap(entryPath("Row_1", "Locked"));
      EXPECT_TRUE(w.playScreenOpen());
      EXPECT_EQ(w.gameMng().m_dataSlimeNow.m_Name, "Locked");
      EXPECT_EQ(gem ? w.data().m_Number_Gem : w.data().m_Number_Coin, left) << "paid once";
    } else {
      EXPECT_TRUE(totals.empty());
      EXPECT_TRUE(w.analytics.sent.empty());
      EXPECT_EQ(w.ui().m_CurrencyShop_Obj->parent(), &w.at(hometest::kHome)) << "under the home counters";
    }
  }
}

TEST(GalleryTest, AFreeTypePlaysOnTheFirstTap) {
  ProgWorld w({{"Free"}, {"Crowned", 0, false, "gold", true}});
  w.startHome();
  game::GameMng& g = w.gameMng();
  // Switched off by hand so that finding it enabled later proves the tap did it.
  g._deformerInput->setEnabled(false);
  w.tap(entryPath("Row_1", "Free"));

  EXPECT_EQ(g.m_dataSlimeNow.m_Name, "Free");
  ASSERT_TRUE(g.m_dataSlimeNow.m_Material);
  EXPECT_EQ(g.m_dataSlimeNow.m_Material->name, "mat_Free");
  EXPECT_TRUE(g._deformerInput->enabled()) << "touch input back on";
  EXPECT_TRUE(w.playScreenOpen());
  EXPECT_FALSE(w.at(hometest::kHome).activeSelf());
  eng::GameObject& slime = g.m_slimeSellect->gameObject();
  EXPECT_TRUE(slime.activeSelf());
  auto* renderer = g.m_slimeSellect->m_Slime_Sphere->getComponent<eng::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Compares the material itself, so the sphere must carry the one chosen in the gallery and not
  // merely one of the same name.
  EXPECT_EQ(renderer->sharedMaterial, g.m_dataSlimeNow.m_Material);
  EXPECT_EQ(w.store.getText("Key_Unlock_Slime", "?"), "?") << "nothing unlocked or stored";
  ASSERT_EQ(w.analytics.sent.size(), 1u);
  EXPECT_EQ(w.analytics.sent[0].params.at("Type"), "Play Gallery");

  // The decoration button shows only for a type without a decoration object.
  EXPECT_TRUE(w.decorationButtonShown());
  // The home screen has to be back before the second entry can be tapped.
  w.ui().Func_Show_MainMenu();
  w.frame();
  w.tap(entryPath("Row_1", "Crowned"));
  EXPECT_TRUE(w.playScreenOpen());
  EXPECT_FALSE(w.decorationButtonShown());
}

TEST(GalleryTest, AVideoUnlocksOnlyWhenTheRewardIsEarned) {
  ProgWorld w({{"Free"}, {"Video", 0, true, "video"}});
  w.startHome();
  const std::string video = entryPath("Row_1", "Video");

  const std::string unlockAds = w.adUnits().rewardUnlock;

  // Closed before the reward: nothing.
  auto ad = w.loadAd(unlockAds);
  w.tap(video);
  EXPECT_EQ(ad->showCount(), 1);
  // Closed with no earned-reward event; the three frames give a late unlock time to appear before
  // the checks.
  ad->fireClosed();
  w.frames(3);
  EXPECT_TRUE(w.data().m_lise_Slime_Unlock.empty());
  EXPECT_TRUE(w.gallery().entryOf(1)->child(0)->activeSelf()) << "still locked";
  EXPECT_TRUE(w.analytics.sent.empty());

  // No ad loaded: the tap starts a load and unlocks nothing.
  w.tap(video);
  EXPECT_TRUE(w.data().m_lise_Slime_Unlock.empty());

  // Watched to the reward.
  ad = w.loadAd(unlockAds);
  w.tap(video);
  EXPECT_TRUE(w.data().m_lise_Slime_Unlock.empty()) << "not before the reward";
  // The reward alone unlocks, without a close event; the frame lets the game act on it.
  ad->fireUserEarnedReward();
  w.frame();
  EXPECT_EQ(w.store.getText("Key_Unlock_Slime", ""), "Video");
  EXPECT_FALSE(w.gallery().entryOf(1)->child(0)->activeSelf());
  ASSERT_EQ(w.analytics.sent.size(), 1u);
  EXPECT_EQ(w.analytics.sent[0].params.at("Type"), "Gallery Unlock");
  EXPECT_EQ(w.data().m_Number_Coin, 0);
  EXPECT_FALSE(w.playScreenOpen());
  w.tap(video);
  EXPECT_TRUE(w.playScreenOpen()) << "the next tap plays";
}

TEST(GalleryTest, ASaleInTheShopShowsAtOnceOrIsBuiltUnlocked) {
  // After the gallery was built: no badge at once, plays on the next tap.
  {
    ProgWorld w({{"Free"}, {"Gold", 100, true, "gold"}});
    w.store.setInt("Key_Coin", 100);
    w.startHome();
    // The same order as a sale: the gallery is told first, by catalog index, and then the unlock
    // list is filled. With the name on the list a tap plays and leaves the 100 coins alone.
    w.gallery().Func_Add_New_Slime(1);
    w.data().Func_Unlock_Slime("Gold");
    EXPECT_FALSE(w.gallery().entryOf(1)->child(1)->activeSelf());
    w.tap(entryPath("Row_1", "Gold"));
    EXPECT_TRUE(w.playScreenOpen());
    EXPECT_EQ(w.data().m_Number_Coin, 100);
  }
  // Before the build: nothing happens to entries that do not exist; the build reads the list.
  {
    ProgWorld w({{"Free"}, {"Gold", 100, true, "gold"}});
    w.store.setText("Key_Unlock_Slime", "Gold");  // sold before the gallery first ran
    auto& gallery = w.get<game::GalleryUi>(hometest::kPanels + "Gallery");
    // With no entries built yet the call must leave the count at 0 and isStart unset, so that
    // startMain still builds the gallery from the stored list.
    gallery.Func_Add_New_Slime(1);
    EXPECT_EQ(gallery.numberNow, 0);
    EXPECT_FALSE(gallery.isStart);
    w.startMain();
    EXPECT_FALSE(gallery.entryOf(1)->child(1)->activeSelf());
    EXPECT_FALSE(gallery.entryOf(1)->child(0)->activeSelf());
  }
}

}  // namespace
