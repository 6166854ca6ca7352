// The 2D physics step with its scene sync: N dynamic circles falling onto a floor and piling up,
// plus N static boxes moved by code every step (the two-lane strip moves its pieces this way).
#include <benchmark/benchmark.h>

#include "platform/physics2d/physics2d.h"
#include "platform/scene/scene.h"

namespace {

void BM_Physics2DStep(benchmark::State& state) {
  const int n = int(state.range(0));
  eng::World world;
  auto& physics = world.addSystem<eng::Physics2DSystem>();
  eng::GameObject& floor = world.createObject("floor");
  floor.addComponent<eng::Collider2D>(eng::Collider2D::box({60, 1}));
  std::vector<eng::GameObject*> movers;
  for (int i = 0; i < n; ++i) {
    eng::GameObject& b = world.createObject("ball");
    b.transform().localPosition = {float(i % 20) * 1.1f - 11, 1 + float(i / 20) * 1.1f, 0};
    b.addComponent<eng::Collider2D>(eng::Collider2D::circle(0.5f));
    b.addComponent<eng::Body2D>();
    eng::GameObject& s = world.createObject("block");
    s.transform().localPosition = {float(i) * 2, -20, 0};
    s.addComponent<eng::Collider2D>(eng::Collider2D::box({1, 1}));
    movers.push_back(&s);
  }
  for (int i = 0; i < 50; ++i) physics.physicsStep(world, 0.02);  // settle
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (eng::GameObject* s : movers) s->transform().localPosition.x += 0.01f;
    physics.physicsStep(world, 0.02);
  }
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_Physics2DStep)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
