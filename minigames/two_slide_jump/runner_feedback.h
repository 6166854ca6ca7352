#pragma once
// On the runner, beside Player: puffs of dust where it leaves the strip and lands again, and
// sparkles where it swaps sides. It only looks at the runner; a run does not depend on it.
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class RunnerFeedback : public eng::Behaviour<RunnerFeedback> {
 public:
  eng::Ref dust;  // scene objects with a particle system
  eng::Ref sparkle;

  void start() override;
  void lateUpdate() override;

 private:
  bool grounded_ = true;
  bool bottom_ = false;
};

}  // namespace game::TwoSlideJump
