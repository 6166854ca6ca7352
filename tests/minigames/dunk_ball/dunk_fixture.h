#pragma once
// A world with the dunk ball content and an in-memory store: a stand-in main scene at build
// index 0 (what the games return to), then the three dunk ball scenes. Frames run at 1/60 s.
#include <gtest/gtest.h>

#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "minigames/dunk_ball/game_manager.h"
#include "minigames/dunk_ball/ring_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_systems.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui.h"

namespace dunktest {

struct DunkWorld {
  eng::World world;
  eng::MemoryStore& store;

  DunkWorld() : store(addStore(world)) {
    eng::installEngineSystems(world);
    eng::installAudio(world);
    eng::installRenderInspector(world);
    world.registerScene("Main", [](eng::World& w) { w.createObject("MainStandIn"); });
    content::dunk::registerDunkBall(world);
  }

  game::DunkBall::RunState& run() { return game::DunkBall::runState(world); }

  void load(const char* scene) {
    world.loadSceneNow(world.sceneIndex(scene));
    frame();
  }
  void frame() { world.runFrame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  // Presses the primary pointer for one frame (a tap on the play field).
  void tap(eng::Vec2 at = {540, 900}) {
    world.input().queuePointerDown(0, at);
    frame();
    world.input().queuePointerUp(0);
    frame();
  }
  // A click on a button, as the UI would deliver it.
  bool press(const char* path) {
    eng::GameObject* o = world.find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->getComponent<eng::Button>();
    return b && b->press();
  }
  template <class T>
  T* find(const char* path) {
    eng::GameObject* o = world.find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  std::string text(const char* path) {
    auto* t = find<eng::Text>(path);
    return t ? t->text : "<none>";
  }
  bool active(const char* path) {
    eng::GameObject* o = world.find(path);
    return o && o->activeInHierarchy();
  }

 private:
  static eng::MemoryStore& addStore(eng::World& w) {
    auto s = std::make_unique<eng::MemoryStore>();
    eng::MemoryStore& r = *s;
    w.services().set<eng::KeyValueStore>(std::move(s));
    return r;
  }
};

}  // namespace dunktest
