#pragma once
// One platform ring of the tower. Every ring turns by the same drag, so the tower turns as one;
// a ring the ball has fallen past drops to the bottom of the stack with its pieces turned anew.
//
// The ring's own trigger (a collider on this object) lies under the ring: the ball reaches it
// only after falling through a gap.
#include <vector>

#include "minigames/helix_tower/score_trigger.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game::HelixTower {

class BaseControl : public eng::Behaviour<BaseControl>, public eng::CollisionListener {
 public:
  float speed = 10;
  float offsetMove = -32;
  std::vector<eng::Ref> cylinders;  // the pieces that get random rotations
  std::vector<eng::Handle<ScoreTrigger>> scores;
  bool swipe = false;
  float startXPos = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

  // Moves the ring by yPos along the world vertical axis.
  void Reposition(float yPos);
  void RandomRotation();

 private:
  void turn(float axisDelta);
};

}  // namespace game::HelixTower
