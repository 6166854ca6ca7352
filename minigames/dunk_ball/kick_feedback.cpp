/*
 * Each frame, turns fresh presses of space and the pointer into one sound and one particle burst
 * just under an active ball.
 */
#include "minigames/dunk_ball/kick_feedback.h"

#include "minigames/arcade/view_pieces.h"
#include "minigames/dunk_ball/ball_manager.h"

namespace game::DunkBall {

void KickFeedback::update() {
  eng::Input& in = world().input();
  int kicks = (in.keyDown(eng::Key::Space) ? 1 : 0) + (in.pointerDown() ? 1 : 0);
  auto* manager = getComponent<BallManager>();
  eng::GameObject* ball = manager ? manager->ball.get() : nullptr;
  if (kicks == 0 || !ball || !ball->activeInHierarchy()) return;
  if (eng::AudioSource* s = source.get(); s && clip) s->playOneShot(clip);
  // Both inputs going down in one frame pass 12 instead of 6.
  arcade::burstAt(puff, ball->transform().position() - eng::Vec3{0, 0.35f, 0}, 6 * kicks);
}

}  // namespace game::DunkBall
