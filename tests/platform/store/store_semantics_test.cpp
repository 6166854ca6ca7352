// The store's semantics, run against both the SQLite save and the in-memory double so that
// game tests written against the double hold for the real save.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::KeyValueStore;
using eng::StoreEntry;
using eng::StoreValue;

// Both makers offer the same make(), which is all the fixture relies on, so another store joins
// these tests by adding a maker to Makers and a name to MakerNames.
struct MemoryMaker {
  std::unique_ptr<KeyValueStore> make() { return std::make_unique<eng::MemoryStore>(); }
};
// The folder belongs to the maker, not to make(), because the store goes on using its path after
// make() has returned.
struct SqliteMaker {
  test_support::TempFolder folder;
  std::unique_ptr<KeyValueStore> make() { return std::make_unique<eng::SqliteStore>(folder.path()); }
};

template <class Maker>
class StoreSemanticsTest : public ::testing::Test {
 protected:
  // The order of these three members matters. They are initialised from top to bottom, so the
  // maker exists before make() runs and the store before the reference binds to it. They are
  // destroyed in reverse, so the store goes before the folder it was opened in.
  Maker maker;
  std::unique_ptr<KeyValueStore> owned = maker.make();
  KeyValueStore& store = *owned;
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
class MakerNames {
 public:
  template <class T>
  static std::string GetName(int) {
    // Any maker other than MemoryMaker is reported as Sqlite, so a third maker needs its own
    // branch here.
    return std::is_same_v<T, MemoryMaker> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(StoreSemanticsTest, Makers, MakerNames);

TYPED_TEST(StoreSemanticsTest, MissingKeysGiveTheCallersDefault) {
  // The fixture is a template, so its members are found only through this->; the short reference
  // saves repeating that.
  KeyValueStore& s = this->store;
  EXPECT_FALSE(s.hasKey("Key_Coin"));
  EXPECT_EQ(s.getInt("Key_Coin"), 0);
  EXPECT_EQ(s.getInt("Key_Varate", 1), 1);
  EXPECT_EQ(s.getReal("Time_Play", 2.5), 2.5);
  EXPECT_EQ(s.getText("Key_Unlock_Slime", "none"), "none");
  EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(StoreSemanticsTest, EachTypeReadsBackOnlyAsItself) {
  KeyValueStore& s = this->store;
  s.setInt("Key_Coin", 125);
  s.setReal("Time_Play", 0.1);
  s.setText("Key_Color_Unlock", "Red,Blue");

  // The defaults here differ from the stored values, so a read that wrongly fell back to its
  // default could not pass.
  EXPECT_EQ(s.getInt("Key_Coin", -1), 125);
  EXPECT_EQ(s.getReal("Time_Play", -1), 0.1);
  EXPECT_EQ(s.getText("Key_Color_Unlock", "-"), "Red,Blue");
  // A read of a key holding another type gives the default, never a conversion.
  EXPECT_EQ(s.getReal("Key_Coin", -1), -1);
  EXPECT_EQ(s.getText("Key_Coin", "-"), "-");
  EXPECT_EQ(s.getInt("Time_Play", -1), -1);
  EXPECT_EQ(s.getText("Time_Play", "-"), "-");
  EXPECT_EQ(s.getInt("Key_Color_Unlock", -1), -1);
  EXPECT_EQ(s.getReal("Key_Color_Unlock", -1), -1);
  EXPECT_TRUE(s.hasKey("Key_Coin") && s.hasKey("Time_Play") && s.hasKey("Key_Color_Unlock"));
}

TYPED_TEST(StoreSemanticsTest, OverwritingWithAnotherTypeReplacesTheValue) {
  KeyValueStore& s = this->store;
  s.setInt("own", 7);
  s.setText("own", "1,0,1");
  EXPECT_EQ(s.getInt("own", -1), -1);
  EXPECT_EQ(s.getText("own"), "1,0,1");
  s.setReal("own", 3.0);
  EXPECT_EQ(s.getText("own", "-"), "-");
  EXPECT_EQ(s.getReal("own"), 3.0);
  // A single entry shows that a key has one value whatever its type: the int, the text and the
  // real did not pile up under "own". StoreValue(3.0) also checks the type held, not just the
  // number.
  ASSERT_EQ(s.entries().size(), 1u);
  EXPECT_EQ(s.entries()[0].value, StoreValue(3.0));
}

TYPED_TEST(StoreSemanticsTest, DeleteOneAndDeleteAll) {
  KeyValueStore& s = this->store;
  s.setInt("Key_Coin", 1);
  s.setInt("Key_Gem", 2);
  s.setText("Best", "x");
  s.deleteKey("Key_Gem");
  s.deleteKey("never-stored");  // no effect, no complaint
  EXPECT_FALSE(s.hasKey("Key_Gem"));
  EXPECT_EQ(s.getInt("Key_Gem", 9), 9);
  EXPECT_EQ(s.getInt("Key_Coin"), 1);
  // Key_Coin and Best are still stored at this point, so the emptiness checked next comes from
  // deleteAll and not from the deleteKey calls above.
  s.deleteAll();
  EXPECT_TRUE(s.entries().empty());
  EXPECT_FALSE(s.hasKey("Key_Coin"));
  s.setInt("Key_Coin", 3);  // still usable after clearing
  EXPECT_EQ(s.getInt("Key_Coin"), 3);
}

TYPED_TEST(StoreSemanticsTest, EntriesAreSortedByKeyBytes) {
  KeyValueStore& s = this->store;
  // Keys are stored out of order on purpose. Byte order puts the empty key first, then B (0x42), K
  // (0x4B), b (0x62) and the UTF-8 lead byte 0xC3 last, so capitals come before small letters.
  // Key_Coin precedes Key_Coin2 because a prefix sorts first.
  for (const char* k : {"ball", "Key_Gem", "\xC3\xA9t\xC3\xA9", "Key_Coin", "", "B", "Key_Coin2"})
    s.setInt(k, 1);
  std::vector<std::string> keys;
  for (const StoreEntry& e : s.entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "Key_Coin", "Key_Coin2", "Key_Gem", "ball",
                                            "\xC3\xA9t\xC3\xA9"}));
}

TYPED_TEST(StoreSemanticsTest, ValuesAtTheirLimitsComeBackExactly) {
  KeyValueStore& s = this->store;
  // The length is given because a string built from the bare literal would stop at the NUL and
  // hold just "a".
  const std::string withNul("a\0b", 3);
  const std::string big(200000, 'z');
  s.setInt("min", INT_MIN);
  s.setInt("max", INT_MAX);
  // This is the smallest positive double, a subnormal, which is lost if a store rounds or flushes
  // tiny values to zero.
  s.setReal("tiny", 4.9406564584124654e-324);
  s.setReal("third", 1.0 / 3.0);
  s.setReal("negzero", -0.0);
  s.setReal("inf", std::numeric_limits<double>::infinity());
  s.setReal("nan", std::numeric_limits<double>::quiet_NaN());
  s.setText("nul", withNul);
  s.setText("empty", "");
  s.setText("big", big);
  s.setText("", "empty key");

  EXPECT_EQ(s.getInt("min"), INT_MIN);
  EXPECT_EQ(s.getInt("max"), INT_MAX);
  EXPECT_EQ(s.getReal("tiny"), 4.9406564584124654e-324);
  EXPECT_EQ(s.getReal("third"), 1.0 / 3.0);
  // -0.0 == 0.0 is true, so an equality check would miss a lost sign; signbit sees it. The default
  // of 1 has no sign bit, so a missing key fails too.
  EXPECT_TRUE(std::signbit(s.getReal("negzero", 1)));
  EXPECT_EQ(s.getReal("inf"), std::numeric_limits<double>::infinity());
  // NaN is unequal to itself and needs isnan. It is a hard case for the SQLite store, since SQLite
  // turns a bound NaN into NULL.
  EXPECT_TRUE(std::isnan(s.getReal("nan")));
  EXPECT_EQ(s.getText("nul"), withNul);
  EXPECT_TRUE(s.hasKey("empty"));
  // An empty text is a stored value, not a missing one, so the caller's default must not replace
  // it.
  EXPECT_EQ(s.getText("empty", "default"), "");
  EXPECT_EQ(s.getText("big"), big);
  EXPECT_EQ(s.getText(""), "empty key");
}

}  // namespace
