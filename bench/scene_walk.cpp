// What the scene tree itself costs per frame, apart from what the components do:
//   BM_WalkAll          - one pre-order walk over every object, skipping inactive branches, as
//                         the renderers, the camera list and the UI draw list do each frame
//   BM_ActiveInHierarchy - the question on the deepest objects of a tall tree
//   BM_FrameOfBehaviours - a whole world frame of behaviours that only ask about their objects
// Argument: objects in the tree (roots of 10 x 10 children and grandchildren).
#include <benchmark/benchmark.h>

#include "platform/scene/scene.h"

namespace {

using namespace eng;

struct Asker : Behaviour<Asker> {
  long seen = 0;
  void update() override { seen += gameObject().activeInHierarchy(); }
  void lateUpdate() override { seen += isActiveAndEnabled(); }
};

// Roots with 10 children of 10 children each; every tenth child is inactive.
struct Forest {
  World world;
  explicit Forest(int objects, bool behaviours) {
    const int roots = std::max(1, objects / 111);
    for (int r = 0; r < roots; ++r) {
      GameObject& root = world.createObject("Root");
      for (int i = 0; i < 10; ++i) {
        GameObject& mid = world.createObject("Branch", &root);
        for (int j = 0; j < 10; ++j) {
          GameObject& leaf = world.createObject("Leaf", &mid);
          if (behaviours) leaf.addComponent<Asker>();
        }
        if (i == 9) mid.setActive(false);
      }
    }
    world.runFrame(1.0 / 60);
  }
};

void BM_WalkAll(benchmark::State& state) {
  Forest f(int(state.range(0)), false);
  long visited = 0, active = 0, layers = 0;
  for (auto _ : state) {
    f.world.walkAll([&](GameObject& o) {
      ++visited;
      layers += o.layer;
      if (!o.activeInHierarchy()) return false;
      ++active;
      return true;
    });
  }
  benchmark::DoNotOptimize(visited + active + layers);
  state.SetItemsProcessed(visited);
}
BENCHMARK(BM_WalkAll)->Arg(1110)->Arg(11100);

void BM_ActiveInHierarchy(benchmark::State& state) {
  World world;
  GameObject* deepest = &world.createObject("Top");
  for (int d = 0; d < int(state.range(0)); ++d) deepest = &world.createObject("Level", deepest);
  long on = 0;
  for (auto _ : state) {
    on += deepest->activeInHierarchy();
    benchmark::DoNotOptimize(on);
  }
}
BENCHMARK(BM_ActiveInHierarchy)->Arg(4)->Arg(16);

void BM_FrameOfBehaviours(benchmark::State& state) {
  Forest f(int(state.range(0)), true);
  for (auto _ : state) f.world.runFrame(1.0 / 60);
}
BENCHMARK(BM_FrameOfBehaviours)->Arg(1110)->Arg(11100);

}  // namespace
