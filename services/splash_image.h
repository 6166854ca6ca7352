#pragma once
// The full-screen splash picture of the main scene: covers the home screen for the first 4
// seconds after the app starts, and is hidden at once when the main scene comes back after a
// mini-game (the ad service's launch count is above 0 then).
#include "platform/scene/scene.h"

namespace game {

class SplashImage : public eng::Behaviour<SplashImage> {
 public:
  static constexpr float kShowSeconds = 4;
  float time = 0;  // seconds the splash has been shown

  void start() override;
  void update() override;
};

}  // namespace game
