/*
 * Moves the runner and decides when it dies. update turns the RunState commands into a jump or a
 * swap and sets the scale, gravity and directions for the current side; fixedUpdate measures the
 * real movement and sets the running speed. Collisions mark the runner as grounded, and the first
 * obstacle hit ends the game through GameManager.
 */
#include "minigames/two_slide_jump/player.h"

#include "minigames/two_slide_jump/game_manager.h"
#include "minigames/two_slide_jump/utilities.h"

namespace game::TwoSlideJump {

void Player::start() {
  playerCol = eng::Handle<eng::Collider2D>(getComponent<eng::Collider2D>());
  rb2D = eng::Handle<eng::Body2D>(getComponent<eng::Body2D>());
  thisT = gameObject();
  audioSource = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>());
  GM = eng::Handle<GameManager>(world().findObjectOfType<GameManager>());
  defaultScale = transform().localScale;
  float height = playerCol ? playerCol->worldBounds().h : 0;
  // The distance between the two standing positions: a runner 1 high on a platform 0.5 thick with
  // no offset moves by 1.5.
  swapDifference = height + (GM ? GM->PlatformHeight() : 0) + swapOffset;
  speed = moveSpeed;
  // The 2D gravity is world-wide: remember what the world had, so leaving this game gives it
  // back to the next 2D game.
  if (!gravitySet_) {
    gravityBefore_ = eng::physics2d::gravity(world());
    gravitySet_ = true;
  }
  eng::physics2d::setGravity(world(), {0, -gravity});
  prevPos = transform().position();
}

void Player::onDestroy() {
  if (gravitySet_) eng::physics2d::setGravity(world(), gravityBefore_);
}

void Player::onEnable() {
  gameObject().tag = "Player";
  bottom = false;
}

void Player::update() {
  const RunState& run = runState(world());
  if (run.isGameOver) return;
  eng::Vec3 s = defaultScale;
  if (bottom) s.y = -s.y;
  transform().localScale = s;
  // World gravity points down, so a scale of -1 presses the runner up against the underside.
  if (eng::Body2D* rb = rb2D.get()) rb->gravityScale = bottom ? -1.0f : 1.0f;
  jumpDir = bottom ? -1.0f : 1.0f;
  swapDistance = bottom ? -swapDifference : swapDifference;
  if (grounded) {
    // Swap is tested first, so it wins when both commands are set in one frame.
    if (run.Swap)
      swap();
    else if (run.Jump && enableJump)
      jump();
  }
  // velocity comes from fixedUpdate; a runner that did not move between physics steps is nudged to
  // the right.
  if (velocity == 0) transform().translate({0.01f, 0, 0});
}

void Player::jump() {
  Utilities::PlaySFX(audioSource.get(), jumpSFX, false);
  if (eng::Body2D* rb = rb2D.get()) rb->addForce({0, jumpForce * jumpDir}, eng::ForceMode2D::Impulse);
  grounded = false;
}

void Player::swap() {
  Utilities::PlaySFX(audioSource.get(), swapSFX, false);
  bottom = !bottom;
  // swapDistance still belongs to the side being left: with 1.5, leaving the top moves by -1.5 and
  // leaving the bottom by +1.5.
  transform().translate({0, -swapDistance, 0});
}

void Player::fixedUpdate() {
  float dt = float(world().time().fixedDeltaTime);
  eng::Vec3 pos = transform().position();
  // Measured from positions, so a blocked runner reads 0 even though its body is given a speed.
  velocity = (pos - prevPos).length() / dt;
  prevPos = pos;
  if (speed < maxMoveSpeed) speed += increaseValue * dt;
  if (eng::Body2D* rb = rb2D.get()) {
    // With speed 10 and a step of 0.02 this gives 2 units a second; y is kept so that jumps and
    // gravity still act.
    moveDir = {dead ? 0.0f : speed * 10 * dt, rb->velocity.y};
    rb->velocity = moveDir;
  }
}

void Player::onCollisionEnter2D(eng::Collision2D& collision) {
  grounded = true;
  eng::GameObject* other = collision.gameObject.get();
  if (!other || other->tag != "Obstacle" || dead) return;
  if (GameManager* gm = GM.get()) gm->SetGameOver();
  if (eng::GameObject* effect = deathEffect.get()) {
    eng::Vec2 at = collision.contactCount() > 0
                       ? collision.getContact(0).point
                       : eng::Vec2{transform().position().x, transform().position().y};
    world().instantiate(*effect, nullptr, {at.x, at.y, 0}, eng::Quat::identity());
  }
  gameObject().setActive(!disableOnDeath);
  dead = true;
}

void Player::Reset() {
  bottom = false;
  if (eng::Body2D* rb = rb2D.get()) rb->velocity = {};
  dead = false;
  speed = moveSpeed;
}

}  // namespace game::TwoSlideJump
