#pragma once
// The runner: runs right at a speed that grows to a maximum, jumps away from its side of the
// strip, swaps to the other side (upside down underneath it), and dies on an obstacle.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace game::TwoSlideJump {

class GameManager;

class Player : public eng::Behaviour<Player>, public eng::CollisionListener2D {
 public:
  float jumpForce = 5;
  float gravity = 25;
  float moveSpeed = 10;
  float maxMoveSpeed = 25;
  float increaseValue = 1;
  bool enableJump = true;
  float swapOffset = 0;
  bool disableOnDeath = false;
  eng::Ref deathEffect;  // template, may be empty
  std::shared_ptr<eng::AudioClip> jumpSFX, swapSFX;
  bool bottom = false;
  bool grounded = false;
  bool dead = false;
  float speed = 0;
  float jumpDir = 1;
  float swapDifference = 0, swapDistance = 0;
  float velocity = 0;
  eng::Handle<eng::Body2D> rb2D;
  eng::Ref thisT;
  eng::Vec3 prevPos{};
  eng::Vec3 defaultScale{1, 1, 1};
  eng::Vec2 moveDir{};
  eng::Handle<GameManager> GM;
  eng::Handle<eng::Collider2D> playerCol;
  eng::Handle<eng::AudioSource> audioSource;

  void Reset();
  bool IsGrounded() const { return grounded; }
  bool IsDead() const { return dead; }
  bool IsBot() const { return bottom; }

  void start() override;
  void onEnable() override;
  void onDestroy() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(eng::Collision2D& collision) override;

 private:
  void jump();
  void swap();
  eng::Vec2 gravityBefore_{0, -9.81f};  // the world's 2D gravity before this game set its own
  bool gravitySet_ = false;
};

}  // namespace game::TwoSlideJump
