// The squish script run headless through the whole game from an empty data folder: the play
// screen is opened from the home screen (by the call the gallery makes), the script squishes,
// collects every topping and goes back home, and the store ends with more coins than it began.
#include <gtest/gtest.h>

#include "core/game_data_mng.h"
#include "core/store_access.h"
#include "platform/scene/scene.h"
#include "shell/game_mng.h"
#include "shell/ui_mng.h"
#include "tests/support/script_game.h"

namespace {

TEST(PlaySquishScriptTest, SquishingAndCollectingEndsWithMoreCoinsStored) {
  test_support::ScriptGame session;
  // No X2 ad ever fills: every topping is a plain coin or gem that flies to its counter.
  session.options.ads = eng::AdFillMode::NoFill;
  ASSERT_TRUE(session.start()) << session.log();
  const int coinsBefore = game::storeGetInt(session.world(), "Key_Coin", 0);
  game::GameMng* g = game::GameMng::Instance(session.world());
  ASSERT_NE(g, nullptr);
  // The script opens the play screen from the gallery, as a player does.

  ASSERT_EQ(session.run("play_squish.script"), 0) << session.log();
  const int coinsAfter = game::storeGetInt(session.world(), "Key_Coin", 0);
  EXPECT_GT(coinsAfter, coinsBefore) << session.out.str();
  EXPECT_EQ(g->m_gameDataMng->m_Number_Coin, coinsAfter);
}

}  // namespace
