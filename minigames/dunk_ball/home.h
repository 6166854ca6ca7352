#pragma once
// The dunk ball menu: play, the ball shop and an information panel.
#include "platform/scene/scene.h"

namespace game::DunkBall {

class HOME : public eng::Behaviour<HOME> {
 public:
  eng::Ref info;  // the information panel

  void play();   // loads the play scene "main"
  void shop();   // loads the shop scene "shop"
  void infos();  // shows the information panel
  void home();   // hides it
};

}  // namespace game::DunkBall
