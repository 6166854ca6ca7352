#pragma once
// The two-lane jump menu: best score, volume slider, play and quit.
#include <memory>
#include <optional>

#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::TwoSlideJump {

class MainMenu : public eng::Behaviour<MainMenu> {
 public:
  eng::Handle<eng::Text> bestScoreInfo;
  eng::Handle<eng::Slider> volumeSlider;
  eng::Handle<eng::Button> playButton, quitButton;
  std::shared_ptr<eng::AudioClip> clickSFX;
  int gameSceneIndex = 1;
  eng::Ref loadingImage;
  int bestScore = 0;
  eng::Handle<eng::AudioSource> audioSource;
  std::optional<int> asyncOperation;  // the build index being loaded, once play was pressed

  void start() override;

 private:
  void play();
  void quitGame();
  void storeVolume();
};

}  // namespace game::TwoSlideJump
