#pragma once
// The run of one tower game: the score, the game-over state and the two ways out.
#include <functional>

#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game::HelixTower {

class LevelController : public eng::Behaviour<LevelController> {
 public:
  // The scene's controller, set when it is created; reads empty once that scene is gone.
  static eng::Handle<LevelController> instance;

  eng::Handle<eng::Text> scoreText;  // may be absent
  eng::Ref gameOverPanel;            // may be absent
  bool gameOver = false;
  int score = 0;

  void awake() override;

  // One more ring passed; the label shows the new score.
  void SetScore();
  // Shows the panel; from now on the tower stands still and the ball stays put.
  void GameOver();
  // Both go through the interstitial first: the main scene (build index 0) ...
  void Func_LoadMain();
  // ... or a fresh copy of this scene.
  void ReloadScene();

 private:
  // Made on first use and handed out again on every later call.
  std::function<void()> loadMain_;
  std::function<void()> reloadScene_;
};

}  // namespace game::HelixTower
