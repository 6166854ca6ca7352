// The stored int array: the exact Base64 form, round trips, and damaged values that must read
// as empty with a log line and leave the stored text alone.
#include <gtest/gtest.h>

#include <climits>

#include "minigames/dunk_ball/array_store.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"

namespace {

using game::DunkBall::ArrayStore;

// Saves int arrays through ArrayStore into an in-memory store and compares both the stored text
// and the values read back. StoreWorld gives a test a world with that store registered as its
// key-value service, plus a direct reference to it, so a test can plant damaged text or see what
// was really written. Reads go by what lies under the key: absent gives empty or the default
// array, damaged gives empty and a log line.
struct StoreWorld {
  eng::World world;
  // Declared after world because members are initialised in order and the store is registered in
  // that world.
  eng::MemoryStore& store;
  StoreWorld() : store(add(world)) {}
  static eng::MemoryStore& add(eng::World& w) {
    auto s = std::make_unique<eng::MemoryStore>();
    // Taken before the move: the world's services then own the store, and the reference stays good
    // as long as they keep it.
    auto& r = *s;
    w.services().set<eng::KeyValueStore>(std::move(s));
    return r;
  }
};

TEST(ArrayStore, StoresTheDocumentedText) {
  struct Case {
    std::vector<int> values;
    std::string text;
  };
  // The lengths show one leading byte and four per int: three ints make 1 + 12 = 13 bytes, which
  // Base64 writes as 20 characters.
  const Case cases[] = {
      {{}, "AQ=="},       {{1, 0, 0}, "AQEAAAAAAAAAAAAAAA=="}, {{1, 0, 0, 0}, "AQEAAAAAAAAAAAAAAAAAAAA="},
      {{-1}, "Af////8="}, {{0x01020304}, "AQQDAgE="},  // least significant byte first
  };
  for (const Case& c : cases) {
    StoreWorld w;
    EXPECT_TRUE(ArrayStore::SetIntArray(w.world, "own", c.values));
    EXPECT_EQ(w.store.getText("own", ""), c.text);
    EXPECT_EQ(ArrayStore::GetIntArray(w.world, "own"), c.values) << c.text;
  }
}

TEST(ArrayStore, RoundTripsEveryIntAndLength) {
  StoreWorld w;
  // All arrays go under one key, so the single 0 that follows five ints also shows that nothing of
  // a longer value remains.
  for (std::vector<int> v : {std::vector<int>{INT_MIN, INT_MAX, 0, -2, 7}, std::vector<int>(1),
                             std::vector<int>(2, 9), std::vector<int>(100, -3)}) {
    ASSERT_TRUE(ArrayStore::SetIntArray(w.world, "k", v));
    EXPECT_EQ(ArrayStore::GetIntArray(w.world, "k"), v);
  }
}

TEST(ArrayStore, DamagedValuesReadEmptyWithALogLineAndStayStored) {
  struct Case {
    const char* what;
    std::string text;
    std::string line;
  };
  const std::string corrupt = "Corrupt preference file for own";
  // The last two have a valid length for one int and fail on the array kind alone, hence their
  // different log line.
  const Case cases[] = {
      {"6-byte block", "AQEAAAAA", corrupt},
      {"empty text", "", corrupt},
      {"2-byte block", "AQE=", corrupt},
      {"not Base64", "not*base64!", corrupt},
      {"missing fill", "AQ", corrupt},
      {"fill in the middle", "AQ==AQ==", corrupt},
      {"three fill characters", "A===", corrupt},
      {"line break", "AQEA\nAAAA", corrupt},
      {"real array kind", "AAEAAAA=", "own is not a Int32 array"},
      {"text array kind", "AwEAAAA=", "own is not a Int32 array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWorld w;
    w.store.setText("own", c.text);
    eng::log::Capture log;
    EXPECT_TRUE(ArrayStore::GetIntArray(w.world, "own").empty());
    EXPECT_TRUE(log.contains(c.line));
    // A damaged value is reported and read as empty, never repaired behind the player's back.
    EXPECT_EQ(w.store.getText("own", ""), c.text);
    // The defaulted read also gives empty: the key exists.
    EXPECT_TRUE(ArrayStore::GetIntArray(w.world, "own", 1, 4).empty());
  }
}

TEST(ArrayStore, AValueOfAnotherTypeIsDamagedToo) {
  StoreWorld w;
  w.store.setInt("own", 3);
  eng::log::Capture log;
  EXPECT_TRUE(ArrayStore::GetIntArray(w.world, "own").empty());
  EXPECT_TRUE(log.contains("Corrupt preference file for own"));
}

TEST(ArrayStore, AbsentKeyGivesEmptyOrTheDefaultArray) {
  StoreWorld w;
  eng::log::Capture log;
  EXPECT_TRUE(ArrayStore::GetIntArray(w.world, "own").empty());
  EXPECT_EQ(ArrayStore::GetIntArray(w.world, "own", 7, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_TRUE(ArrayStore::GetIntArray(w.world, "own", 7, 0).empty());
  // An absent key is a normal state, not damage, so none of the three reads may log.
  EXPECT_TRUE(log.lines().empty());
}

TEST(ArrayStore, NoStoreMeansNotStored) {
  eng::World world;
  EXPECT_FALSE(ArrayStore::SetIntArray(world, "own", {1}));
  EXPECT_TRUE(ArrayStore::GetIntArray(world, "own").empty());
}

}  // namespace
