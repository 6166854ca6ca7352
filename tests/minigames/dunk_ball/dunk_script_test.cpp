// The dunk ball script (tests/scripts/dunk_ball.script) against the whole game, headless: the
// game starts on its main scene, the dunk ball menu is opened as the home screen's button
// opens it, and the script plays from there to the lose menu and back home.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "tests/support/script_game.h"

namespace {

TEST(DunkScript, MenuPlayLoseAndHome) {
  test_support::ScriptGame session;
  ASSERT_TRUE(session.start()) << session.log();
  eng::World& world = session.world();
  ASSERT_EQ(world.activeSceneIndex(), 0);
  auto* store = world.services().get<eng::KeyValueStore>();
  const int coinBefore = store->getInt("Key_Coin", -1);
  // The script starts on the home screen and opens the game with its button.

  EXPECT_EQ(session.run("dunk_ball.script"), 0) << session.log();
  EXPECT_EQ(world.activeSceneIndex(), 0);
  // One run, lost with at least the two opening dunks (2 + 3): its pay and its best score.
  const int best = store->getInt("bscore", 0);
  EXPECT_GE(best, 5);
  EXPECT_EQ(store->getInt("credit", -1), best * 2 / 5);
  // The main game's balance is as it was.
  EXPECT_EQ(store->getInt("Key_Coin", -1), coinBefore);
}

TEST(DunkScript, ARevivedRunShowsItsScoreAtOnce) {
  test_support::ScriptGame session;
  ASSERT_TRUE(session.start()) << session.log();
  ASSERT_EQ(session.run("dunk_revive.script"), 0) << session.log();
  eng::World& world = session.world();
  const int score = world.services().get<eng::KeyValueStore>()->getInt("bscore", -1);
  ASSERT_GE(score, 5);
  auto text = [&](const char* path) { return world.find(path)->getComponent<eng::Text>()->text; };
  EXPECT_EQ(text("Canvas/score"), std::to_string(score)) << "the run's score, on show again";
  EXPECT_EQ(text("Canvas/loseMenu/score"), std::to_string(score));
}

}  // namespace
