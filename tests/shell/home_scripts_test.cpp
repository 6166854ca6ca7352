// The home screen's player scripts from fresh data folders, as `slimetoy --headless --script`
// runs them: the rating popup after three returns, the 10-gem exchange, and earning coins on
// the play screen to buy a coin-priced slime type in the gallery (from a save a few coins short,
// so one squish earns the rest).
#include <gtest/gtest.h>

#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/support/script_game.h"

namespace {

struct ScriptCase {
  const char* script;
  int startGems;   // written to the save before the game starts
  int startCoins;  // likewise
};

class HomeScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HomeScriptTest, RunsFromAFreshDataFolder) {
  test_support::ScriptGame session;
  if (GetParam().startGems > 0 || GetParam().startCoins > 0) {
    eng::SqliteStore save(session.data.path());
    if (GetParam().startGems > 0) save.setInt("Key_Gem", GetParam().startGems);
    if (GetParam().startCoins > 0) save.setInt("Key_Coin", GetParam().startCoins);
  }
  session.options.ads = eng::AdFillMode::NoFill;  // every topping a plain coin or gem
  ASSERT_TRUE(session.start()) << session.log();
  EXPECT_EQ(session.run(GetParam().script), 0) << session.log();
}

INSTANTIATE_TEST_SUITE_P(Scripts, HomeScriptTest,
                         ::testing::Values(ScriptCase{"rating.script", 0, 0},
                                           ScriptCase{"gem_exchange.script", 10, 0},
                                           ScriptCase{"earn_and_unlock.script", 0, 290}),
                         [](const auto& p) {
                           std::string n = p.param.script;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
