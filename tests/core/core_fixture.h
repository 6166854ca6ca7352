#pragma once
// A world with what the game's core needs: an in-memory store, a settable local clock and the
// real catalogs from assets/. `startMain()` builds the main scene and runs its first frame
// (the game's start-up).
#include <gtest/gtest.h>

#include "content/catalogs/catalog_loader.h"
#include "content/content.h"
#include "content/main_scene.h"
#include "core/game_data_mng.h"
#include "core/game_mng.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/time/local_clock.h"

namespace coretest {

inline eng::LocalDateTime at(int y, int mo, int d, int h, int mi, int s) {
  return eng::LocalDateTime::fromFields(y, mo, d, h, mi, s).value();
}

struct CoreWorld {
  eng::World world;
  eng::MemoryStore& store;
  eng::ManualLocalClock& clock;

  CoreWorld() : store(addStore(world)), clock(addClock(world)) {
    world.resources().setAssetsDir(SLIME_ASSETS_DIR);
    content::installCatalogs(world);
  }

  void startMain() {
    content::buildMainScene(world);
    frame();
  }
  void frame() { world.runFrame(1.0 / 60.0); }
  // What the play screen does to the home screen (and its splash) when it opens: hides them,
  // so touches reach the slime.
  void hideHomeScreen() {
    for (const char* home : {"UI/Main_Canvas", "UI/Splash"})
      if (eng::GameObject* o = world.find(home)) o->setActive(false);
  }

  game::GameMng& gameMng() { return *game::GameMng::Instance(world); }
  game::GameDataMng& data() { return *gameMng().m_gameDataMng; }

 private:
  // Services are set by their interface; the tests keep the concrete types.
  static eng::MemoryStore& addStore(eng::World& w) {
    auto s = std::make_unique<eng::MemoryStore>();
    eng::MemoryStore& r = *s;
    w.services().set<eng::KeyValueStore>(std::move(s));
    return r;
  }
  static eng::ManualLocalClock& addClock(eng::World& w) {
    auto c = std::make_unique<eng::ManualLocalClock>(at(2025, 6, 1, 12, 0, 0));
    eng::ManualLocalClock& r = *c;
    w.services().set<eng::LocalClock>(std::move(c));
    return r;
  }
};

}  // namespace coretest
