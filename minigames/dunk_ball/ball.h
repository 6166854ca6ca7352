#pragma once
// One ball of the dunk ball game: its shop data (the same behaviour sits on the shop's display
// balls and on the play templates of the resource folder "balls", so the numbers agree) and,
// in play, the bounce sound of "soundManager2" on every collision.
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class ball : public eng::Behaviour<ball>, public eng::CollisionListener2D {
 public:
  int price = 0;
  int number = 0;                       // position among the shop's balls and among the "balls" templates
  bool ads = false;                     // unlocked by the watch button instead of credit
  int numberAds = 5;                    // watch presses needed
  eng::Handle<eng::AudioSource> sound;  // the bounce sound, from "soundManager2"

  void start() override;
  void onCollisionEnter2D(eng::Collision2D& collision) override;
};

}  // namespace game::DunkBall
