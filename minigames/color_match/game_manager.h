#pragma once
// The colour match run: score and best score texts, the game-over panel and its two buttons.
// Score and the game-over flag are class-wide: they live in the world (RunState) and outlive
// the scene; Restart() resets them, and so does leaving the game, so a new visit starts a new
// game.
#include <functional>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::ColorMatch {

class SpawnManager;

// The game's class-wide fields, one set per world.
struct RunState {
  int score = 0;                              // GameManager's
  bool gameOver = false;                      // GameManager's
  eng::Handle<eng::AudioSource> audioSource;  // GameManager's: the source on its object
  float gameTime = 0;                         // SpawnManager's: seconds of game time
};
RunState& runState(eng::World& world);

class GameManager : public eng::Behaviour<GameManager> {
 public:
  eng::Handle<eng::Text> scoreText, bestText, gameoverText;
  eng::Ref gameoverPanel;
  eng::Handle<eng::Button> ReplayBtn, backBtn;
  std::shared_ptr<eng::AudioClip> clickSfx;
  int bestScore = 0;
  eng::Handle<eng::FadeGroup> panelAlpha;
  eng::Handle<SpawnManager> SM;

  static void AddScore(eng::World& world) { runState(world).score += 1; }
  static void GameOver(eng::World& world, bool gameOverState) { runState(world).gameOver = gameOverState; }
  static void PlaySound(eng::World& world, std::shared_ptr<eng::AudioClip> clip);

  // Stores a beaten best, clears the score and starts the countdown again.
  void Restart();
  // The back button's way out (also the start panel's and the corner's home buttons): through
  // the interstitial to the main game. Leaving ends the run without storing it: the next visit
  // starts a new game.
  void LeaveGame();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void replayClicked();
  std::function<void()> backContinuation_;  // made once, reused
};

}  // namespace game::ColorMatch
