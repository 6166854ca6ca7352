/*
 * Adds each frame's duration to the play time while the play screen is up and writes the total to
 * the store in batches. update() compares this frame with the last through m_wasPlaying, so
 * closing the screen triggers one final write, and onDisable catches what is still unwritten.
 */
#include "progression/play_time.h"

#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "core/ui_mng_base.h"
#include "progression/archivement_ui.h"

namespace game {

namespace {

struct PlayScreenFlag {
  bool shown = false;
};

PlayScreenFlag& flagOf(eng::World& world) {
  if (auto* f = world.services().get<PlayScreenFlag>()) return *f;
  return world.services().set(std::make_unique<PlayScreenFlag>());
}

}  // namespace

void playTimeScreenShown(eng::World& world, bool shown) {
  flagOf(world).shown = shown;
}

void PlayTimeCounter::start() {
  m_total = storedPlayTime(world());
}

bool PlayTimeCounter::playScreenUp() {
  if (flagOf(world()).shown) return true;
  GameMngBase* g = GameMngBase::Instance(world());
  UIMngBase* ui = g ? g->m_uiMng.get() : nullptr;
  eng::GameObject* play = ui ? ui->m_Obj_PlayMenu.get() : nullptr;
  return play && play->activeInHierarchy();
}

void PlayTimeCounter::update() {
  const bool playing = playScreenUp();
  if (playing) {
    const double dt = world().time().deltaTime;
    m_unwritten += dt;
    m_total += dt;
    if (ArchivementUI* a = archivementUI(world())) a->m_TimePlay += dt;
    if (m_unwritten >= kWriteEverySeconds) write();
  } else if (m_wasPlaying) {
    write();  // the play screen closed
  }
  m_wasPlaying = playing;
}

void PlayTimeCounter::onDisable() {
  if (m_unwritten > 0) write();
}

// The achievements' figure wins when they are present, and m_total is aligned to it so that
// counting goes on from the same value if they disappear.
void PlayTimeCounter::write() {
  m_unwritten = 0;
  ArchivementUI* a = archivementUI(world());
  const double value = a ? a->m_TimePlay : m_total;
  if (a) m_total = value;
  storeSetReal(world(), ArchivementUI::Key_Time_Play, value);
}

}  // namespace game
