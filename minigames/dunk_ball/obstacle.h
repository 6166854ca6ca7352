#pragma once
// A course section template's place in the draw: its difficulty and a cool-down that keeps a
// section that was just used from being drawn again at once. The counters live on the
// templates (the entries of gameManager.obstacles), so they outlast a scene reload.
#include "platform/scene/scene.h"

namespace game::DunkBall {

class obstacle : public eng::Behaviour<obstacle> {
 public:
  int difficulty = 0;  // 0..3, set on the template
  int appearance = 0;  // above 0: used recently
  int iteration = 0;   // sections generated since it was used

  // One step of the cool-down: after 10 generations the template is fresh again.
  void iterate();
};

}  // namespace game::DunkBall
