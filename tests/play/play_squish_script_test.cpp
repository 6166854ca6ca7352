// The squish script run headless through the whole game from an empty data folder: the play
// screen is opened from the home screen (by the call the gallery makes), the script squishes,
// collects every topping and goes back home, and the store ends with more coins than it began.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "core/game_data_mng.h"
#include "core/store_access.h"
#include "platform/scene/scene.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(PlaySquishScriptTest, SquishingAndCollectingEndsWithMoreCoinsStored) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  // No X2 ad ever fills: every topping is a plain coin or gem that flies to its counter.
  o.ads = eng::AdFillMode::NoFill;
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  ASSERT_TRUE(app.start()) << err.str();
  const int coinsBefore = game::storeGetInt(app.world(), "Key_Coin", 0);
  game::GameMng* g = game::GameMng::Instance(app.world());
  ASSERT_NE(g, nullptr);
  // The script opens the play screen from the gallery, as a player does.

  const auto script = test_support::scriptPath("play_squish.script");
  ASSERT_EQ(game_app::runScriptFile(script, app, out, err), 0) << err.str() << out.str();
  const int coinsAfter = game::storeGetInt(app.world(), "Key_Coin", 0);
  EXPECT_GT(coinsAfter, coinsBefore) << out.str();
  EXPECT_EQ(g->m_gameDataMng->m_Number_Coin, coinsAfter);
}

}  // namespace
