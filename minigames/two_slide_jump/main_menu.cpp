#include "minigames/two_slide_jump/main_menu.h"

#include <string>

#include "core/store_access.h"
#include "platform/store/key_value_store.h"

namespace game::TwoSlideJump {

void MainMenu::start() {
  bestScore = storeGetInt(world(), "Best", 0);
  if (bestScoreInfo) bestScoreInfo->text = bestScore > 0 ? "BEST SCORE\n" + std::to_string(bestScore) : "";
  if (eng::GameObject* img = loadingImage.get()) img->setActive(false);
  auto* store = world().services().get<eng::KeyValueStore>();
  float vol = store && store->hasKey("Vol") ? float(store->getReal("Vol", 1)) : 1.0f;
  if (volumeSlider) {
    volumeSlider->setValue(vol);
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
  if (auto* store = world().services().get<eng::KeyValueStore>(); store && volumeSlider)
    store->setReal("Vol", volumeSlider->value());
}

void MainMenu::play() {
  if (eng::AudioSource* s = audioSource.get(); s && clickSFX) s->playOneShot(clickSFX);
  storeVolume();
  if (eng::GameObject* img = loadingImage.get()) img->setActive(true);
  if (!asyncOperation && world().loadScene(gameSceneIndex)) asyncOperation = gameSceneIndex;
}

void MainMenu::quitGame() {
  if (eng::AudioSource* s = audioSource.get(); s && clickSFX) s->playOneShot(clickSFX);
  storeVolume();
  world().quit();
}

}  // namespace game::TwoSlideJump
