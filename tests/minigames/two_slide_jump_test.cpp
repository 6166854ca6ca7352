// The two-lane jump game: swaps only on the ground, jumps away from the runner's side of the
// strip, one command per tap in both control schemes, whole-second scoring, obstacle recycling
// after a share of the pool is passed, the shuffle, the stored best score and volume, and the
// world's 2D gravity given back when the game is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "content/minigames/two_slide_jump_scenes.h"
#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/ingame_ui.h"
#include "minigames/two_slide_jump/main_menu.h"
#include "minigames/two_slide_jump/player.h"
#include "minigames/two_slide_jump/player_input.h"
#include "minigames/two_slide_jump/utilities.h"
#include "platform/physics2d/physics2d.h"
#include "tests/minigames/minigame_world.h"

namespace {

using namespace game::TwoSlideJump;

// Drives the jump game with real taps and frames, then reads the runner, the shared run state, the
// obstacle pool and the store. The fixture is itself a MinigameWorld, so its world and memory
// store exist before SetUp registers the game's scenes, and each test still has to load the scene
// it needs. Tests of the controls disable the runner so that they can read its commands, and the
// recycling tests place objects by hand and call CheckPositions directly. The remaining tests
// cover the shuffle, sound and bool helpers, the menu, and gravity on leaving.
class TwoSlideJumpTest : public ::testing::Test, public minigame_test::MinigameWorld {
 protected:
  void SetUp() override { content::minigames::registerTwoSlideJump(world); }
  void loadGame() {
    load(content::minigames::kTwoSlideJumpScene);
    // Keep the strip clear while a test drives the runner by hand.
    for (eng::Ref& o : gm().obstacles) o->transform().setPosition({-1000, 0, 0});
  }
  RunState& run() { return runState(world); }
  GameManager& gm() { return *world.findObjectOfType<GameManager>(true); }
  Player& player() { return *world.findObjectOfType<Player>(true); }
  PlayerInput& input() { return *world.findObjectOfType<PlayerInput>(true); }
  float runnerY() { return world.find("Player")->transform().position().y; }
  // A quarter of the width lies in the middle of the left half, which swaps by default; the right
  // half jumps. A tap takes two frames, one for the press and one for the release.
  void tapLeft() { tap({width() / 4, height() / 2}); }
  void tapRight() { tap({width() * 0.75f, height() / 2}); }
};

TEST_F(TwoSlideJumpTest, SwapWhileInTheAirIsIgnoredAndAJumpFromUnderneathGoesDown) {
  loadGame();
  // Half a second lets the runner settle on the strip; the height read after that is the reference
  // for both sides.
  seconds(0.5);
  ASSERT_TRUE(player().IsGrounded());
  float top = runnerY();
  EXPECT_GT(top, 0.5f) << "runs on top of the strip";

  tapRight();  // jump
  EXPECT_FALSE(player().IsGrounded());
  tapLeft();  // swap in the air: ignored
  EXPECT_FALSE(player().IsBot());
  // Long enough for the jump to end, since the next swap counts only on the ground.
  seconds(1.5);
  ASSERT_TRUE(player().IsGrounded());

  tapLeft();  // swap on the ground: through the strip to its underside
  EXPECT_TRUE(player().IsBot());
  EXPECT_LT(runnerY(), -0.5f);
  EXPECT_LT(world.find("Player")->transform().localScale.y, 0) << "upside down";
  seconds(0.5);
  // The strip is centred on height 0, so running underneath mirrors the height on top. Still being
  // there after half a second shows that gravity does not pull the runner off.
  EXPECT_NEAR(runnerY(), -top, 0.05f) << "held against the underside";
  tapRight();  // jump from underneath
  EXPECT_FLOAT_EQ(player().jumpDir, -1);
  EXPECT_LT(player().rb2D->velocity.y, 0) << "downward, away from the strip";
  frames(10);
  EXPECT_LT(runnerY(), -top - 0.3f);
}

struct TapCase {
  bool invert;
  bool rightHalf;
  bool jump, swap;
};

TEST_F(TwoSlideJumpTest, EachTapGivesOneCommandAndInvertSwapsTheHalves) {
  loadGame();
  // The last two rows are the first two with the commands exchanged, so each half is tried under
  // both settings.
  const TapCase cases[] = {
      {false, true, true, false},
      {false, false, false, true},
      {true, true, false, true},
      {true, false, true, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "invert " << c.invert << " right " << c.rightHalf);
    input().Invert = c.invert;
    // Read the commands in the frame of the press, before the runner acts on them.
    player().setEnabled(false);
    press({c.rightHalf ? width() * 0.75f : width() / 4, height() / 2});
    EXPECT_EQ(run().Jump, c.jump);
    EXPECT_EQ(run().Swap, c.swap);
    release();
    // A command that outlived its frame would be carried out again, so both flags must be clear by
    // the time of the release.
    EXPECT_FALSE(run().Jump || run().Swap) << "only in the frame of the press";
    player().setEnabled(true);
  }
}

struct SwipeCase {
  // When set, lifting the pointer almost where it went down counts as a jump; swipes keep working,
  // as the last case with -11 shows.
  bool jumpOnTap;
  float dy;  // pointer up this far above (+) or below (-) where it went down
  bool jump, swap;
};

TEST_F(TwoSlideJumpTest, SwipesNeedMoreThanTenPixelsAndATapJumpNeedsLessThanOne) {
  loadGame();
  // The runner stays off for the whole test, so it cannot act on the commands before they are
  // read.
  player().setEnabled(false);
  input().controlType = ControlType::Swipes;
  // Both limits are strict: 11 pixels is a swipe and 10 is not, in either direction, while a tap
  // jump accepts 0 pixels but not 1.
  const SwipeCase cases[] = {
      {false, 11, true, false},   {false, -11, false, true}, {false, 10, false, false},
      {false, -10, false, false}, {true, 0, true, false},    {true, 1, false, false},
      {true, -11, false, true},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "jumpOnTap " << c.jumpOnTap << " dy " << c.dy);
    input().JumpOnTap = c.jumpOnTap;
    eng::Vec2 at{width() / 2, height() / 2};
    press(at);
    world.input().queuePointerMove(0, {at.x, at.y + c.dy});
    frames(1);
    // Press, move and release each get a frame of their own, and the commands are read after the
    // release, when the full distance is known.
    world.input().queuePointerUp(0);
    frames(1);
    EXPECT_EQ(run().Jump, c.jump);
    EXPECT_EQ(run().Swap, c.swap);
  }
}

