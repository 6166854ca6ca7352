#pragma once
// The colour match run: score and best score texts, the game-over panel and its two buttons.
// Score and the game-over flag are class-wide and outlive the scene; only Restart() resets them.
#include <functional>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::ColorMatch {

class SpawnManager;

class GameManager : public eng::Behaviour<GameManager> {
 public:
  eng::Handle<eng::Text> scoreText, bestText, gameoverText;
  eng::Ref gameoverPanel;
  eng::Handle<eng::Button> ReplayBtn, backBtn;
  std::shared_ptr<eng::AudioClip> clickSfx;
  int bestScore = 0;
  eng::Handle<eng::FadeGroup> panelAlpha;
  eng::Handle<SpawnManager> SM;

  static int score;
  static bool gameOver;
  static eng::Handle<eng::AudioSource> audioSource;

  static void AddScore() { score += 1; }
  static void GameOver(bool gameOverState) { gameOver = gameOverState; }
  static void PlaySound(std::shared_ptr<eng::AudioClip> clip);

  // Stores a beaten best, clears the score and starts the countdown again.
  void Restart();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void replayClicked();
  void backClicked();
  std::function<void()> backContinuation_;  // made once, reused
};

}  // namespace game::ColorMatch
