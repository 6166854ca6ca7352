// The 2D mini-games played headless from scripts, as a player would: from the home screen the
// script taps the game's button, plays until the run is lost, checks the game-over state and
// goes back home, where the balances are as they were; every mini-game screen's way home with
// the escape key; and colour match entered again after leaving it at its game-over panel.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "tests/support/script_game.h"

namespace {

struct ScriptCase {
  const char* scene;
  const char* script;
};

class MinigameScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MinigameScriptTest, PlaysFromLaunchToGameOverAndReturnsToTheMainScene) {
  test_support::ScriptGame session;
  ASSERT_TRUE(session.start()) << session.log();
  // The script starts on the home screen and launches the game with its button.
  EXPECT_EQ(session.run(GetParam().script), 0) << session.log();
  EXPECT_EQ(session.world().activeSceneIndex(), 0) << "back in the main scene\n" << session.out.str();
}

INSTANTIATE_TEST_SUITE_P(Games, MinigameScriptTest,
                         ::testing::Values(ScriptCase{"ColorMatch", "color_match.script"},
                                           ScriptCase{"TwoSlideJumpMenu", "two_slide_jump.script"},
                                           ScriptCase{"EveryScreensWayHome", "minigame_ways_home.script"}),
                         [](const auto& p) { return std::string(p.param.scene); });

TEST(MinigameScripts, LeavingColorMatchAtGameOverStoresNoBestAndTheNextVisitStartsAfresh) {
  test_support::ScriptGame session;
  ASSERT_TRUE(session.start()) << session.log();
  ASSERT_EQ(session.run("color_match_revisit.script"), 0) << session.log();
  auto* store = session.world().services().get<eng::KeyValueStore>();
  EXPECT_FALSE(store->hasKey("BestColorMatch"))
      << "the first visit left with its 1 unstored, and the second's replay had 0 to store";
}

}  // namespace
