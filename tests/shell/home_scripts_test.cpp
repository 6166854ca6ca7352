// The home screen's player scripts from fresh data folders, as `slimetoy --headless --script`
// runs them: the rating popup after three returns, the 10-gem exchange, and earning coins on
// the play screen to buy a coin-priced slime type in the gallery (from a save a few coins short,
// so one squish earns the rest).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

struct ScriptCase {
  const char* script;
  int startGems;   // written to the save before the game starts
  int startCoins;  // likewise
};

class HomeScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HomeScriptTest, RunsFromAFreshDataFolder) {
  test_support::TempFolder data;
  if (GetParam().startGems > 0 || GetParam().startCoins > 0) {
    eng::SqliteStore save(data.path());
    if (GetParam().startGems > 0) save.setInt("Key_Gem", GetParam().startGems);
    if (GetParam().startCoins > 0) save.setInt("Key_Coin", GetParam().startCoins);
  }
  game_app::Options o = test_support::headlessGame(data.path());
  o.ads = eng::AdFillMode::NoFill;  // every topping a plain coin or gem
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  ASSERT_TRUE(app.start()) << err.str();
  auto script = test_support::scriptPath(GetParam().script);
  EXPECT_EQ(game_app::runScriptFile(script, app, out, err), 0) << err.str();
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
