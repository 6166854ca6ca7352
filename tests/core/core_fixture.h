#pragma once
// The whole game as the player starts it (tests/support/game_world.h), for the core's tests.
#include "content/catalogs/catalog_loader.h"
#include "content/content.h"
#include "content/main_scene.h"
#include "core/game_data_mng.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/time/local_clock.h"
#include "tests/support/game_world.h"

namespace coretest {

using test_support::at;

struct CoreWorld : test_support::GameWorld {
  using GameWorld::GameWorld;
  // What the play screen does to the home screen (and its splash) when it opens: hides them,
  // so touches reach the slime.
  void hideHomeScreen() {
    for (const char* home : {"UI/Main_Canvas", "UI/Splash"})
      if (eng::GameObject* o = world.find(home)) o->setActive(false);
  }
};

}  // namespace coretest