TEST_F(TwoSlideJumpTest, ScoreCountsWholeSecondsAndTheBestIsStoredOnReplayOnlyWhenBeaten) {
  // Stored before the scene loads so that the interface finds it when it starts.
  store->setInt("Best", 3);
  loadGame();
  auto& ui = *world.findObjectOfType<IngameUI>();
  // Half a second past the whole number keeps the result at 2 even if the clock is a few frames
  // off.
  seconds(2.5);
  EXPECT_EQ(ui.score, 2);
  EXPECT_EQ(world.find("Canvas/Score")->getComponent<eng::Text>()->text, "Score : 2");
  EXPECT_EQ(world.find("Canvas/Best")->getComponent<eng::Text>()->text, "Best : 3");
  EXPECT_EQ(world.find("Canvas/GameOverPanel/GameOverText")->getComponent<eng::Text>()->text,
            "YOUR SCORE: 2");
  gm().SetGameOver();
  // Three more seconds would bring the score to 5 if it were still counting, and they also give
  // the game-over panel time to become usable.
  seconds(3);
  EXPECT_EQ(ui.score, 2) << "scoring stops at game over";
  EXPECT_TRUE(ui.panelAlpha->interactable);
  gm().ResetGame();
  EXPECT_EQ(store->getInt("Best", 0), 3) << "2 does not beat 3";
  EXPECT_EQ(ui.score, 0);
  // Written directly instead of playing for five seconds; the reset must compare this value with
  // the stored 3 and keep the larger one.
  ui.score = 5;
  gm().ResetGame();
  EXPECT_EQ(store->getInt("Best", 0), 5);
  EXPECT_FALSE(run().isGameOver);
}

