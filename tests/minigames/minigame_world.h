#pragma once
// A bare world for one mini-game scene: engine systems, sound state, a memory store and the
// game's content, with helpers to tap and run frames on the fixed 1/60 s clock.
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine_systems.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"

namespace minigame_test {

class MinigameWorld {
 public:
  eng::World world;
  eng::MemoryStore* store = nullptr;

  MinigameWorld() {
    eng::installEngineSystems(world);
    eng::installAudio(world);
    auto owned = std::make_unique<eng::MemoryStore>();
    store = owned.get();
    world.services().set<eng::KeyValueStore>(std::move(owned));
    world.random().setSeed(1);
    world.registerScene("Main", [](eng::World& w) { w.createObject("Main Root"); });
  }
  void load(const char* scene) {
    world.loadSceneNow(world.sceneIndex(scene));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60);
  }
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // Engine coordinates: origin lower-left.
  void press(eng::Vec2 at) {
    world.input().queuePointerDown(0, at);
    frames(1);
  }
  void release() {
    world.input().queuePointerUp(0);
    frames(1);
  }
  void tap(eng::Vec2 at) {
    press(at);
    release();
  }
  float width() const { return float(world.screen().width); }
  float height() const { return float(world.screen().height); }
};

}  // namespace minigame_test
