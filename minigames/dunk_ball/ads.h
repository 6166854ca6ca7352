#pragma once
// The play scene's ad hooks. None of them shows anything: showAds only remembers which scene
// asked, the other two are empty. The lose menu's buttons call showAds before leaving.
#include "platform/scene/scene.h"

namespace game::DunkBall {

class ads : public eng::Behaviour<ads> {
 public:
  int scene = 0;

  void showAds(int n) { scene = n; }
  void showAdsSkip() {}
  void handelAds() {}
};

}  // namespace game::DunkBall