TEST_F(TwoSlideJumpTest, RecyclingStartsOnceTwoOfTheSixCopiesArePassed) {
  loadGame();
  GameManager& g = gm();
  ASSERT_EQ(g.obstacleTemplates.size(), 2u);
  ASSERT_EQ(g.obstacles.size(), 6u);
  float rx = world.find("Player")->transform().position().x;
  // All copies far ahead; then one, then two, put behind the runner.
  for (size_t i = 0; i < g.obstacles.size(); ++i)
    g.obstacles[i]->transform().setPosition({rx + 100 + float(i) * 10, 0, 0});
  // Where the next recycled obstacle will go. It advances only when a copy is moved, so it shows
  // whether recycling took place.
  float cursor = g.obstacleOffsetX;
  // A copy counts as passed once its x plus the platform width is less than the runner's x. With a
  // width of 12 this one is at rx - 13, and -13 + 12 = -1 puts it just past the limit.
  g.obstacles[0]->transform().setPosition({rx - g.platformWidth - 1, 0, 0});
  g.CheckPositions();
  EXPECT_EQ(g.passedObstacles.size(), 1u);
  EXPECT_FLOAT_EQ(g.obstacleOffsetX, cursor) << "one of six passed: nothing moves yet";
  g.obstacles[1]->transform().setPosition({rx - g.platformWidth - 1, 0, 0});
  // With two copies passed, one is taken off the list and moved ahead, so one remains in the list
  // and one is still behind the runner.
  g.CheckPositions();
  EXPECT_EQ(g.passedObstacles.size(), 1u) << "one of the two was moved ahead";
  EXPECT_GT(g.obstacleOffsetX, cursor);
  int behind = 0;
  for (eng::Ref& o : g.obstacles)
    if (o->transform().position().x + g.platformWidth < rx) ++behind;
  EXPECT_EQ(behind, 1);
}

TEST_F(TwoSlideJumpTest, PlatformsLeapfrogAheadOfTheRunner) {
  loadGame();
  GameManager& g = gm();
  float w = g.platformWidth;
  EXPECT_FLOAT_EQ(w, 12);
  EXPECT_FLOAT_EQ(g.platformOffset, 4 * w);
  // With a width of 12 the runner stands at 24.5, half a unit beyond the start of the platform at
  // 24.
  world.find("Player")->transform().setPosition({2 * w + 0.5f, 0.81f, 0});
  g.CheckPositions();
  std::vector<float> xs;
  for (eng::Ref& p : g.platforms) xs.push_back(p->transform().position().x);
  // A platform that leaps ahead keeps its place in the list, so the positions must be sorted
  // before they are compared.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{2 * w, 3 * w, 4 * w}));
  // The moved platform lands at the old offset, 48, and the offset goes on by one width to 60,
  // which is where the next one will land.
  EXPECT_FLOAT_EQ(g.platformOffset, 5 * w);
}

TEST_F(TwoSlideJumpTest, TouchingAnObstacleEndsTheRun) {
  loadGame();
  float rx = world.find("Player")->transform().position().x;
  gm().obstacles[0]->transform().setPosition({rx + 2, 0, 0});
  // Which kind is first is the shuffle's; put the runner on the obstacle's side.
  bool below = gm().obstacles[0]->name.find("Bottom") != std::string::npos;
  if (below) tapLeft();
  seconds(3);
  EXPECT_TRUE(run().isGameOver);
  EXPECT_TRUE(player().IsDead());
  EXPECT_FLOAT_EQ(player().rb2D->velocity.x, 0);
  EXPECT_TRUE(world.find("Player")->activeSelf()) << "disableOnDeath is off";
}

TEST(TwoSlideJumpShuffle, KeepsEveryItemAndLeavesOverlongListsAlone) {
  std::vector<int> seenFirst(6, 0);
  // Over 200 rounds each of the six items should come first about 33 times, so asking for more
  // than 5 fails only if the shuffle is badly uneven.
  for (int round = 0; round < 200; ++round) {
    std::vector<int> v(6);
    std::iota(v.begin(), v.end(), 0);
    Utilities::Shuffle(v);
    std::vector<int> sorted = v;
    // Sorting undoes the shuffle, so a lost or repeated item shows up as a mismatch.
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ++seenFirst[size_t(v[0])];
  }
  for (int n : seenFirst) EXPECT_GT(n, 5) << "every item comes first now and then";
  std::vector<int> big(300);
  std::iota(big.begin(), big.end(), 0);
  std::vector<int> copy = big;
  Utilities::Shuffle(big);
  EXPECT_EQ(big, copy);
  std::vector<int> empty;
  Utilities::Shuffle(empty);
}

