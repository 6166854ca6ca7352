// The unlock shop on the home screen: which records are listed and how they fill rows, buying
// slime types with coins or gems, colours and decorations, the refresh on a later showing and
// the tab buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/game_data_mng.h"
#include "platform/store/memory_store.h"
#include "platform/ui/scroll_view.h"
#include "progression/archivement_ui.h"
#include "tests/progression/progression_fixture.h"

namespace {

using progtest::kShopLists;
using progtest::ProgWorld;
using progtest::Type;
using Rows = std::vector<std::vector<std::string>>;

// Checks the unlock shop's three lists by tapping through the whole game and reading back the
// store, the labels and the gallery. openShop moves to the shop tab; entries are then found by
// name in the shop's maps or by row path for a tap. A slime sale reaches the unlock count, the
// gallery badge and the saved list, and one test pins the order in which they change. Slime
// entries keep their price in child 0, colour and decoration entries in child 2, which is the
// holder index priceLabel needs.
const std::string kSlimes = kShopLists + "Content_Slime";
const std::string kColors = kShopLists + "Content_Color";
const std::string kDecorations = kShopLists + "Content_Decorations";

// Half a second passes so that the tab change is over before anything is read or tapped.
void openShop(ProgWorld& w) {
  w.tap(hometest::kTabs + "Tab_Shop");
  w.seconds(0.5);
}

// The entry must have a text under that child, since the result is dereferenced at once.
eng::Text& priceLabel(eng::GameObject& entry, size_t holder) {
  return *entry.child(holder)->getComponentInChildren<eng::Text>(true);
}

TEST(ShopTest, OnlyLockedSaleableRecordsAreListedTwoToARow) {
  struct Case {
    std::vector<Type> types;
    const char* unlocked;
    Rows rows;
  };
  // Types without a kind sell for gold. Free and video types are left out and so are those already
  // unlocked, and the rest close up: in the last case V and B drop out, giving A and C in one row
  // and D in the next.
  const Case cases[] = {
      {{{"Free"}, {"Video", 0, true, "video"}}, "", {{}}},  // nothing to sell: one empty row
      {{{"A", 10, true}, {"B", 5, true, "gem"}, {"Free"}, {"C", 10, true}}, "", {{"A", "B"}, {"C"}}},
      {{{"A", 10, true}, {"V", 0, true, "video"}, {"B", 10, true}, {"C", 10, true}, {"D", 1, true, "gem"}},
       "B",
       {{"A", "C"}, {"D"}}},
  };
  for (const Case& c : cases) {
    ProgWorld w(c.types);
    w.store.setText("Key_Unlock_Slime", c.unlocked);
    w.startHome();
    openShop(w);
    EXPECT_EQ(w.rows(kSlimes), c.rows);
    size_t listed = 0;
    for (const auto& r : c.rows) listed += r.size();
    EXPECT_EQ(w.shop().m_dic_Slime.size(), listed);
  }
}

TEST(ShopTest, ColourAndDecorationEntriesFromTheShippedCatalogs) {
  ProgWorld w;
  // These two are missing from the expected rows, as a colour that is already unlocked is not
  // listed.
  w.store.setText("Key_Color_Unlock", "Mint,Teal");
  w.startHome();
  openShop(w);
  EXPECT_EQ(w.rows(kColors),
            (Rows{{"Peach", "Lavender"}, {"Sky", "Coral"}, {"Lime", "Gold"}, {"Midnight", "Licorice"}}));
  eng::GameObject& peach = *w.shop().m_dic_Color.at("Peach");
  eng::Color tint = peach.child(0)->getComponent<eng::Image>()->color;
  EXPECT_NEAR(tint.r, 1.0f, 1e-4);
  EXPECT_NEAR(tint.g, 190 / 255.0f, 1e-4);
  EXPECT_NEAR(tint.b, 150 / 255.0f, 1e-4);
  EXPECT_EQ(priceLabel(peach, 2).text, "150");

  Rows decorations = w.rows(kDecorations);
  ASSERT_EQ(decorations.size(), 5u);
  EXPECT_EQ(decorations.back(), std::vector<std::string>{"Butterflies"});
  eng::GameObject& confetti = *w.shop().m_dic_Decoration.at("Confetti");
  for (eng::Image* image : confetti.child(0)->getComponentsInChildren<eng::Image>(true)) {
    EXPECT_EQ(image->sprite->name, "1_4");
    // The tilt has no fixed value, so only its range is checked; the small margin below 0 allows
    // for rounding.
    const float angle = image->transform().localEulerAngles().z;
    EXPECT_GE(angle, -0.01f);
    EXPECT_LT(angle, 179.5f);
  }
  EXPECT_EQ(priceLabel(confetti, 2).text, "150");
}

struct BuyCase {
  const char* kind;
  int price, balance;
  bool buys;
};

TEST(ShopTest, BuyingASlimeTypeWithEnoughAndTooLittle) {
  const BuyCase cases[] = {
      {"gem", 15, 15, true},
      {"gem", 15, 14, false},
      {"gold", 300, 300, true},
      {"gold", 300, 299, false},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.balance));
    const bool gem = std::string(c.kind) == "gem";
    ProgWorld w({{"Free"}, {"Locked", c.price, true, c.kind}});
    w.store.setInt(gem ? "Key_Gem" : "Key_Coin", c.balance);
    // Starts at 2, so a sale must give 3; starting from 0 could not tell adding one from writing
    // 1.
    w.store.setInt("Slime_Unlock", 2);
    w.startHome();
    openShop(w);
    eng::GameObject& entry = *w.shop().m_dic_Slime.at("Locked");
    eng::GameObject& icon = *entry.child(0)->child(gem ? 2 : 1);
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_FALSE(entry.child(0)->child(gem ? 1 : 2)->activeSelf()) << "the other currency's icon";
    EXPECT_EQ(priceLabel(entry, 0).text, std::to_string(c.price));

