#pragma once
// The way out of the dunk ball menu and shop, which have no lose menu: back to the main game
// through the ad service's interstitial, or from the shop back to the menu.
#include <string>

#include "platform/scene/scene.h"

namespace game::DunkBall {

class exitGame : public eng::Behaviour<exitGame> {
 public:
  std::string menuScene;  // set in the scene

  void toMainGame();  // ShowInter, then the first scene of the build
  void toMenu();      // loads `menuScene`
};

}  // namespace game::DunkBall
