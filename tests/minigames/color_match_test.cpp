// The colour match game in its scene: the start panel's tap halves, the block's turns, pieces
// scoring on their own colour and ending the run on another, the difficulty ramp to its floor,
// and the best score stored only by a replay that beat it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/minigames/color_match_scene.h"
#include "minigames/color_match/dificulties.h"
#include "minigames/color_match/falling_piece.h"
#include "minigames/color_match/game_manager.h"
#include "minigames/color_match/game_start.h"
#include "minigames/color_match/player_cube.h"
#include "minigames/color_match/spawn_manager.h"
#include "platform/resources/resources.h"
#include "tests/minigames/minigame_world.h"

namespace {

using namespace game::ColorMatch;

// Loads the real scene for each test and drives it by taps and elapsed time. The accessors search
// the world on every call, inactive objects included, so they also work while the start panel
// keeps the components disabled. They dereference the result unchecked, so the scene must be
// loaded first.
class ColorMatchTest : public ::testing::Test, public minigame_test::MinigameWorld {
 protected:
  void SetUp() override {
    // Registration has to come first, because the load on the next line asks for the scene by
    // name.
    content::minigames::registerColorMatch(world);
    load(content::minigames::kColorMatchScene);
  }
  RunState& run() { return runState(world); }
  GameManager& gm() { return *world.findObjectOfType<GameManager>(true); }
  SpawnManager& spawner() { return *world.findObjectOfType<SpawnManager>(true); }
  PlayerCube& cube() { return *world.findObjectOfType<PlayerCube>(true); }
  std::string text(const char* path) { return world.find(path)->getComponent<eng::Text>()->text; }
  void startGame() {
    tap({width() / 2, height() / 4});  // lower half
    // The start panel is still fading after 0.3 seconds, and the game's components are enabled
    // only once it has gone.
    seconds(0.6);
    ASSERT_TRUE(gm().enabled());
  }
  // A piece of `colour` dropped just above the block's top face.
  void drop(const char* colour) {
    eng::GameObject* t = world.resources().loadTemplate(std::string("ColorMatch/Piece ") + colour);
    eng::Vec3 block = world.find("Block")->transform().position();
    // Placed 2 units above the block's centre and in line with it, so the piece falls straight
    // onto whichever face is on top.
    world.instantiate(*t, nullptr, {block.x, block.y + 2, 0}, eng::Quat::identity());
  }
};

TEST_F(ColorMatchTest, StartPanelIgnoresTapsOnTheUpperHalfAndStartsOnTheLowerHalf) {
  tap({width() / 2, height() * 0.75f});
  seconds(1);
  EXPECT_TRUE(world.find("Canvas/StartPanel")->activeSelf());
  EXPECT_FALSE(gm().enabled());
  EXPECT_FALSE(cube().enabled()) << "the block does not turn before the game starts";
  tap({width() / 2, height() / 4});
  seconds(0.3);
  EXPECT_TRUE(world.find("Canvas/StartPanel")->activeSelf()) << "still fading";
  seconds(0.3);
  EXPECT_FALSE(world.find("Canvas/StartPanel")->activeSelf());
  EXPECT_TRUE(gm().enabled() && spawner().enabled() && cube().enabled());
  EXPECT_TRUE(world.findObjectOfType<Dificulties>()->enabled());
}

// The angle is a target that each tap moves by 90 at once: 0, 90, 180, and back to 90 after the
// right tap. The block itself follows over several frames, so target and rotation are checked
// separately.
TEST_F(ColorMatchTest, TwoLeftTapsSetTheTargetToHalfATurnAndTheBlockTurnsSmoothlyToIt) {
  startGame();
  tap({width() / 4, height() / 4});
  tap({width() / 4, height() / 4});
  EXPECT_FLOAT_EQ(cube().angle, 180);
  float partway = std::fabs(world.find("Block")->transform().eulerAngles().z);
  EXPECT_GT(partway, 1);
  seconds(1);
  eng::Quat r = world.find("Block")->transform().rotation();
  // The z part of a half turn is sin(90°) = 1. Its sign may be either one, since both describe the
  // same rotation.
  EXPECT_NEAR(std::fabs(r.z), 1, 1e-3f) << "half a turn about the view axis";
  tap({width() * 0.75f, height() / 4});
  EXPECT_FLOAT_EQ(cube().angle, 90) << "a right tap turns back a quarter";
}

TEST_F(ColorMatchTest, PieceOnItsOwnColourScoresAndOnAnotherEndsTheRun) {
  startGame();
  drop("Red");  // the top face of the unturned block is red
  seconds(1.5);
  EXPECT_EQ(run().score, 1);
  EXPECT_FALSE(run().gameOver);
  EXPECT_EQ(text("Canvas/Score"), "SCORE: 1");
  drop("Blue");  // nothing turned: blue lands on red
  seconds(1.5);
  EXPECT_TRUE(run().gameOver);
  EXPECT_EQ(run().score, 1);
  // The search includes inactive objects; without that, the hidden pieces would be left out and
  // the loop would check nothing.
  for (FallingPiece* p : world.findObjectsOfType<FallingPiece>(true))
    EXPECT_FALSE(p->gameObject().activeSelf()) << "every piece hides at game over";
  seconds(1);
  EXPECT_EQ(text("Canvas/GameOverPanel/GameOverText"), "NEW BEST SCORE\n1");
  EXPECT_GT(gm().panelAlpha->alphaValue, 0.5f);
  EXPECT_TRUE(gm().panelAlpha->interactable);
}

TEST_F(ColorMatchTest, MismatchEndsTheRunEvenAtScoreZero) {
  startGame();
  drop("Green");
  seconds(1.5);
  EXPECT_TRUE(run().gameOver);
  EXPECT_EQ(run().score, 0);
}

TEST_F(ColorMatchTest, ScoreEqualToTheBestReadsYourScoreAndStoresNothing) {
  store->setInt("BestColorMatch", 2);
  // Set before the start so that the run ends level with the stored best of 2. Only a higher score
  // counts as beating it.
  run().score = 2;
  startGame();
  EXPECT_EQ(text("Canvas/Best"), "BEST: 2");
  run().gameOver = true;
  frames(1);
  EXPECT_EQ(text("Canvas/GameOverPanel/GameOverText"), "YOUR SCORE\n2");
  gm().Restart();
  EXPECT_EQ(store->getInt("BestColorMatch", 0), 2);
  // The run is now one above the best, so the second restart stores 3 and then clears the score.
  run().score = 3;
  gm().Restart();
  EXPECT_EQ(store->getInt("BestColorMatch", 0), 3) << "a beaten best is stored by the replay";
  EXPECT_EQ(gm().bestScore, 3);
  EXPECT_EQ(run().score, 0);
}

TEST_F(ColorMatchTest, AfterRestartTheCountdownReadsThreeTwoOneGoAndTheGapIsBackToItsStart) {
  startGame();
  // Stands for a gap the ramp has already shortened; the restart must bring it back to 1.5.
  spawner().spawnRate = 0.6f;
  run().gameOver = true;
  frames(1);
  gm().Restart();
  std::vector<std::string> seen;
  for (int i = 0; i < 60 * 4; ++i) {
    frames(1);
    eng::GameObject* cd = world.find("Canvas/Countdown");
    std::string t = cd->activeSelf() ? cd->getComponent<eng::Text>()->text : "";
    // Notes a text only when it differs from the last one, so a number shown for many frames is
    // listed once.
    if (!t.empty() && (seen.empty() || seen.back() != t)) seen.push_back(t);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  EXPECT_FALSE(world.find("Canvas/Countdown")->activeSelf()) << "hidden once the countdown is over";
  EXPECT_FLOAT_EQ(spawner().spawnRate, 1.5f);
}

TEST(ColorMatchRamp, SpawnGapShrinksOncePerMinuteAndStopsAtItsFloor) {
  eng::World world;
  RunState& run = runState(world);
  eng::GameObject& o = world.createObject("GameManager");
  auto& sm = o.addComponent<SpawnManager>();
  auto& ramp = o.addComponent<Dificulties>();
  // There is no scene here to wire the components, so the test links them and calls start and
  // update itself.
  ramp.SM = eng::Handle<SpawnManager>(sm);
  ramp.start();
  std::vector<std::pair<float, float>> steps;  // (game time, new gap)
  // Covers 1200 seconds of game time in half-second steps. The seven reductions are over after
  // about 424 seconds, so the remaining time shows that the gap stays at its floor.
  for (int i = 1; i <= 60 * 20 * 2; ++i) {
    run.gameTime = float(i) * 0.5f;
    float before = sm.spawnRate;
    ramp.update();
    if (sm.spawnRate != before) steps.emplace_back(run.gameTime, sm.spawnRate);
  }
  ASSERT_EQ(steps.size(), 7u);
  const float expected[] = {1.35f, 1.2f, 1.05f, 0.9f, 0.75f, 0.6f, 0.45f};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_NEAR(steps[i].second, expected[i], 1e-4f);
    // The first step must come at 60.5, the first sample past one minute. Later ones may drift by
    // half a second more each time, because time is only sampled every half second.
    EXPECT_NEAR(steps[i].first, 60.5f * float(i + 1), 0.01f + 0.5f * float(i)) << "about once a minute";
  }
  run.gameOver = true;
  run.gameTime = 0;
  sm.spawnRate = 1.5f;
  // The clock is back at 0 and the gap at 1.5, so this update should reset the next step's time
  // and leave the gap alone.
  ramp.update();
  EXPECT_FLOAT_EQ(ramp.decreaseTime, ramp.decreaseEvery) << "game over holds the ramp at its first step";
  EXPECT_FLOAT_EQ(sm.spawnRate, 1.5f);
  run.gameOver = false;
}

}  // namespace
