#pragma once
// The whole game on a reference-sized screen (canvas units are pixels) with the store page set,
// for the tests of the home screen and the screens it opens. Taps go through Input like a
// player's finger.
#include "content/home/home_screen.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_systems.h"
#include "platform/settings/settings.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "shell/start_ui.h"
#include "tests/core/core_fixture.h"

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

using test_support::kHome;
using test_support::kPanels;
using test_support::kTabs;

}  // namespace hometest
