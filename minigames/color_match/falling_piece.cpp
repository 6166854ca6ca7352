/*
 * Turns a piece's landing into a score or the end of the run by comparing tags, then deactivates
 * the piece.
 */
#include "minigames/color_match/falling_piece.h"

#include "minigames/color_match/game_manager.h"

namespace game::ColorMatch {

namespace {
std::shared_ptr<eng::AudioClip> pick(eng::World& world,
                                     const std::vector<std::shared_ptr<eng::AudioClip>>& list) {
  if (list.empty()) return nullptr;
  return list[size_t(world.random().range(0, int(list.size())))];
}
}  // namespace

void FallingPiece::onCollisionEnter2D(eng::Collision2D& collision) {
  eng::GameObject* other = collision.gameObject.get();
  // Deactivation doubles as the "already landed" mark, so a second contact cannot score or end the
  // run again.
  if (!other || !gameObject().activeSelf()) return;
  if (other->tag == gameObject().tag) {
    GameManager::AddScore(world());
    GameManager::PlaySound(world(), pick(world(), hitSounds));
  } else {
    GameManager::PlaySound(world(), pick(world(), gameOverSounds));
    GameManager::GameOver(world(), true);
  }
  gameObject().setActive(false);
}

void FallingPiece::fixedUpdate() {
  // Polled by each piece, so those still falling disappear after another one ends the run.
  if (runState(world()).gameOver) gameObject().setActive(false);
}

}  // namespace game::ColorMatch
