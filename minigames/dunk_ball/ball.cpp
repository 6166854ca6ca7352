/*
 * Plays a sound on each collision. start() keeps a source that is already set and otherwise looks
 * one up by object name; without one, collisions are silent.
 */
#include "minigames/dunk_ball/ball.h"

namespace game::DunkBall {

void ball::start() {
  if (sound) return;
  if (eng::GameObject* manager = world().find("soundManager2"))
    sound = eng::Handle<eng::AudioSource>(manager->getComponent<eng::AudioSource>());
}

void ball::onCollisionEnter2D(eng::Collision2D&) {
  if (eng::AudioSource* s = sound.get()) s->play();
}

}  // namespace game::DunkBall
