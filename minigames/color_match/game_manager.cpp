/*
 * Each frame update() turns the world's shared run state into the score texts and the fade of the
 * game-over panel, so other code only has to change the score or the flag. Both panel buttons act
 * inside the interstitial's callback: replay banks a beaten best and restarts in the same scene,
 * leaving wipes the shared state and loads scene 0.
 */
#include "minigames/color_match/game_manager.h"

#include <algorithm>
#include <string>

#include "core/store_access.h"
#include "minigames/color_match/spawn_manager.h"
#include "minigames/world_state.h"
#include "services/ads_controller.h"

namespace game::ColorMatch {

RunState& runState(eng::World& world) {
  return worldState<RunState>(world);
}

void GameManager::PlaySound(eng::World& world, std::shared_ptr<eng::AudioClip> clip) {
  eng::AudioSource* source = runState(world).audioSource.get();
  if (!source || !clip) return;
  source->clip = std::move(clip);
  source->play();
}

void GameManager::awake() {
  setEnabled(false);  // the start panel switches the game on
}

void GameManager::start() {
  runState(world()).audioSource = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>());
  SM = eng::Handle<SpawnManager>(getComponent<SpawnManager>());
  if (panelAlpha) {
    panelAlpha->alphaValue = 0;
    panelAlpha->interactable = false;
    panelAlpha->blocksRaycasts = false;
  }
  // The listeners hold a handle instead of a bare this, so a click that comes after the component
  // is gone does nothing.
  eng::Handle<GameManager> self(this);
  if (ReplayBtn)
    ReplayBtn->onClick.addListener([self] {
      if (self) self->replayClicked();
    });
  if (backBtn)
    backBtn->onClick.addListener([self] {
      if (self) self->LeaveGame();
    });
  bestScore = storeGetInt(world(), "BestColorMatch", 0);
}

void GameManager::update() {
  const RunState& run = runState(world());
  const int score = run.score;
  const bool gameOver = run.gameOver;
  if (bestText) bestText->text = bestScore <= 0 ? "" : "BEST: " + std::to_string(bestScore);
  if (scoreText) scoreText->text = "SCORE: " + std::to_string(score);
  if (eng::FadeGroup* panel = panelAlpha.get()) {
    if (gameOver)
      panel->alphaValue = std::min(1.0f, panel->alphaValue + 2 * float(world().time().deltaTime));
    else
      panel->alphaValue = 0;
    // At 2 per second the fade takes half a second, and the buttons accept input after about a
    // quarter.
    bool on = panel->alphaValue > 0.5f;
    panel->interactable = on;
    panel->blocksRaycasts = on;
  }
  // bestScore stays at the old record until Restart(), which is what lets this comparison hold for
  // as long as the panel is up.
  if (gameOver && gameoverText)
    gameoverText->text = (score > bestScore ? "NEW BEST SCORE\n" : "YOUR SCORE\n") + std::to_string(score);
}

void GameManager::Restart() {
  RunState& run = runState(world());
  // The best must be taken before the score is cleared below.
  if (run.score > bestScore) {
    storeSetInt(world(), "BestColorMatch", run.score);
    bestScore = run.score;
  }
  run.score = 0;
  if (SM) SM->Reset();
  run.gameOver = false;
}

void GameManager::replayClicked() {
  eng::Handle<GameManager> self(this);
  // The flag stays set until the callback runs, so the panel remains up behind the interstitial.
  adsShowInter(world(), [self] {
    if (!self) return;
    self->Restart();
    PlaySound(self->world(), self->clickSfx);
  });
}

void GameManager::LeaveGame() {
  if (!backContinuation_) {
    eng::World* w = &world();
    eng::Handle<GameManager> self(this);
    backContinuation_ = [w, self] {
      if (!self) return;
      // The run ends with the visit: the class-wide state outlives the scene, so a game left at
      // its game-over panel would otherwise greet the next visit with that panel.
      runState(*w) = RunState{};
      w->loadScene(0);
    };
  }
  adsShowInter(world(), backContinuation_);
}

}  // namespace game::ColorMatch
