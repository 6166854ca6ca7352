#pragma once
// A main scene (with the play module plugged in) and a small play screen stand-in: an overlay canvas with a
// coin counter at the upper left, a gem counter at the upper right (each a label), a stretched holder for
// flying coins and, in the middle, the reward effect built from its template.
#include <gtest/gtest.h>

#include <string>

#include "content/play/play_content.h"
#include "core/game_data_mng.h"
#include "shell/game_mng.h"
#include "platform/engine/engine_systems.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"
#include "tests/core/core_fixture.h"

namespace playtest {

struct PlayScreen {
  eng::Ref canvas, coinCounter, gemCounter, floatingHolder;
  eng::Handle<eng::Text> coinLabel, gemLabel;
};

struct PlayWorld : coretest::CoreWorld {
  PlayScreen screen;

  // The play module plugged in as the game's registration does.
  PlayWorld() {
    eng::installEngineSystems(world);
    content::registerPlayContent(world);
  }

  // The core main scene and the counters; the coin and gem labels show the balances.
  void startWithScreen() {
    startMain();
    hideHomeScreen();
    eng::GameObject& canvas = eng::ui::makeCanvas(world, "Play_Canvas");
    screen.canvas = canvas;
    eng::RectData topLeft = eng::ui::centered({200, 100});
    topLeft.anchorMin = topLeft.anchorMax = {0, 1};
    topLeft.anchoredPosition = {200, -150};
    eng::GameObject& coin = eng::ui::makeRect(canvas, "Coin", topLeft);
    screen.coinLabel =
        eng::Handle<eng::Text>(&eng::ui::makeText(coin, "Text", std::to_string(data().m_Number_Coin)));
    eng::RectData topRight = topLeft;
    topRight.anchorMin = topRight.anchorMax = {1, 1};
    topRight.anchoredPosition = {-200, -150};
    eng::GameObject& gem = eng::ui::makeRect(canvas, "Gem", topRight);
    screen.gemLabel =
        eng::Handle<eng::Text>(&eng::ui::makeText(gem, "Text", std::to_string(data().m_Number_Gem)));
    screen.coinCounter = coin;
    screen.gemCounter = gem;
    screen.floatingHolder = eng::ui::makeRect(canvas, "Floating", eng::ui::stretched());
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  template <class Pred>
  int framesUntil(Pred done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      frame();
    }
    return -1;
  }
};

inline eng::Vec3 worldPos(const eng::Ref& r) {
  return eng::ui::worldPosition(*r.get()).value();
}

}  // namespace playtest
