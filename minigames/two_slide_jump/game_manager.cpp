/*
 * Runs an endless strip by moving a fixed set of objects ahead of the runner. Start creates the
 * platforms and the obstacle pool, then a coroutine calls CheckPositions twice a second to recycle
 * what has fallen behind. Two running offsets, both measured from the start platform, mark where
 * the next platform and the next obstacle go. Game over sets the shared run state, and ResetGame
 * lays the same objects out again without reloading the scene.
 */
#include "minigames/two_slide_jump/game_manager.h"

#include <algorithm>

#include "core/store_access.h"
#include "minigames/two_slide_jump/ingame_ui.h"
#include "minigames/two_slide_jump/player.h"
#include "minigames/two_slide_jump/utilities.h"
#include "minigames/world_state.h"

namespace game::TwoSlideJump {

RunState& runState(eng::World& world) {
  return worldState<RunState>(world);
}

namespace {
eng::Task everyHalfSecond(eng::Handle<GameManager> gm) {
  // The handle is tested again after each wait, so the loop ends once the manager is gone.
  while (gm) {
    gm->CheckPositions();
    co_await eng::seconds(0.5);
  }
}
}  // namespace

void GameManager::awake() {
  // Must be found before start(), which takes the platform width from it; without it no platforms
  // are created.
  if (eng::GameObject* p = startPlatform.get())
    platformCollider = eng::Handle<eng::Collider2D>(p->getComponent<eng::Collider2D>());
  audioSource = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>());
  ingameUI = eng::Handle<IngameUI>(getComponent<IngameUI>());
}

float GameManager::PlatformHeight() const {
  eng::Collider2D* c = platformCollider.get();
  return c ? c->worldBounds().h : 0;
}

void GameManager::start() {
  eng::World& w = world();
  if (eng::GameObject* runner = w.findWithTag("Player")) playerT = runner->ref();
  eng::GameObject* start = startPlatform.get();
  eng::Collider2D* col = platformCollider.get();
  if (start && col) {
    // The first copy goes one width past the start platform. With width 10 and start x 0, the
    // copies stand at 10, 20 and 30, and the offset ends at 40.
    platformWidth = platformOffset = col->worldBounds().w;
    eng::Vec3 s = start->transform().position();
    for (eng::Ref& slot : platforms) {
      if (eng::GameObject* t = platformTemplate.get())
        slot = w.instantiate(*t, nullptr, {s.x + platformOffset, s.y, s.z}, eng::Quat::identity());
      platformOffset += platformWidth;
    }
  }
  // The game's volume is the menu's; a player who never opened the menu hears full volume.
  eng::AudioListener::setVolume(w, float(storeGetReal(w, "Vol", 1)));

  obstacleOffsetX = startOffset;
  for (const eng::Ref& t : obstacleTemplates) {
    eng::GameObject* tmpl = t.get();
    if (!tmpl) continue;
    // Every copy waits at x = 100 until PlaceObstacles below gives it its real position.
    for (int i = 0; i < poolCount; ++i)
      obstacles.push_back(w.instantiate(*tmpl, nullptr, {100, 0, 0}, eng::Quat::identity()));
  }
  PlaceObstacles();
  startCoroutine(everyHalfSecond(eng::Handle<GameManager>(this)));
  Utilities::PlaySFX(audioSource.get(), backgroundSFX, true);
}

void GameManager::placeObstacle(eng::GameObject& obstacle) {
  eng::World& w = world();
  obstacleOffsetY = w.random().range(minDistance.y, maxDistance.y);
  eng::GameObject* start = startPlatform.get();
  eng::Vec3 base = start ? start->transform().position() : eng::Vec3{};
  // Uses the offset as it stands and only then advances it by a random gap, so with positive gaps
  // each obstacle lands beyond the one placed before.
  obstacle.transform().setPosition(base + eng::Vec3{platformWidth / 2 + obstacleOffsetX, obstacleOffsetY, 0});
  obstacleOffsetX += w.random().range(minDistance.x, maxDistance.x);
}

