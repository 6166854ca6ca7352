/*
 * Keeps one tower run's score and ends the run. The controller registers itself in the per-world
 * state when it awakes, and the ball, rings and gaps reach it through instance(). Other scripts
 * poll gameOver to stop acting, while both exits hand a stored scene-loading callback to the
 * interstitial.
 */
#include "minigames/helix_tower/level_controller.h"

#include <algorithm>
#include <string>

#include "minigames/world_state.h"
#include "services/ads_controller.h"

namespace game::HelixTower {

TowerState& towerState(eng::World& world) {
  return worldState<TowerState>(world);
}

LevelController* LevelController::instance(eng::World& world) {
  return towerState(world).instance.get();
}

void LevelController::awake() {
  towerState(world()).instance = eng::Handle<LevelController>(this);
}

void LevelController::SetScore() {
  score += 1;
  if (eng::Text* text = scoreText.get()) text->text = std::to_string(score);
}

void LevelController::GameOver() {
  TowerState& tower = towerState(world());
  // The best is raised before the texts are written, so scoring 9 against a best of 7 shows "BEST:
  // 9".
  tower.best = std::max(tower.best, score);
  if (eng::Text* t = panelScoreText.get()) t->text = std::to_string(score);
  if (eng::Text* t = panelBestText.get()) t->text = "BEST: " + std::to_string(tower.best);
  if (eng::GameObject* panel = gameOverPanel.get()) panel->setActive(true);
  gameOver = true;
}

void LevelController::Func_LoadMain() {
  // The world outlives every scene in it, so the continuation may run after this scene is gone.
  if (!loadMain_) loadMain_ = [w = &world()] { w->loadScene(0); };
  adsShowInter(world(), loadMain_);
}

void LevelController::ReloadScene() {
  if (!reloadScene_) {
    // The index is read now and captured by value, so the callback does not depend on which scene
    // is active later.
    int buildIndex = world().activeSceneIndex();
    reloadScene_ = [w = &world(), buildIndex] { w->loadScene(buildIndex); };
  }
  adsShowInter(world(), reloadScene_);
}

}  // namespace game::HelixTower
