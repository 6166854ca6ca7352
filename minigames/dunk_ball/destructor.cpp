/*
 * Ends the run on any trigger entry, without checking what entered. It hides the ball and the
 * light, then lets gameManager::loseMenus() show the effect and menu, and plays a sound. start()
 * fills only the references left unset, and missing ones are skipped.
 */
#include "minigames/dunk_ball/destructor.h"

#include "minigames/dunk_ball/game_manager.h"
#include "minigames/dunk_ball/ring_manager.h"

namespace game::DunkBall {

void destructor::start() {
  if (!ball) ball = eng::Ref(world().find("ball"));
  if (!gm) gm = eng::Handle<gameManager>(findGameManager(world()));
  if (!d)
    if (eng::GameObject* o = world().find("soundManager3"))
      d = eng::Handle<eng::AudioSource>(o->getComponent<eng::AudioSource>());
}

void destructor::onTriggerEnter2D(eng::Collider2D&) {
  if (eng::GameObject* b = ball.get()) {
    eng::Vec3 p = b->transform().position();
    position = {p.x, p.y + 3};
    b->setActive(false);
  }
  if (eng::GameObject* l = light.get()) l->setActive(false);
  if (gameManager* g = gm.get()) g->loseMenus();
  if (eng::AudioSource* s = d.get()) s->play();
}

}  // namespace game::DunkBall
