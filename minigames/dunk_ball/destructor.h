#pragma once
// The lose trigger below the view: whatever falls into it ends the run.
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class gameManager;

class destructor : public eng::Behaviour<destructor>, public eng::CollisionListener2D {
 public:
  eng::Ref ball;
  eng::Ref light;
  eng::Handle<gameManager> gm;
  eng::Handle<eng::AudioSource> d;  // the sound of "soundManager3"
  eng::Vec2 position{};             // where the ball was lost, 3 units higher

  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace game::DunkBall
