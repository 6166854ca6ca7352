#include "minigames/dunk_ball/ring_manager.h"

#include "minigames/dunk_ball/game_manager.h"

namespace game::DunkBall {

namespace {
bool isBall(const eng::Collider2D& c) {
  return c.gameObject().tag == "ball";
}
void show(const eng::Ref& r, bool on) {
  if (eng::GameObject* o = r.get()) o->setActive(on);
}
eng::Task clearTouchLater(eng::World& world) {
  co_await eng::seconds(1);
  runState(world).tch = false;
}
}  // namespace

gameManager* findGameManager(eng::World& world) {
  eng::GameObject* o = world.find("obstacleManager");
  return o ? o->getComponent<gameManager>() : nullptr;
}

void ringManager::start() {
  if (!gm) gm = eng::Handle<gameManager>(findGameManager(world()));
}

void ringManager::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isBall(other)) return;
  show(bound, false);
  RunState& run = runState(world());
  if (run.tch) {
    run.tch = false;
    run.score += 1;
  } else {
    run.combo += 1;
    run.score += run.combo;
  }
  if (!gm) gm = eng::Handle<gameManager>(findGameManager(world()));  // a copy made this frame
  if (gameManager* g = gm.get()) {
    g->showScore(run.score);
    g->showCombo(run.combo);
  }
  startCoroutine(afterDunk());
}

eng::Task ringManager::afterDunk() {
  co_await eng::seconds(0.2);
  if (eng::AudioSource* s = sound.get()) s->play();
  // The burst is shown before the ring is hidden (the same frame either way), so this task is
  // done before hiding could take its own object out of the scene.
  show(explosion, true);
  show(dad, false);
}

void touchCounter::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isBall(other)) return;
  RunState& run = runState(world());
  run.tch = true;
  run.combo = 1;
  // The second runs on the course manager, so a section removed within it cannot leave the
  // touch marked for good; without one it runs here.
  if (gameManager* g = findGameManager(world()))
    g->startCoroutine(clearTouchLater(world()));
  else
    startCoroutine(clearTouchLater(world()));
}

void ring2::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isBall(other)) return;
  if (eng::Collider2D* c = col.get()) c->setEnabled(false);
}

void ring3::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isBall(other)) return;
  if (eng::Collider2D* c = col.get()) c->setEnabled(true);
}

}  // namespace game::DunkBall