void GameManager::PlaceObstacles() {
  passedObstacles.clear();
  Utilities::Shuffle(obstacles);
  // Rewinds to the beginning of the strip, since recycling has pushed the offset far ahead during
  // a run.
  obstacleOffsetX = startOffset;
  for (const eng::Ref& o : obstacles)
    if (eng::GameObject* obj = o.get()) placeObstacle(*obj);
}

void GameManager::CheckPositions() {
  eng::GameObject* runner = playerT.get();
  eng::GameObject* start = startPlatform.get();
  if (!runner || !start) return;
  float rx = runner->transform().position().x;
  float sx = start->transform().position().x;
  for (const eng::Ref& p : platforms) {
    eng::GameObject* obj = p.get();
    if (!obj) continue;
    eng::Vec3 pos = obj->transform().position();
    // A piece moves only when the runner is more than a full width past its position. With width
    // 10 and offset 40, the piece at 10 jumps to 40 once the runner passes 20, and the offset
    // becomes 50.
    if (pos.x + platformWidth < rx) {
      obj->transform().setPosition({sx + platformOffset, pos.y, pos.z});
      platformOffset += platformWidth;
    }
  }
  for (const eng::Ref& o : obstacles) {
    eng::GameObject* obj = o.get();
    if (!obj || obj->transform().position().x + platformWidth >= rx) continue;
    // An obstacle stays behind the runner over many checks, so without this search it would be
    // listed repeatedly.
    if (std::find(passedObstacles.begin(), passedObstacles.end(), o) == passedObstacles.end())
      passedObstacles.push_back(o);
  }
  // Waits until as many obstacles have passed as there are templates in the pool: 4 templates with
  // poolCount 3 make 12 copies, so 12 / 3 = 4. Choosing among several keeps the order varied, and
  // at most one is moved per check.
  if (poolCount > 0 && !passedObstacles.empty() &&
      passedObstacles.size() >= obstacles.size() / size_t(poolCount)) {
    randomObstacle = world().random().range(0, int(passedObstacles.size()));
    if (eng::GameObject* obj = passedObstacles[size_t(randomObstacle)].get()) placeObstacle(*obj);
    // Taken off the list so that it can be counted again after the runner passes its new place.
    passedObstacles.erase(passedObstacles.begin() + randomObstacle);
  }
}

void GameManager::SetGameOver() {
  RunState& run = runState(world());
  run.isGameOver = true;
  // Clears pending commands so that a press from the final frame is not left set.
  run.Jump = false;
  run.Swap = false;
  if (eng::AudioSource* s = audioSource.get()) s->stop();
  Utilities::PlaySFX(audioSource.get(), gameoverSFX, false);
}

void GameManager::ResetGame() {
  platformOffset = 0;
  if (eng::GameObject* start = startPlatform.get()) {
    float sx = start->transform().position().x;
    for (const eng::Ref& p : platforms) {
      if (eng::GameObject* obj = p.get()) {
        eng::Vec3 pos = obj->transform().position();
        obj->transform().setPosition({sx + platformOffset, pos.y, pos.z});
      }
      // Advances even for an empty slot, which keeps the remaining pieces at their own places in
      // the row.
      platformOffset += platformWidth;
    }
  }
  PlaceObstacles();
  if (eng::GameObject* runner = playerT.get()) {
    if (eng::GameObject* sp = spawnPoint.get()) runner->transform().setPosition(sp->transform().position());
    runner->setActive(true);
    if (Player* p = runner->getComponent<Player>()) p->Reset();
  }
  Utilities::PlaySFX(audioSource.get(), backgroundSFX, true);
  if (IngameUI* ui = ingameUI.get()) ui->Reset();
  // Cleared last, when the strip, runner, music and interface have already been reset.
  runState(world()).isGameOver = false;
}

}  // namespace game::TwoSlideJump