    w.tap(kSlimes + "/Row_1/Locked");
    const int left = c.buys ? c.balance - c.price : c.balance;
    EXPECT_EQ(w.store.getInt(gem ? "Key_Gem" : "Key_Coin", -1), left);
    EXPECT_EQ(w.store.getText("Key_Unlock_Slime", "?"), c.buys ? "Locked" : "?");
    EXPECT_EQ(w.store.getInt("Slime_Unlock", -1), c.buys ? 3 : 2);
    EXPECT_EQ(priceLabel(entry, 0).text, c.buys ? "Unlocked!" : std::to_string(c.price));
    EXPECT_EQ(icon.activeSelf(), !c.buys);
    EXPECT_EQ(w.currencyShopOpen(), !c.buys);
    // The gallery already shows it unlocked.
    EXPECT_EQ(w.gallery().entryOf(1)->child(1)->activeSelf(), !c.buys);

    // A further tap after a sale changes nothing.
    if (c.buys) {
      // The winning balances equal the price, so 0 is left; a second attempt to pay would fall
      // short and open the currency shop, which is why that is checked too.
      w.tap(kSlimes + "/Row_1/Locked");
      EXPECT_EQ(w.store.getInt(gem ? "Key_Gem" : "Key_Coin", -1), 0);
      EXPECT_EQ(w.store.getText("Key_Unlock_Slime", "?"), "Locked");
      EXPECT_EQ(w.store.getInt("Slime_Unlock", -1), 3);
      EXPECT_FALSE(w.currencyShopOpen());
    }
  }
}

// The in-memory store, calling `onWrite` before each write.
struct WatchedStore : eng::MemoryStore {
  std::function<void(std::string_view key)> onWrite;
  // The hook runs before the value changes, so it still reads the old one.
  void setInt(std::string_view key, int v) override {
    if (onWrite) onWrite(key);
    MemoryStore::setInt(key, v);
  }
  void setText(std::string_view key, std::string_view v) override {
    if (onWrite) onWrite(key);
    MemoryStore::setText(key, v);
  }
};

TEST(ShopTest, ABuyCountsTowardsTheUnlockGoalsAndShowsInTheGalleryBeforeTheListIsSaved) {
  test_support::GameWorld::Setup setup = progtest::withCatalog({{"Locked", 10, true}});
  WatchedStore* watched = nullptr;
  // Copies the catalog step out of setup before replacing it, or the test's types would be lost.
  // watched is taken by reference because the store exists only once the world is being built.
  setup.beforeContent = [catalog = setup.beforeContent, &watched](eng::World& w) {
    catalog(w);
    auto store = std::make_unique<WatchedStore>();
    // The services own the store from here; this plain pointer is just for setting the hook and is
    // good as long as the world.
    watched = store.get();
    w.services().set<eng::KeyValueStore>(std::move(store));
  };
  ProgWorld w(setup);
  w.store.setInt("Key_Coin", 10);
  w.startHome();
  openShop(w);
  bool countedFirst = false, galleryFirst = false;
  // Samples the state at the moment the unlock list is about to be written. Both flags start
  // false, so the test also fails if that write never comes.
  watched->onWrite = [&](std::string_view key) {
    if (key != "Key_Unlock_Slime") return;
    countedFirst = w.store.getInt("Slime_Unlock", 0) == 1;
    galleryFirst = !w.gallery().entryOf(0)->child(1)->activeSelf();
  };
  w.tap(kSlimes + "/Row_1/Locked");
  EXPECT_EQ(w.store.getText("Key_Unlock_Slime", ""), "Locked");
  EXPECT_TRUE(countedFirst) << "the unlock counted before the unlock list is saved";
  EXPECT_TRUE(galleryFirst) << "the gallery shows it unlocked before the unlock list is saved";
  EXPECT_EQ(w.gameMng().m_achivement->m_Number_Unlock, 1);
  w.tap(hometest::kTabs + "Tab_Achievements");
  w.seconds(0.5);
  const std::string unlock1 = hometest::kPanels + "Achievements/Scroll View/Viewport/Content/Goal_4/Claim";
  EXPECT_TRUE(w.get<eng::Button>(unlock1).interactable) << "the first unlock goal is reached";
}

