#pragma once
// What the player sees and hears around the tower's rules: the camera and pillar following the
// ball down, the sounds and small animations of a bounce, a passed ring and a lost run, and the
// game-over panel fading in. None of it changes the run.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace game::HelixTower {

// Keeps a fixed height above the lowest point the target has reached: the view goes down with
// the ball and stays put while it bounces.
class FollowBall : public eng::Behaviour<FollowBall> {
 public:
  eng::Ref target;
  float offsetY = 0;  // own height above the target's lowest point

  void lateUpdate() override;

 private:
  bool tracking_ = false;
  float lowest_ = 0;
};

// On the ball, beside Ball: hears the same triggers the ball enters.
class TowerFeedback : public eng::Behaviour<TowerFeedback>, public eng::CollisionListener {
 public:
  eng::Handle<eng::AudioSource> source;
  std::shared_ptr<eng::AudioClip> bounceClip;
  std::shared_ptr<eng::AudioClip> breakClip;
  std::shared_ptr<eng::AudioClip> loseClip;
  int ground = 0;        // layer mask, as the ball's
  eng::Ref squashModel;  // the ball's drawn model, squashed on a bounce
  // Scene objects with a particle system, moved to the ball and burst: chips of a broken ring,
  // a puff on a bounce, a splash at the end of the run.
  eng::Ref breakBurst, bouncePuff, loseBurst;

  void onTriggerEnter(eng::Collider& other) override;

 private:
  void play(const std::shared_ptr<eng::AudioClip>& clip);
};

// Fades its object's first fade group (or text, or image) in each time it is shown.
class FadeInOnShow : public eng::Behaviour<FadeInOnShow> {
 public:
  float seconds = 0.35f;
  void onEnable() override;
};

}  // namespace game::HelixTower
