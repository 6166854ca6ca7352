#pragma once
// The two-lane strip: three platform pieces leapfrog ahead of the runner, and a pool of
// obstacle copies is shuffled along the strip and recycled once the runner has passed them.
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class IngameUI;

// The game's class-wide fields, one set per world.
struct RunState {
  bool isGameOver = false;  // GameManager's
  bool Jump = false;        // PlayerInput's: this frame's commands
  bool Swap = false;
};
RunState& runState(eng::World& world);

class GameManager : public eng::Behaviour<GameManager> {
 public:
  eng::Ref spawnPoint;
  eng::Ref startPlatform;
  eng::Ref platformTemplate;
  std::vector<eng::Ref> obstacleTemplates;
  int poolCount = 3;
  float startOffset = 0;
  eng::Vec2 minDistance{}, maxDistance{};
  std::shared_ptr<eng::AudioClip> backgroundSFX, gameoverSFX;
  float platformOffset = 0;
  float obstacleOffsetX = 0, obstacleOffsetY = 0;
  float platformWidth = 0;
  int randomObstacle = 0;
  std::vector<eng::Ref> obstacles;
  std::vector<eng::Ref> passedObstacles;
  eng::Ref playerT;
  std::array<eng::Ref, 3> platforms;
  eng::Handle<eng::Collider2D> platformCollider;
  eng::Handle<eng::AudioSource> audioSource;
  eng::Handle<IngameUI> ingameUI;

  void SetGameOver();
  void ResetGame();
  float PlatformHeight() const;
  void PlaceObstacles();
  void CheckPositions();

  void awake() override;
  void start() override;

 private:
  void placeObstacle(eng::GameObject& obstacle);
};

}  // namespace game::TwoSlideJump
