#pragma once
// The whole game on a reference-sized screen (canvas units are pixels) with the store page set,
// for the tests of the home screen and the screens it opens. Taps go through Input like a
// player's finger.
#include <memory>
#include <sstream>

#include "app/game_app.h"
#include "content/art/art.h"
#include "content/content.h"
#include "content/home/home_screen.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_systems.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "shell/start_ui.h"
#include "tests/core/core_fixture.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace hometest {

inline test_support::GameWorld::Setup homeSetup() {
  test_support::GameWorld::Setup s;
  s.width = 1440;
  s.height = 2960;
  s.settings = {"store_page_url=https://example.com/slimetoy"};
  return s;
}

struct HomeWorld : coretest::CoreWorld {
  HomeWorld() : CoreWorld(homeSetup()) {}
  explicit HomeWorld(Setup setup) : CoreWorld(std::move(setup)) {}

  game::StartUI& start() { return *ui().m_startUi; }
  eng::Animator& animator(const std::string& path) { return *at(path).getComponent<eng::Animator>(); }
};

// A build with the home screen's content only, as a build without the other modules would be:
// the main scene is the real one, but no other screen's template and no mini-game scene is
// registered. Started, past the splash.
class HomeOnlyBuild {
 public:
  HomeOnlyBuild() {
    game_app::Options o = test_support::headlessGame(data_.path());
    o.width = 1440;
    o.height = 2960;
    app_ = std::make_unique<game_app::GameApp>(o, out_, err_, [](eng::World& w) {
      w.services().set<eng::KeyValueStore>(std::make_unique<eng::MemoryStore>());
      content::registerArt(w);
      content::registerCoreContent(w);
      content::home::registerHomeContent(w);
    });
    if (!app_->start()) ADD_FAILURE() << "the game did not start: " << err_.str();
    steps(1);
    at("UI/Splash").setActive(false);
  }

  eng::World& world() { return app_->world(); }
  game::GameMng& gameMng() { return *game::GameMng::Instance(world()); }
  game::UIMng& ui() { return *gameMng().uiMng(); }
  eng::GameObject& at(const std::string& path) {
    eng::GameObject* o = world().find(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return *o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) app_->step();
  }
  void tap(const std::string& path) {
    ASSERT_TRUE(at(path).activeInHierarchy()) << path << " is hidden";
    world().input().queuePointerDown(0, eng::ui::screenRect(at(path)).value().center());
    steps(1);
    world().input().queuePointerUp(0);
    steps(1);
  }

 private:
  test_support::TempFolder data_;  // before the game, so it outlives it
  std::ostringstream out_, err_;
  std::unique_ptr<game_app::GameApp> app_;
};

using test_support::kHome;
using test_support::kPanels;
using test_support::kTabs;

}  // namespace hometest