TEST_F(TwoSlideJumpTest, SoundHelpersSetTheLoopFlagAndPlayOnlyWhatIsThere) {
  eng::GameObject& o = world.createObject("speaker");
  auto& source = o.addComponent<eng::AudioSource>();
  auto clip = std::make_shared<eng::AudioClip>();
  // The samples are silent, but their number gives the clip a length, so that the source has
  // something to play.
  clip->samples.assign(44100, 0);
  // The loop flag is set even though there is no clip, so callers cannot take the flag as a sign
  // that a sound is playing.
  Utilities::PlaySFX(&source, std::shared_ptr<eng::AudioClip>(), true);
  EXPECT_TRUE(source.loop);
  EXPECT_FALSE(source.isPlaying()) << "no clip: nothing plays";
  Utilities::PlaySFX(&source, std::vector<std::shared_ptr<eng::AudioClip>>{}, false);
  EXPECT_FALSE(source.loop);
  EXPECT_FALSE(source.isPlaying());
  // A list of one leaves no choice of clip, so the outcome is certain.
  Utilities::PlaySFX(&source, std::vector<std::shared_ptr<eng::AudioClip>>{clip}, false);
  EXPECT_TRUE(source.isPlaying());
  Utilities::StopSFX(&source);
  EXPECT_FALSE(source.isPlaying());
  // A missing source must be accepted without effect.
  Utilities::StopSFX(nullptr);
}

TEST_F(TwoSlideJumpTest, BoolsAreStoredAsOneOrZero) {
  Utilities::SetBool(world, "Flag", true);
  EXPECT_EQ(store->getInt("Flag", -1), 1);
  EXPECT_TRUE(Utilities::GetBool(world, "Flag"));
  store->setInt("Flag", 2);
  EXPECT_FALSE(Utilities::GetBool(world, "Flag")) << "only 1 reads as true";
  Utilities::SetBool(world, "Flag", false);
  EXPECT_EQ(store->getInt("Flag", -1), 0);
}

TEST_F(TwoSlideJumpTest, MenuShowsTheBestAndStoresTheVolumeOnPlay) {
  load(content::minigames::kTwoSlideJumpMenuScene);
  auto& menu = *world.findObjectOfType<MainMenu>();
  EXPECT_EQ(menu.bestScoreInfo->text, "");
  EXPECT_FLOAT_EQ(menu.volumeSlider->value(), 1) << "no stored volume: full";
  EXPECT_FALSE(world.find("Canvas/Menu/Loading")->activeSelf());
  menu.volumeSlider->setValue(0.25f);
  menu.playButton->press();
  EXPECT_DOUBLE_EQ(store->getReal("Vol", 0), 0.25);
  // The press only asks for the game scene; this frame brings it in, and the next one lets it
  // start and apply the volume.
  frames(1);
  EXPECT_EQ(world.activeSceneName(), content::minigames::kTwoSlideJumpScene);
  frames(1);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(world), 0.25f) << "the game scene applies the stored volume";

  store->setInt("Best", 7);
  // Loading the menu again destroys the first one, so the checks below search for the new menu
  // instead of using the old reference.
  load(content::minigames::kTwoSlideJumpMenuScene);
  EXPECT_EQ(world.findObjectOfType<MainMenu>()->bestScoreInfo->text, "BEST SCORE\n7");
  EXPECT_FLOAT_EQ(world.findObjectOfType<MainMenu>()->volumeSlider->value(), 0.25f);
}

TEST_F(TwoSlideJumpTest, LeavingGivesTheWorldItsGravityBack) {
  // Set before the game loads, so that there is a known value to return to; the game then replaces
  // it with -25.
  eng::physics2d::setGravity(world, {0, -9.81f});
  loadGame();
  EXPECT_FLOAT_EQ(eng::physics2d::gravity(world).y, -25);
  // No frame runs between leaving and the check, so the gravity must be restored while the game
  // scene is being taken down.
  world.loadSceneNow(0);
  EXPECT_FLOAT_EQ(eng::physics2d::gravity(world).y, -9.81f);
}

}  // namespace
