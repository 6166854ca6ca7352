#pragma once
// The whole game (tests/support/game_world.h) on the home tests' screen, for the screens that
// pay rewards: the achievements, the spin wheel and the currency shop. Videos come from the
// scripted ad SDK and load only when a test says so.
#include "platform/log/log.h"
#include "saved/diy_sime_ui.h"
#include "tests/shell/home_fixture.h"

namespace progbtest {

struct ProgWorld : hometest::HomeWorld {
  ProgWorld() : ProgWorld(hometest::homeSetup()) {}
  explicit ProgWorld(Setup setup) : HomeWorld(std::move(setup)) { eng::log::setQuiet(true); }
  ~ProgWorld() { eng::log::setQuiet(false); }

  eng::Button& button(const std::string& path) { return get<eng::Button>(path); }

  // The native-ad panel of the home screen's DIY list: screens that cover the home screen
  // hide it and show it again when they go.
  bool nativeAdPanelShown() {
    game::DiySimeUI* diy = gameMng().m_diySlime.get();
    eng::GameObject* panel = diy ? diy->m_Obj_AdsNativePanel.get() : nullptr;
    if (!panel) ADD_FAILURE() << "the DIY list has no native-ad panel";
    return panel && panel->activeSelf();
  }
};

}  // namespace progbtest
