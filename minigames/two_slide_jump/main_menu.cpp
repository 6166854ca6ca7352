/*
 * Fills the menu from the stored best score and volume, then leaves it through one of two buttons.
 * Both button paths store the slider's volume before they load a scene, so the setting carries
 * over to the next visit.
 */
#include "minigames/two_slide_jump/main_menu.h"

#include <string>

#include "core/store_access.h"
#include "minigames/two_slide_jump/game_manager.h"

namespace game::TwoSlideJump {

void MainMenu::start() {
  runState(world()) = RunState{};  // a new visit: no game over, no command left from the last one
  bestScore = storeGetInt(world(), "Best", 0);
  if (bestScoreInfo) bestScoreInfo->text = bestScore > 0 ? "BEST SCORE\n" + std::to_string(bestScore) : "";
  if (eng::GameObject* img = loadingImage.get()) img->setActive(false);
  float vol = float(storeGetReal(world(), "Vol", 1));
  if (volumeSlider) {
    volumeSlider->setValue(vol);
    // Reads the value back from the slider, so the listener gets what the slider actually holds.
    eng::AudioListener::setVolume(world(), volumeSlider->value());
  }
  eng::Handle<MainMenu> self(this);
  if (playButton)
    playButton->onClick.addListener([self] {
      if (self) self->play();
    });
  if (quitButton)
    quitButton->onClick.addListener([self] {
      if (self) self->quitGame();
    });
}

void MainMenu::storeVolume() {
  if (volumeSlider) storeSetReal(world(), "Vol", volumeSlider->value());
}

void MainMenu::play() {
  if (eng::AudioSource* s = audioSource.get(); s && clickSFX) s->playOneShot(clickSFX);
  storeVolume();
  if (eng::GameObject* img = loadingImage.get()) img->setActive(true);
  // Set only when the load is accepted: further presses then do not load again, while a refused
  // load can be retried.
  if (!asyncOperation && world().loadScene(gameSceneIndex)) asyncOperation = gameSceneIndex;
}

void MainMenu::quitGame() {
  if (eng::AudioSource* s = audioSource.get(); s && clickSFX) s->playOneShot(clickSFX);
  storeVolume();
  world().loadScene(0);
}

}  // namespace game::TwoSlideJump
