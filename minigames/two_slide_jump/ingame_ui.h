#pragma once
// The in-game texts and the game-over panel: the score counts whole seconds survived, the best
// score is stored on replay, and the panel's three buttons replay, go home or quit.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::TwoSlideJump {

class GameManager;

class IngameUI : public eng::Behaviour<IngameUI> {
 public:
  eng::Ref fadeOutImage;
  eng::Handle<eng::Text> currentScore, bestScore, gameOverText;
  eng::Ref gameoverPanel;
  eng::Handle<eng::Button> replayButton, quitButton, mainButton;
  std::shared_ptr<eng::AudioClip> clickSFX;
  int score = 0;
  int best = 0;
  eng::Handle<GameManager> GM;
  eng::Handle<eng::FadeGroup> panelAlpha, fadeOutAlpha;
  eng::Handle<eng::AudioSource> audioSource;

  void AddScore() { score += 1; }
  // Adds a point every second, the first after one second.
  void CalculateScore();
  void Reset();

  void start() override;
  void update() override;

 private:
  eng::Task replay();
  eng::Task quit();
  void stopScoring();
  eng::TaskId scoring_{};
  bool scoringRunning_ = false;
};

}  // namespace game::TwoSlideJump
