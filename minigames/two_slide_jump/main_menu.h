#pragma once
// The two-lane jump menu: best score, volume slider, play and quit. Quit returns home (the main
// game) rather than closing the app, and each visit to the menu starts afresh: the class-wide
// state a game left at its game-over panel is cleared here.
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

  // The quit button: the click, the volume stored, then the main game (build index 0).
  void quitGame();

 private:
  void play();
  void storeVolume();
};

}  // namespace game::TwoSlideJump
