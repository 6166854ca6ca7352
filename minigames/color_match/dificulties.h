#pragma once
// The difficulty ramp: every `decreaseEvery` seconds of game time the gap between pieces
// shrinks by `decreaseRate`, until it is `minSpawnRate` or less.
#include "platform/scene/scene.h"

namespace game::ColorMatch {

class SpawnManager;

class Dificulties : public eng::Behaviour<Dificulties> {
 public:
  float decreaseEvery = 60;
  float decreaseRate = 0.15f;
  float minSpawnRate = 0.5f;
  eng::Handle<SpawnManager> SM;
  float decreaseTime = 0;
  float time = 0;

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game::ColorMatch