TEST(ShopTest, ABoughtColourReadsUnlockedWithNoHandlerOnTheNextShowing) {
  ProgWorld w;
  // 200 coins pay 150 for Mint and leave 50, too few for Peach at 150.
  w.store.setInt("Key_Coin", 200);
  w.startHome();
  openShop(w);
  // The shop opens on the slime list, so the colour list has to be brought up before its entries
  // can be tapped.
  w.tap(hometest::kPanels + "Shop/Tabs/Tab_Color");
  // Both references are kept across hiding and showing the panel, so the refresh must change these
  // objects and not build new ones.
  eng::GameObject& mint = *w.shop().m_dic_Color.at("Mint");
  eng::GameObject& peach = *w.shop().m_dic_Color.at("Peach");
  w.tap(kColors + "/Row_1/Mint");
  EXPECT_EQ(w.store.getText("Key_Color_Unlock", ""), "Mint");
  EXPECT_EQ(w.data().m_Number_Coin, 50);
  EXPECT_EQ(priceLabel(mint, 2).text, "Unlocked!");
  EXPECT_FALSE(mint.child(2)->child(1)->activeSelf());
  EXPECT_EQ(mint.getComponent<eng::Button>()->onClick.listenerCount(), 1u) << "stays bound until a refresh";

  // Too few coins for Peach: the currency shop, nothing paid.
  w.tap(kColors + "/Row_1/Peach");
  EXPECT_TRUE(w.currencyShopOpen());
  EXPECT_EQ(w.data().m_Number_Coin, 50);
  w.ui().m_CurrencyShop_Obj->setActive(false);

  // A decoration unlocked elsewhere, then the panel hidden and shown again.
  w.data().Func_Unlock_Decoration("Bubbles");
  w.tap(hometest::kTabs + "Tab_Gallery");
  w.seconds(0.5);
  openShop(w);
  EXPECT_EQ(mint.getComponent<eng::Button>()->onClick.listenerCount(), 0u);
  EXPECT_EQ(priceLabel(mint, 2).text, "Unlocked!");
  eng::GameObject& bubbles = *w.shop().m_dic_Decoration.at("Bubbles");
  EXPECT_EQ(bubbles.getComponent<eng::Button>()->onClick.listenerCount(), 0u);
  EXPECT_EQ(priceLabel(bubbles, 2).text, "Unlocked!");
  EXPECT_FALSE(bubbles.child(2)->child(1)->activeSelf());
  // Exactly one listener, so a refresh must not bind the buy handler a second time.
  EXPECT_EQ(peach.getComponent<eng::Button>()->onClick.listenerCount(), 1u) << "still for sale";
  EXPECT_EQ(priceLabel(peach, 2).text, "150");
}

TEST(ShopTest, TabsSwapTheListAndTheSelectedButton) {
  ProgWorld w;
  w.startHome();
  openShop(w);
  const std::string tabs = hometest::kPanels + "Shop/Tabs/";
  auto* scroll = w.at(hometest::kPanels + "Shop/Scroll View").getComponent<eng::ScrollView>();
  EXPECT_EQ(scroll->content.get(), &w.at(kSlimes));

  w.tap(tabs + "Tab_Decoration");
  EXPECT_FALSE(w.at(kSlimes).activeSelf());
  EXPECT_FALSE(w.at(kColors).activeSelf());
  EXPECT_TRUE(w.at(kDecorations).activeSelf());
  EXPECT_EQ(scroll->content.get(), &w.at(kDecorations));
  EXPECT_EQ(w.shop().nowButtonClick(), &w.at(tabs + "Tab_Decoration"));
  // The loop covers Tab_Slime too, whose list was showing first, so it must now read as
  // unselected: the plain picture and a height of 182.6.
  for (const char* tab : {"Tab_Slime", "Tab_Color", "Tab_Decoration"}) {
    SCOPED_TRACE(tab);
    eng::GameObject& t = w.at(tabs + tab);
    const bool selected = std::string(tab) == "Tab_Decoration";
    EXPECT_EQ(t.getComponent<eng::Image>()->sprite,
              selected ? w.shop().m_Sprite_Button_Click : w.shop().m_Sprite_Button_Disable);
    EXPECT_FLOAT_EQ(t.transform().rectData().size.x, 358);
    EXPECT_FLOAT_EQ(t.transform().rectData().size.y, selected ? 221.9f : 182.6f);
  }
}

}  // namespace
