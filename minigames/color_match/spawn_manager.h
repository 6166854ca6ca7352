#pragma once
// Drops a random piece from the top centre of the view every `spawnRate` seconds after a
// countdown of `startDelay` seconds ("3", "2", "1", then "GO!" for the last second).
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace game::ColorMatch {

class SpawnManager : public eng::Behaviour<SpawnManager> {
 public:
  std::vector<eng::Ref> SpawnPieces;  // piece templates
  float spawnYOffset = 0.1f;
  float startDelay = 3;
  float spawnRate = 1.5f;
  eng::Handle<eng::Text> CountdownText;
  float countdown = 0;
  eng::Vec3 spawnPoint{};
  float spawnTime = 0;
  float defaultSpawnRate = 0;

  void Reset();

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game::ColorMatch
