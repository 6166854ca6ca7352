#pragma once
// The run of one tower game: the score, the game-over state and the two ways out.
#include <functional>

#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game::HelixTower {

class LevelController;

// The game's class-wide fields, one set per world.
struct TowerState {
  // LevelController's `instance`: the scene's controller, set when it is created; reads empty
  // once that scene is gone.
  eng::Handle<LevelController> instance;
  // BaseControl's choice of turning rules: touch rules (one finger, by touch phase) or pointer
  // rules (while the primary pointer is held). The engine reports the mouse as touch 0 as
  // well, so the touch rules serve a mouse on the desktop too and are the default everywhere.
  bool touchScreen = true;
  // The best score of this run of the app, for the game-over panel. Nothing is stored: it is
  // gone when the app closes.
  int best = 0;
};
TowerState& towerState(eng::World& world);

class LevelController : public eng::Behaviour<LevelController> {
 public:
  // The world's current controller (TowerState::instance), or null.
  static LevelController* instance(eng::World& world);

  eng::Handle<eng::Text> scoreText;  // may be absent
  eng::Ref gameOverPanel;            // may be absent
  // The game-over panel's score and best lines (may be absent), written at game over.
  eng::Handle<eng::Text> panelScoreText, panelBestText;
  bool gameOver = false;
  int score = 0;

  void awake() override;

  // One more ring passed; the label shows the new score.
  void SetScore();
  // Shows the panel with the score and the best of this app run; from now on the tower stands
  // still and the ball stays put.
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
