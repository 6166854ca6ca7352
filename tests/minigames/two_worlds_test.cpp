// Two worlds in one process each run their own copy of a mini-game, frame for frame side by
// side: what happens in one (a score, a rim touch, a lost run, the scene's controller) never
// shows in the other.
#include <gtest/gtest.h>

#include "content/minigames/color_match_scene.h"
#include "content/minigames/helix_tower/helix_tower_scene.h"
#include "content/minigames/two_slide_jump_scenes.h"
#include "minigames/color_match/game_manager.h"
#include "minigames/dunk_ball/game_manager.h"
#include "minigames/dunk_ball/ring_manager.h"
#include "minigames/helix_tower/level_controller.h"
#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/ingame_ui.h"
#include "minigames/two_slide_jump/player.h"
#include "platform/resources/resources.h"
#include "tests/minigames/dunk_ball/dunk_fixture.h"
#include "tests/minigames/minigame_world.h"

namespace {

using minigame_test::MinigameWorld;

// Steps the two worlds in turn, one frame each, instead of running n frames of one and then n of
// the other. Anything the copies shared in the process would then be touched by the other world
// between two frames of the first.
template <class W>
void framesBoth(W& a, W& b, int n) {
  for (int i = 0; i < n; ++i) {
    a.frames(1);
    b.frames(1);
  }
}

TEST(TwoWorlds, ColorMatchScoresAndGameOverStayInTheirWorld) {
  namespace cm = game::ColorMatch;
  MinigameWorld a, b;
  for (MinigameWorld* w : {&a, &b}) {
    content::minigames::registerColorMatch(w->world);
    w->load(content::minigames::kColorMatchScene);
    // y counts from the bottom of the screen, so a quarter of the height lies in the lower half.
    w->tap({w->width() / 2, w->height() / 4});  // the lower half starts the game
  }
  framesBoth(a, b, 40);
  // Loads the piece from the given world's own resources and places it 2 units above where that
  // world's block is now. The piece still has to come down, which is why each drop is followed by
  // 90 frames before the checks.
  auto drop = [](MinigameWorld& w, const char* colour) {
    eng::GameObject* t = w.world.resources().loadTemplate(std::string("ColorMatch/Piece ") + colour);
    eng::Vec3 block = w.world.find("Block")->transform().position();
    w.world.instantiate(*t, nullptr, {block.x, block.y + 2, 0}, eng::Quat::identity());
  };
  drop(a, "Red");  // the top face of the unturned block
  framesBoth(a, b, 90);
  EXPECT_EQ(cm::runState(a.world).score, 1);
  EXPECT_EQ(cm::runState(b.world).score, 0);
  // The block has not been turned, so red is still on top and a blue piece ends the run. The score
  // stays at the 1 point from before.
  drop(a, "Blue");
  framesBoth(a, b, 90);
  EXPECT_TRUE(cm::runState(a.world).gameOver);
  EXPECT_FALSE(cm::runState(b.world).gameOver);
  // The second world has run 220 frames by now (40 + 90 + 90) without receiving a piece.
  EXPECT_GT(cm::runState(b.world).gameTime, 2.0f) << "the other world's clock runs on";
  // Dropped only after the first run is over: with a shared game-over state this piece could not
  // score.
  drop(b, "Red");
  framesBoth(a, b, 90);
  EXPECT_EQ(cm::runState(b.world).score, 1) << "the second world still plays";
  EXPECT_EQ(cm::runState(a.world).score, 1);
}

TEST(TwoWorlds, TwoLaneGameOverEndsOnlyItsOwnRun) {
  namespace tj = game::TwoSlideJump;
  MinigameWorld a, b;
  for (MinigameWorld* w : {&a, &b}) {
    content::minigames::registerTwoSlideJump(w->world);
    w->load(content::minigames::kTwoSlideJumpScene);
    // Moves the obstacles far off to the side before the first frame, so that no collision ends a
    // run and the only game over is the one called below.
    for (eng::Ref& o : w->world.findObjectOfType<tj::GameManager>()->obstacles)
      o->transform().setPosition({-1000, 0, 0});
  }
  framesBoth(a, b, 30);
  a.world.findObjectOfType<tj::GameManager>()->SetGameOver();
  framesBoth(a, b, 150);
  EXPECT_TRUE(tj::runState(a.world).isGameOver);
  EXPECT_FALSE(tj::runState(b.world).isGameOver);
  auto* uiA = a.world.findObjectOfType<tj::IngameUI>();
  auto* uiB = b.world.findObjectOfType<tj::IngameUI>();
  // Holds only while the 30 frames before the game over are too few for a first point; the second
  // world has run 180 by now.
  EXPECT_EQ(uiA->score, 0) << "the first run stopped counting";
  EXPECT_GE(uiB->score, 2) << "the second counts on";
  EXPECT_GT(uiA->panelAlpha->alphaValue, 0.5f);
  EXPECT_EQ(uiB->panelAlpha->alphaValue, 0);
  // A tap in the second world swaps its runner; the first world's runner is not commanded.
  b.press({b.width() / 4, b.height() / 2});
  EXPECT_TRUE(b.world.findObjectOfType<tj::Player>()->IsBot());
  // Gives the first world a frame in which it would act on a tap that had leaked into it.
  a.frames(1);
  EXPECT_FALSE(tj::runState(a.world).Swap);
  EXPECT_FALSE(a.world.findObjectOfType<tj::Player>()->IsBot());
}

TEST(TwoWorlds, EachHelixSceneHasItsOwnController) {
  namespace ht = game::HelixTower;
  MinigameWorld a, b;
  for (MinigameWorld* w : {&a, &b}) {
    content::registerHelixTower(w->world);
    w->load(content::kHelixTowerScene);
  }
  ht::LevelController* levelA = ht::LevelController::instance(a.world);
  ht::LevelController* levelB = ht::LevelController::instance(b.world);
  ASSERT_TRUE(levelA && levelB);
  EXPECT_EQ(&levelA->world(), &a.world);
  EXPECT_EQ(&levelB->world(), &b.world);
  // Called directly with no frame run in between, so a change seen in the second controller could
  // only come from shared state.
  levelA->GameOver();
  levelA->SetScore();
  EXPECT_FALSE(levelB->gameOver);
  EXPECT_EQ(levelB->score, 0);
  // The lookup no longer finds a controller here afterwards, so levelA must not be used past this
  // line.
  a.world.loadSceneNow(0);  // the first world leaves its tower
  EXPECT_FALSE(ht::LevelController::instance(a.world));
  EXPECT_EQ(ht::LevelController::instance(b.world), levelB);
}

TEST(TwoWorlds, DunkScoreComboAndRimTouchStayInTheirWorld) {
  namespace db = game::DunkBall;
  dunktest::DunkWorld a, b;
  a.load("main");
  b.load("main");
  eng::Collider2D& ballA = *a.world.find("ball")->getComponent<eng::Collider2D>();
  // The trigger handler is called by hand with the ball's collider, so the result does not hang on
  // physics or timing.
  a.find<db::ringManager>("dunk_easy_open/ring/trigger")->onTriggerEnter2D(ballA);
  EXPECT_EQ(a.run().score, 2);
  EXPECT_EQ(a.run().combo, 2);
  EXPECT_EQ(b.run().score, 0);
  // A combo rests at 1 and the dunk raised the first world's to 2, so 1 here means untouched.
  EXPECT_EQ(b.run().combo, 1);
  // Comes after the first world's dunk, so the touch is still pending there when the second world
  // scores.
  a.find<db::touchCounter>("dunk_easy_open/ring/dad/rimL/touch")->onTriggerEnter2D(ballA);
  EXPECT_TRUE(a.run().tch);
  EXPECT_FALSE(b.run().tch);
  eng::Collider2D& ballB = *b.world.find("ball")->getComponent<eng::Collider2D>();
  b.find<db::ringManager>("dunk_easy_open/ring/trigger")->onTriggerEnter2D(ballB);
  EXPECT_EQ(b.run().score, 2) << "a clean dunk in the second world: no rim touch carried over";
  EXPECT_EQ(b.text("Canvas/score"), "2");
  EXPECT_EQ(a.text("Canvas/score"), "2");
}

}  // namespace
