// Every damaged value of every key, read from the real save file the way the game reads that
// key: through the store-access reads with the game's default, then through the key's own
// parser (the unlock lists, the next spin time, the DIY slimes, the owned balls, the play
// time). A value of another kind, or a row that does not match its type word, reads as the
// default with a warning that names the key; a value of the right kind reads as it is and
// quietly; no parser takes a damaged text for a good one, and no damaged text costs the data
// beside it. A good value written afterwards reads back, also after the file is reopened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/spin_time.h"
#include "core/store_access.h"
#include "core/text_util.h"
#include "minigames/dunk_ball/array_store.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "progression/archivement_ui.h"
#include "saved/diy_stored_form.h"
#include "tests/robustness/damaged_values.h"
#include "tests/robustness/warnings.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace damaged;
using robustness::Warnings;

// The key read as the game's readers read it.
StoreValue readAsTheGame(eng::World& world, const KeyCase& k) {
  if (k.key == std::string_view("Time_Play")) return game::storedPlayTime(world);
  if (auto* i = std::get_if<int>(&k.fallback)) return game::storeGetInt(world, k.key, *i);
  if (auto* d = std::get_if<double>(&k.fallback)) return game::storeGetReal(world, k.key, *d);
  return game::storeGetText(world, k.key, std::get<std::string>(k.fallback));
}

// What the game makes of the value it read, for the keys that go through a parser of their own.
// `value` is the text the game read.
void expectTheKeysParserCopes(const KeyCase& k, const BadValue& bad, const std::string& value) {
  const std::string_view key = k.key;
  const bool cutShort = bad.what == "cut short";
  if (key == "Key_Unlock_Slime" || key == "Key_Color_Unlock" || key == "Key_Decoration_Unlock" ||
      key == "Achivement_Unlock") {
    const std::vector<std::string> names = game::readUnlockList(value);
    for (const std::string& n : names) {
      EXPECT_FALSE(n.empty());
      EXPECT_EQ(n.find(','), std::string::npos);
      EXPECT_EQ(game::trimBlanks(n), n);
    }
    if (cutShort) {
      ASSERT_GE(names.size(), 1u);
      EXPECT_EQ(names[0] + ",", std::string(k.cutShort).substr(0, names[0].size() + 1))
          << "the whole names before the cut are kept";
    }
  } else if (key == "Time_Spin") {
    EXPECT_FALSE(game::parseSpinTime(value)) << "a damaged time must never lock the wheel";
    if (bad.damage == Damage::Oversized) {
      EXPECT_EQ(game::storeTextForLog(value), std::string(60, '7') + "... (1048576 bytes)")
          << "the warning quotes a megabyte as its start and its size";
    }
  } else if (key == "own") {
    eng::log::Capture log;
    std::vector<int> owned{1};
    EXPECT_FALSE(game::DunkBall::ArrayStore::decodeIntArray(key, value, owned));
    EXPECT_TRUE(owned.empty());
    EXPECT_TRUE(log.contains("own")) << "the rejected array is named";
  } else if (key.rfind("DIY_", 0) == 0) {
    // Two slimes stored: "Blob" white-ish with no decoration, "Glow" blue with a recoloured
    // heart. The damaged text stands in for its own part only.
    std::string names = "Blob%Glow", colors = "1,0.5,0,%0,0,1", toppings = ";heart:1&0&0|0&1&0|0&0&1|;";
    if (key == "DIY_Slime_Save") names = value;
    if (key == "DIY_Slime_Color_Save") colors = value;
    if (key == "DIY_Slime_Topping_And_Color") toppings = value;
    const game::DiyLoadResult loaded = game::parseDiyStoredForm(names, colors, toppings, 2);
    ASSERT_EQ(loaded.records.size(), 2u) << "no slime is lost";
    if (key != "DIY_Slime_Save") {
      EXPECT_EQ(loaded.records[0].name, "Blob");
      EXPECT_EQ(loaded.records[1].name, "Glow");
    }
    if (key != "DIY_Slime_Color_Save") {
      EXPECT_FLOAT_EQ(loaded.records[0].color.g, 0.5f);
      EXPECT_FLOAT_EQ(loaded.records[1].color.b, 1.0f);
    }
    if (key != "DIY_Slime_Topping_And_Color") {
      EXPECT_EQ(loaded.records[0].decoration, "");
      EXPECT_EQ(loaded.records[1].decoration, "heart");
    }
  }
}

class StoredValues : public testing::TestWithParam<KeyCase> {};

TEST_P(StoredValues, EveryDamagedValueReadsAsAValueTheGameCanUse) {
  const KeyCase& k = GetParam();
  eng::log::setQuiet(true);  // the sinks still see every line
  test_support::TempFolder dir;
  {
    eng::SqliteStore store(dir.path());
    eng::World world;
    world.services().borrow<eng::KeyValueStore>(store);
    for (const BadValue& bad : badValuesFor(k)) {
      SCOPED_TRACE(std::string(k.key) + " holding " + bad.what);
      Warnings log;
      damage(store, dir.path(), k.key, bad);
      const StoreValue read = readAsTheGame(world, k);

      switch (bad.damage) {
        case Damage::OtherKind:
          EXPECT_TRUE(sameValue(read, k.fallback));
          EXPECT_TRUE(log.contains(otherKindLine(k.key))) << "no line says the default replaced it";
          break;
        case Damage::RowType:
          EXPECT_TRUE(sameValue(read, k.fallback));
          EXPECT_TRUE(log.contains(rowTypeLine(k.key, bad.rowType))) << "no line says the row is damaged";
          EXPECT_FALSE(game::storeHasKey(world, k.key)) << "the damaged row reads as missing";
          break;
        default:
          if (k.key == std::string_view("Time_Play") && std::get<double>(bad.value) < 0) {
            EXPECT_TRUE(sameValue(read, 0.0)) << "play time goals stay reachable";
            EXPECT_TRUE(log.contains("\"Time_Play\" is below 0; using 0"));
            break;
          }
          EXPECT_TRUE(sameValue(read, bad.value)) << "a value of the right kind reads as it is";
          EXPECT_TRUE(log.lines.empty()) << log.lines.front();
          break;
      }
      if (auto* text = std::get_if<std::string>(&read)) expectTheKeysParserCopes(k, bad, *text);

      // Saving goes on: a good value replaces the damaged one.
      put(store, k.key, goodValue(k, "Blob"));
      EXPECT_TRUE(sameValue(readAsTheGame(world, k), goodValue(k, "Blob")));
    }
  }
  eng::SqliteStore reopened(dir.path());
  eng::World again;
  again.services().borrow<eng::KeyValueStore>(reopened);
  EXPECT_TRUE(sameValue(readAsTheGame(again, k), goodValue(k, "Blob")));
  eng::log::setQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredValues, testing::ValuesIn(kKeys),
                         [](const auto& p) { return std::string(p.param.key); });

}  // namespace
