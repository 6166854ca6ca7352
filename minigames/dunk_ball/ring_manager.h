#pragma once
// The triggers of a basketball ring.
//
//   ringManager   the scoring trigger inside the ring: a clean dunk raises the combo and
//                 scores it, a dunk within a second of a rim touch scores 1
//   touchCounter  a rim trigger: marks the rim touch and drops the combo back to 1
//   ring2, ring3  the two triggers of a one-way ring: ring2 (above) opens its lid collider,
//                 ring3 (below) closes it again behind the ball
//
// Only an object tagged "ball" counts.
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::DunkBall {

class gameManager;

class ringManager : public eng::Behaviour<ringManager>, public eng::CollisionListener2D {
 public:
  eng::Ref bound;               // the net, hidden on the dunk
  eng::Ref dad;                 // the ring's picture and rim, hidden 0.2 s after the dunk
  eng::Ref explosion;           // shown 0.2 s after the dunk
  eng::Handle<gameManager> gm;  // found on "obstacleManager" when not set
  eng::Handle<eng::AudioSource> sound;

  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;

 private:
  eng::Task afterDunk();
};

class touchCounter : public eng::Behaviour<touchCounter>, public eng::CollisionListener2D {
 public:
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class ring2 : public eng::Behaviour<ring2>, public eng::CollisionListener2D {
 public:
  eng::Handle<eng::Collider2D> col;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class ring3 : public eng::Behaviour<ring3>, public eng::CollisionListener2D {
 public:
  eng::Handle<eng::Collider2D> col;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

// The object carrying the course's gameManager ("obstacleManager"), for section templates that
// cannot hold a reference into the scene they are copied into.
gameManager* findGameManager(eng::World& world);

}  // namespace game::DunkBall
