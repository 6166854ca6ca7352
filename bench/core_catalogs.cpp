// Cost of the game's start-up data: loading the five catalogs into a fresh world (JSON parse
// and the procedural stand-ins for art that is not registered), and a whole main-scene
// start-up on top of that.
#include <benchmark/benchmark.h>

#include "content/catalogs/catalog_loader.h"
#include "content/main_scene.h"
#include "core/catalog_source.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"

namespace {

void prepare(eng::World& world) {
  world.resources().setAssetsDir(SLIME_ASSETS_DIR);
  world.services().set<eng::KeyValueStore>(std::make_unique<eng::MemoryStore>());
  content::installCatalogs(world);
}

void BM_LoadCatalogs(benchmark::State& state) {
  eng::log::setQuiet(true);
  for (auto _ : state) {
    eng::World world;
    prepare(world);
    benchmark::DoNotOptimize(game::loadSlimeTypeData(world));
    benchmark::DoNotOptimize(game::loadSlimeType(world));
    benchmark::DoNotOptimize(game::loadColorType(world));
    benchmark::DoNotOptimize(game::loadDecorationsType(world));
    benchmark::DoNotOptimize(game::loadSlimeText(world));
  }
}
BENCHMARK(BM_LoadCatalogs)->Unit(benchmark::kMillisecond);

void BM_MainSceneStartUp(benchmark::State& state) {
  eng::log::setQuiet(true);
  for (auto _ : state) {
    eng::World world;
    prepare(world);
    content::buildMainScene(world);
    world.runFrame(1.0 / 60.0);
  }
}
BENCHMARK(BM_MainSceneStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
