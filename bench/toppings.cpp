// Toppings on the round play slime (10,242 vertices):
//   BM_ToppingDrop     one topping dropped: the clamp, the nearest-vertex pass, placing it and
//                      the reward decision (no ad loaded). Runs only when a topping drops.
//   BM_ToppingFollow   one frame of nine toppings following their vertices while the slime
//                      wobbles (the most the default pool holds out at once).
// Figures for this machine: bench/results/toppings.csv.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/slime_meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "play/mesh_deformer.h"
#include "play/object_topping.h"

namespace {

struct Scene {
  eng::World world;
  game::MeshDeformer* deformer = nullptr;
  std::vector<game::ObjectTopping*> toppings;

  explicit Scene(int count) {
    eng::GameObject& slime = world.createObject("Slime_Sphere");
    slime.transform().localScale = {1.9f, 1.9f, 1.9f};
    slime.addComponent<eng::MeshFilter>(content::makeRoundSlimeMesh());
    deformer = &slime.addComponent<game::MeshDeformer>();
    for (int i = 0; i < count; ++i) {
      eng::GameObject& t = world.createObject("Topping");
      auto& renderer = t.addComponent<eng::SpriteRenderer>();
      auto& topping = t.addComponent<game::ObjectTopping>();
      topping.spriteRenderer = eng::Handle<eng::SpriteRenderer>(&renderer);
      world.createObject("Badge", &t);
      t.setActive(false);
      toppings.push_back(&topping);
    }
    world.runFrame(1.0 / 60);
  }
};

void BM_ToppingDrop(benchmark::State& state) {
  Scene s(1);
  game::ObjectTopping& t = *s.toppings[0];
  float x = -2.5f;
  for (auto _ : state) {
    t.gameObject().setActive(false);
    t.Func_Init(*s.deformer, {x, 0.3f, -2}, true);
    x = x > 2.5f ? -2.5f : x + 0.37f;
    benchmark::DoNotOptimize(t.number_Vertive);
  }
  state.counters["vertices"] = double(s.deformer->displacedVertices().size());
}
BENCHMARK(BM_ToppingDrop)->Unit(benchmark::kMicrosecond);

void BM_ToppingFollow(benchmark::State& state) {
  Scene s(9);
  for (size_t i = 0; i < s.toppings.size(); ++i)
    s.toppings[i]->Func_Init(*s.deformer, {-1.6f + 0.4f * float(i), 0.2f, -2}, i % 2 == 0);
  for (auto _ : state) {
    for (game::ObjectTopping* t : s.toppings) t->update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ToppingFollow)->Unit(benchmark::kMicrosecond);

}  // namespace
