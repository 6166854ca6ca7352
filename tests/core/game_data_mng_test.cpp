// The player data store: what it loads, the unlock-list text, and balances that change only
// through the event hub and are stored at once.
#include <gtest/gtest.h>

#include <climits>

#include "core/text_util.h"
#include "tests/core/core_fixture.h"

namespace {

using coretest::CoreWorld;

TEST(GameDataMngTest, EmptyStoreDefaults) {
  CoreWorld w;
  w.startMain();
  game::GameDataMng& d = w.data();
  EXPECT_EQ(d.m_Number_Coin, 0);
  EXPECT_EQ(d.m_Number_Gem, 0);
  // Vibration is on until the player turns it off, unlike the balances, which start at zero.
  EXPECT_TRUE(w.gameMng().m_Is_Varate);
  EXPECT_EQ(d.m_number_Createed, 0);
  EXPECT_TRUE(d.m_lise_Slime_Unlock.empty());
  EXPECT_TRUE(d.m_lise_Color_Unlock.empty());
  EXPECT_TRUE(d.m_lise_Decoration_Unlock.empty());
  EXPECT_TRUE(d.m_IsFirstPlay);
  EXPECT_TRUE(d.m_list_slimeDatas_User.empty());
  EXPECT_TRUE(w.store.entries().empty()) << "loading writes nothing";
}

TEST(GameDataMngTest, RestoresStoredStateAndBuildsListsInCatalogOrder) {
  CoreWorld w;
  // The store is filled before startMain because the player data is read while the main scene is
  // built; values set later would not be seen here.
  w.store.setInt("Key_Coin", 100);
  w.store.setInt("Key_Gem", 5);
  w.store.setInt("Key_Varate", 0);
  w.store.setInt("Key_Slime_Created", 3);
  w.store.setText("DIY_Slime_Topping_And_Color", ";;;");  // three stored creations
  // A stored 1 means the first play is already behind the player, so the flag in memory is the
  // opposite of the stored number.
  w.store.setInt("Key_FirstPlay", 1);
  w.store.setText("Key_Unlock_Slime", "Lemon Zest,Galaxy");
  w.store.setText("Key_Decoration_Unlock", "Confetti");
  w.startMain();
  game::GameDataMng& d = w.data();
  EXPECT_EQ(d.m_Number_Coin, 100);
  EXPECT_EQ(d.m_Number_Gem, 5);
  EXPECT_FALSE(w.gameMng().m_Is_Varate);
  EXPECT_EQ(d.m_number_Createed, 3);
  EXPECT_FALSE(d.m_IsFirstPlay);
  EXPECT_EQ(d.m_lise_Slime_Unlock, (std::vector<std::string>{"Lemon Zest", "Galaxy"}));
  EXPECT_EQ(d.m_lise_Decoration_Unlock, (std::vector<std::string>{"Confetti"}));

  auto colors = d.m_colorType;
  ASSERT_EQ(d.m_list_colorDatas_Default.size(), colors->itemColors.size());
  for (size_t i = 0; i < colors->itemColors.size(); ++i) {
    EXPECT_EQ(d.m_list_colorDatas_Default[i].m_nameColor, colors->itemColors[i].m_nameColor);
    // The built record's m_isUnlock is the catalog's m_isLock copied without inversion, so true
    // here stands for a locked colour.
    EXPECT_EQ(d.m_list_colorDatas_Default[i].m_isUnlock, colors->itemColors[i].m_isLock);
  }
  auto creator = game::loadSlimeType(w.world);
  ASSERT_EQ(d.m_list_slimeDatas_Default.size(), creator->itemSlimes.size());
  EXPECT_EQ(d.m_list_slimeDatas_Default[1].m_name, creator->itemSlimes[1].m_nameSlime);
  EXPECT_EQ(d.m_list_slimeDatas_Default[1].m_texture2D, creator->itemSlimes[1].m_Texture);
  auto decorations = game::loadDecorationsType(w.world);
  ASSERT_EQ(d.m_list_decorationDatas_Default.size(), decorations->itemDecorations.size());
  const auto& src = decorations->itemDecorations[4];
  const auto& built = d.m_list_decorationDatas_Default[4];
  EXPECT_EQ(built.m_name, src.m_nameDecoration);
  EXPECT_EQ(built.m_money_unlock, src.m_money_unlock);
  EXPECT_EQ(built.m_isLock, src.m_isLock);
  EXPECT_EQ(built.m_isWhite, src.m_Is_White);
  ASSERT_TRUE(d.m_slimeTypeDatas);
  EXPECT_FALSE(d.m_slimeTypeDatas->dataTypes.empty());
}

TEST(GameDataMngTest, UnlockListTextIsReadByTheRule) {
  struct Case {
    const char* stored;
    std::vector<std::string> names;
  };
  // The rule: split at commas, trim spaces, tabs and line ends from each piece, and drop pieces
  // left empty. Blanks inside a name and repeated names stay. So " Red , ,Blue," splits into four
  // pieces, of which the second and the last are empty, leaving Red and Blue.
  const Case cases[] = {
      {"", {}},         {" Red , ,Blue,", {"Red", "Blue"}}, {",,,", {}},
      {"Red", {"Red"}}, {"Red,Red", {"Red", "Red"}},        {"\tHot Pink\n,\r Sky ", {"Hot Pink", "Sky"}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(game::readUnlockList(c.stored), c.names);
  }
  EXPECT_EQ(game::writeUnlockList({}), "");
  EXPECT_EQ(game::writeUnlockList({"A"}), "A");
  // No comma follows the last name, and reading this text back gives the same three names.
  EXPECT_EQ(game::writeUnlockList({"A", "B", "C"}), "A,B,C");
}

TEST(GameDataMngTest, UnlockingTrimsAppendsAndRewritesTheWholeList) {
  CoreWorld w;
  w.store.setText("Key_Color_Unlock", " Red , ,Blue,");
  w.startMain();
  game::GameDataMng& d = w.data();
  ASSERT_EQ(d.m_lise_Color_Unlock, (std::vector<std::string>{"Red", "Blue"}));
  // The text is written anew from the list in memory, not extended, so the stray blanks and empty
  // pieces of the old value disappear along with the blank after Green.
  d.Func_Unlock_Color("Green ");
  EXPECT_EQ(w.store.getText("Key_Color_Unlock", ""), "Red,Blue,Green");
  d.Func_Unlock_Slime("  Galaxy");
  d.Func_Unlock_Decoration("Stars");
  EXPECT_EQ(w.store.getText("Key_Unlock_Slime", ""), "Galaxy");
  EXPECT_EQ(w.store.getText("Key_Decoration_Unlock", ""), "Stars");
}

TEST(GameDataMngTest, DuplicateUnlocksAreKeptAcrossARestart) {
  CoreWorld w;
  w.store.setText("Key_Color_Unlock", "Red");
  w.startMain();
  // Unlocking does not look for the name first, so a second Red is appended, and reading the list
  // back does not merge the two.
  w.data().Func_Unlock_Color("Red");
  EXPECT_EQ(w.store.getText("Key_Color_Unlock", ""), "Red,Red");

  // Back from a mini-game: the main scene is built again and reads the store again.
  w.world.loadSceneNow(0);
  // The data object is fetched again after this frame, because the rebuilt scene has a new one.
  w.frame();
  EXPECT_EQ(w.data().m_lise_Color_Unlock, (std::vector<std::string>{"Red", "Red"}));
}

TEST(GameDataMngTest, AddingCoinsStoresAndAnnouncesTheNewTotal) {
  CoreWorld w;
  w.store.setInt("Key_Coin", 100);
  w.startMain();
  std::vector<int> label;
  // The handler is added after startMain, so the vector holds only what the call below announces:
  // one event carrying the total 125, not the 25 added.
  w.gameMng().m_gameEvent->Event_CoinChange += [&](int n) { label.push_back(n); };
  w.data().Func_Add_Coin_Or_Gem(true, 25);
  EXPECT_EQ(w.data().m_Number_Coin, 125);
  EXPECT_EQ(w.store.getInt("Key_Coin", 0), 125);
  EXPECT_EQ(label, std::vector<int>{125});
  EXPECT_EQ(w.data().m_Number_Gem, 0) << "coins only";
}

TEST(GameDataMngTest, SpendingGemsAndSaturatingBalances) {
  CoreWorld w;
  w.store.setInt("Key_Gem", 10);
  w.store.setInt("Key_Coin", INT_MAX - 1);
  w.startMain();
  // A negative amount spends: 10 - 4 = 6. The same call serves both directions.
  w.data().Func_Add_Coin_Or_Gem(false, -4);
  EXPECT_EQ(w.store.getInt("Key_Gem", 0), 6);
  // INT_MAX - 1 + 5 does not fit in an int, so the sum has to stop at INT_MAX.
  w.data().Func_Add_Coin_Or_Gem(true, 5);
  EXPECT_EQ(w.store.getInt("Key_Coin", 0), INT_MAX) << "a huge balance does not wrap to negative";
}

TEST(GameDataMngTest, GemEventCarriesTheTotalNotADifference) {
  CoreWorld w;
  w.store.setInt("Key_Gem", 55);
  w.startMain();
  // The event is raised directly, without Func_Add_Coin_Or_Gem. The handler takes 40 as the new
  // balance; treating it as a change would give 95.
  w.gameMng().m_gameEvent->Event_GemChange.invoke(40);
  EXPECT_EQ(w.data().m_Number_Gem, 40);
  EXPECT_EQ(w.store.getInt("Key_Gem", 0), 40);
}

TEST(GameDataMngTest, VibrationAndCreatedCountAreStoredAtOnce) {
  CoreWorld w;
  w.store.setInt("Key_Slime_Created", 3);
  w.store.setText("DIY_Slime_Topping_And_Color", ";;;");
  w.startMain();
  // The event carries no value: its handler reads this flag, so the flag must be set before the
  // event is raised.
  w.gameMng().m_Is_Varate = false;
  w.gameMng().m_gameEvent->Event_Virate_Change.invoke();
  // The fallback is the opposite of the expected value, here and in the check after it, so a key
  // that was never written fails the test.
  EXPECT_EQ(w.store.getInt("Key_Varate", 1), 0);
  w.gameMng().m_Is_Varate = true;
  w.gameMng().m_gameEvent->Event_Virate_Change.invoke();
  EXPECT_EQ(w.store.getInt("Key_Varate", 0), 1);

  w.data().Func_Save_New_Image();
  EXPECT_EQ(w.data().m_number_Createed, 4);
  EXPECT_EQ(w.store.getInt("Key_Slime_Created", 0), 4);
}

TEST(GameDataMngTest, DecorationIsFoundByItsPictureNameOnly) {
  CoreWorld w;
  w.startMain();
  game::GameDataMng& d = w.data();
  ASSERT_GT(d.m_list_decorationDatas_Default.size(), 2u);
  // The picture name and the record's name are separate keys; only the first finds anything, and a
  // miss gives null.
  const game::DecorationsData& second = d.m_list_decorationDatas_Default[2];
  EXPECT_EQ(d.Func_Get_Decoration_with_Name(second.m_sprite->name), second.m_sprite);
  EXPECT_EQ(d.Func_Get_Decoration_with_Name(second.m_name), nullptr) << "the record's name is not the key";
  EXPECT_EQ(d.Func_Get_Decoration_with_Name("None"), nullptr);
  EXPECT_EQ(d.Func_Get_Decoration_with_Name(""), nullptr);
  EXPECT_EQ(d.Func_Get_Decoration_with_Name(second.m_sprite->name + " "), nullptr) << "exact match only";
}

TEST(GameDataMngTest, DestroyedStoreLeavesTheHubHarmless) {
  CoreWorld w;
  w.startMain();
  auto hub = w.gameMng().m_gameEvent;
  w.world.destroyImmediate(w.data().gameObject());
  // The hub outlives the data object here, so raising the event must neither crash nor write a
  // balance. The store began empty, so the coin key would exist only if the handler had still
  // saved the 9.
  hub->Event_CoinChange.invoke(9);  // the store's handler finds its store gone
  EXPECT_FALSE(w.store.hasKey("Key_Coin"));
}

}  // namespace
