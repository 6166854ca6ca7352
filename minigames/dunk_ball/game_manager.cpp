/*
 * The course is a sliding window of four placed sections. start() sorts the templates by
 * difficulty and places the first four; after that, each threshold the ball falls past makes
 * update() build a pool, and generate() adds a section at the bottom and destroys the top one.
 * Usage counts sit on the templates, not on the placed copies, and steer the draw away from recent
 * ones. When a run is lost, loseMenus() starts a delayed payout, after which the player can
 * replay, go home or revive.
 */
#include "minigames/dunk_ball/game_manager.h"

#include <algorithm>
#include <string>

#include "core/store_access.h"
#include "minigames/dunk_ball/obstacle.h"
#include "minigames/world_state.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics2d.h"
#include "services/ads_controller.h"

namespace game::DunkBall {

RunState& runState(eng::World& world) {
  return worldState<RunState>(world);
}

namespace {
void show(const eng::Ref& r, bool on) {
  if (eng::GameObject* o = r.get()) o->setActive(on);
}
void say(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}
float heightOf(const eng::Ref& r) {
  return r ? r->transform().position().y : 0.0f;
}
}  // namespace

obstacle* gameManager::obstacleOf(const eng::Ref& templateRef) {
  eng::GameObject* o = templateRef.get();
  return o ? o->getComponent<obstacle>() : nullptr;
}

void gameManager::start() {
  adsNumber = storeGetInt(world(), "nbads", 0);
  level1.clear();
  level2.clear();
  level3.clear();
  level4.clear();
  std::vector<eng::Ref> working;
  for (const eng::Ref& t : obstacles) {
    obstacle* o = obstacleOf(t);
    if (!o) continue;
    switch (o->difficulty) {
      case 0:
        level1.push_back(t);
        working.push_back(t);
        break;
      case 1:
        level2.push_back(t);
        break;
      case 2:
        level3.push_back(t);
        break;
      case 3:
        level4.push_back(t);
        break;
      default:
        break;
    }
  }
  eng::log::info(std::to_string(level1.size()) + " | " + std::to_string(level2.size()) + " | " +
                 std::to_string(level3.size()) + " | " + std::to_string(level4.size()) +
                 " tmp : " + std::to_string(working.size()));

  ball = eng::Ref(world().find("ball"));
  show(flame1, false);
  show(flame2, false);

  // The continuations are made once; the ad service may keep them past this scene.
  eng::World* w = &world();
  // Both capture the world and not this, because the component may be gone by the time they run.
  replayContinuation_ = [w] {
    runState(*w).score = 0;
    w->loadScene(w->activeSceneIndex());
  };
  homeContinuation_ = [w] {
    runState(*w).score = 0;
    w->loadScene(0);
  };

  if (working.size() < 4) {
    // A scene fault: the first four sections are all different difficulty-0 ones.
    eng::log::error("dunk ball: the course needs four difficulty-0 sections, the scene has " +
                    std::to_string(working.size()));
  } else {
    first = eng::Ref(world().instantiate(*working[0], nullptr, {0, -5, 0}, eng::Quat{}));
    obstacleOf(working[0])->appearance += 1;
    // Removing each placed template from the working list is what keeps the four sections
    // distinct.
    working.erase(working.begin());
    eng::Ref* below[3] = {&second, &third, &last};
    // The sections end up at -5, -15, -25 and -35, and the first threshold of -15 is level with
    // the second one.
    float y = -5;
    for (eng::Ref* slot : below) {
      int pick = world().random().range(0, int(working.size()));
      y -= 10;
      *slot = eng::Ref(world().instantiate(*working[size_t(pick)], nullptr, {0, y, 0}, eng::Quat{}));
      working.erase(working.begin() + pick);
    }
  }
  iteration = 4;
  runState(world()).credit = storeGetInt(world(), "credit", 0);
}

std::vector<eng::Ref> gameManager::poolFor(int iterationCount) const {
  // Since iteration starts at 4, the first draw already mixes levels 1 and 2; level 3 joins at 9
  // and level 4 at 13.
  std::vector<const std::vector<eng::Ref>*> levels;
  if (iterationCount >= 1) levels.push_back(&level1);
  if (iterationCount >= 4) levels.push_back(&level2);
  if (iterationCount >= 9) levels.push_back(&level3);
  if (iterationCount >= 13) levels.push_back(&level4);
  std::vector<eng::Ref> pool;
  for (auto* level : levels)
    for (const eng::Ref& t : *level)
      if (std::find(pool.begin(), pool.end(), t) == pool.end()) pool.push_back(t);
  return pool;
}

void gameManager::update() {
  // first stays empty when start() found too few sections, and the course then never advances.
  if (!ball || !first) return;
  // One section at most is made per frame; a ball that has passed two thresholds is caught up with
  // on the next frame.
  if (ball->transform().position().y >= currentPosition) return;
  std::vector<eng::Ref> pool = poolFor(iteration);
  generate(pool);
  eng::log::info("count : " + std::to_string(pool.size()) + " iteration : " + std::to_string(iteration));
  iteration += 1;
  // This runs after generate(), so the template just drawn is included, as are used templates
  // outside the current pool.
  for (const eng::Ref& t : obstacles)
    if (obstacle* o = obstacleOf(t); o && o->appearance > 0) o->iterate();
  currentPosition -= 10;
}

void gameManager::generate(const std::vector<eng::Ref>& obs) {
  if (obs.empty()) {
    eng::log::warning("dunk ball: no section to draw from");
    return;
  }
  // The top section is set aside before the shift overwrites it, and is destroyed at the end.
  tmp = first;
  first = second;
  second = third;
  third = last;

  const int size = int(obs.size());
  int b = world().random().range(0, size);
  int c = b;
  obstacle* drawn = obstacleOf(obs[size_t(b)]);
  // A recently used section is drawn again once; a one-entry pool has nothing else to give.
  if (drawn && drawn->appearance >= 1 && size > 1) {
    // Only the same index is refused, so the second pick stands even if it was used recently too.
    // Without the size check above, a single entry would loop forever.
    while (c == b) {
      eng::log::info("how many times ?");
      c = world().random().range(0, size);
    }
  }
  eng::log::info("random : " + std::to_string(c) + " | " + std::to_string(size));

  const eng::Ref& chosen = obs[size_t(c)];
  // After the shift third is the former bottom section, so the new one goes 10 units below it: -45
  // on the first draw.
  if (eng::GameObject* t = chosen.get())
    last = eng::Ref(world().instantiate(*t, nullptr, {0, heightOf(third) - 10, 0}, eng::Quat{}));
  if (obstacle* o = obstacleOf(chosen)) {
    o->appearance += 1;
    eng::log::info("this object appeared : " + std::to_string(o->appearance) +
                   " time with index : " + chosen->name);
  }
  // The ball is already more than 10 units below this section when it goes.
  if (eng::GameObject* old = tmp.get()) world().destroy(*old);
}

void gameManager::showScore(int s) {
  say(scr, std::to_string(s));
}

void gameManager::showCombo(int s) {
  if (s <= 1) {
    say(cmb, "");
    show(flame1, false);
    show(flame2, false);
    return;
  }
  say(cmb, "+ " + std::to_string(s));
  // The flames exclude each other: the first is for a combo of exactly 2, the second for 3 and
  // above.
  show(flame1, s == 2);
  show(flame2, s >= 3);
  if (eng::AudioSource* a = sound.get()) a->play();
}

void gameManager::loseMenus() {
  if (eng::GameObject* t = explosionBall.get()) {
    eng::Vec3 at = ball ? ball->transform().position() : eng::Vec3{};
    world().instantiate(*t, nullptr, at, eng::Quat{});
  }
  // The explosion shows at once, while the menu and the payout wait two seconds in the coroutine.
  startCoroutine(loseMenuLater());
}

eng::Task gameManager::loseMenuLater() {
  co_await eng::seconds(2);
  show(loseMenu, true);
  RunState& run = runState(world());
  const int score = run.score;
  say(scrm, std::to_string(score));
  // The integer part of score x 0.4, without a floating-point product.
  int earned = score * 2 / 5;
  say(coin, std::to_string(earned));
  run.credit = addSaturating(run.credit, earned);
  storeSetInt(world(), "credit", run.credit);
  // The best is written only when beaten, then read back so the text is right in either case.
  if (storeGetInt(world(), "bscore", 0) < score) storeSetInt(world(), "bscore", score);
  say(bscr, "best : " + std::to_string(storeGetInt(world(), "bscore", 0)));
  say(cmb, "");
  say(scr, "");
  // Revive is offered until it has been used once on this component.
  show(revivedb, !revived);
}

void gameManager::relpay() {
  adsShowInter(world(), replayContinuation_);
}

void gameManager::home() {
  adsShowInter(world(), homeContinuation_);
}

void gameManager::revive() {
  show(loseMenu, false);
  // The lose menu cleared the score on show; the run goes on, so it shows again at once.
  showScore(runState(world()).score);
  show(ball, true);
  show(light, true);
  if (eng::GameObject* b = ball.get()) {
    eng::Vec3 p = b->transform().position();
    // The ball returns to the centre line, 5 units above where it was lost.
    b->transform().setPosition({0, p.y + 5, p.z});
    if (auto* body = b->getComponent<eng::Body2D>()) {
      // Parked where it is until the next tap: a kinematic body would keep its fall speed.
      body->setKinematic(true);
      body->velocity = {};
      body->angularVelocity = 0;
    }
  }
  revived = true;
}

}  // namespace game::DunkBall
