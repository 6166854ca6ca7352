// The 2D mini-games played headless from scripts, as a player would: from the home screen the
// script taps the game's button, plays until the run is lost, checks the game-over state and
// goes back home, where the balances are as they were; every mini-game screen's way home with
// the escape key; and colour match entered again after leaving it at its game-over panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/script_runner.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

struct ScriptCase {
  const char* scene;
  const char* script;
};

class MinigameScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MinigameScriptTest, PlaysFromLaunchToGameOverAndReturnsToTheMainScene) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  ASSERT_TRUE(app.start()) << err.str();
  // The script starts on the home screen and launches the game with its button.
  EXPECT_EQ(game_app::runScriptFile(test_support::scriptPath(GetParam().script), app, out, err), 0)
      << err.str() << out.str();
  EXPECT_EQ(app.world().activeSceneIndex(), 0) << "back in the main scene\n" << out.str();
}

INSTANTIATE_TEST_SUITE_P(Games, MinigameScriptTest,
                         ::testing::Values(ScriptCase{"ColorMatch", "color_match.script"},
                                           ScriptCase{"TwoSlideJumpMenu", "two_slide_jump.script"},
                                           ScriptCase{"EveryScreensWayHome", "minigame_ways_home.script"}),
                         [](const auto& p) { return std::string(p.param.scene); });

TEST(MinigameScripts, LeavingColorMatchAtGameOverStoresNoBestAndTheNextVisitStartsAfresh) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  ASSERT_TRUE(app.start()) << err.str();
  ASSERT_EQ(game_app::runScriptFile(test_support::scriptPath("color_match_revisit.script"), app, out, err), 0)
      << err.str() << out.str();
  auto* store = app.world().services().get<eng::KeyValueStore>();
  EXPECT_FALSE(store->hasKey("BestColorMatch"))
      << "the first visit left with its 1 unstored, and the second's replay had 0 to store";
}

}  // namespace
