#pragma once
// Small movers of the dunk ball scenes.
//
//   follow          keeps its object at the ball plus an offset (z = 0)
//   followRotation  copies the ball's rotation
//   movement        ping-pongs between its start and `distance` further (on y or x), a full
//                   back-and-forth every 4 s
//   rotation        turns about the view axis, `speed` degrees per second
//   animate         slides from where it starts to `position` over the app's first 1/1.2 s
#include "platform/scene/scene.h"

namespace game::DunkBall {

class follow : public eng::Behaviour<follow> {
 public:
  eng::Ref ball;
  float x = 0, y = 0;
  void start() override;
  void update() override;
};

class followRotation : public eng::Behaviour<followRotation> {
 public:
  eng::Ref ball;
  void start() override;
  void update() override;
};

class movement : public eng::Behaviour<movement> {
 public:
  int distance = 0;
  float speed = 0;  // kept for the scene; the pace is fixed
  eng::Vec3 position1{}, position2{};
  bool y = false;
  void start() override;
  void update() override;

 private:
  double startTime_ = 0;
};

class rotation : public eng::Behaviour<rotation> {
 public:
  float speed = 1;
  void update() override;
};

class animate : public eng::Behaviour<animate> {
 public:
  eng::Vec2 position{};  // target
  eng::Vec2 p{};         // start
  void start() override;
  void update() override;
};

// Ping-pong of t over [0, length]: up from 0 to length, back down, and again.
float pingPong(float t, float length);

}  // namespace game::DunkBall
