#pragma once
// A world with the UI installed on a reference-sized screen (scale 1, so canvas units are
// pixels), one canvas, and pointer helpers that go through Input like a player's finger.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::ui::EventSystem* events = nullptr;
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    world.screen().resize(1440, 2960);
    events = &eng::ui::install(world);
    canvas = &eng::ui::makeCanvas(world, "Canvas");
  }
  void frame() { world.runFrame(1.0 / 60); }
  void down(eng::Vec2 p, int id = 0) {
    world.input().queuePointerDown(id, p);
    frame();
  }
  void moveTo(eng::Vec2 p, int id = 0) {
    world.input().queuePointerMove(id, p);
    frame();
  }
  void up(int id = 0, bool cancel = false) {
    world.input().queuePointerUp(id, cancel);
    frame();
  }
  void tap(eng::Vec2 p) {
    down(p);
    up();
  }
  // Centre of an object's screen rectangle.
  eng::Vec2 centre(const eng::GameObject& o) { return eng::ui::screenRect(o).value().center(); }
};

}  // namespace uitest
