// Cost of the animate phase: many looping UI animators (position, scale, alpha and an event)
// and many running tweens, one frame at a time, as the main scene's screens and effects load it.
#include <benchmark/benchmark.h>

#include "platform/anim/anim.h"
#include "platform/scene/scene.h"
#include "platform/ui/alpha_target.h"

namespace {

using namespace eng;

// Gives the Alpha curve a target that is a plain float, so writing it adds next to no cost of its
// own.
class BenchAlpha : public Cloneable<BenchAlpha>, public AlphaTarget {
 public:
  float value = 1;
  float alpha() const override { return value; }
  void setAlpha(float a) override { value = a; }
};

// The clip's event keeps the `events` pointer and increments through it, so the int must stay
// alive while frames run.
std::shared_ptr<AnimatorController> pulseController(int* events) {
  auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f);
  clip->addCurve("", AnimProperty::AnchoredX, AnimationCurve::smooth({{0, 0}, {0.5f, 40}, {1, 0}}));
  clip->addCurve("", AnimProperty::AnchoredY, AnimationCurve::linear({{0, 0}, {1, 20}}));
  // This curve names "Icon", the child that BM_Animators creates under each panel; the curves with
  // an empty path target the panel itself.
  clip->addCurve("Icon", AnimProperty::LocalScaleX, AnimationCurve::smooth({{0, 1}, {0.5f, 1.2f}, {1, 1}}));
  clip->addCurve("", AnimProperty::Alpha, AnimationCurve::linear({{0, 1}, {0.5f, 0.5f}, {1, 1}}));
  clip->addEvent(0.5f, [events](GameObject&) { ++*events; });
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Off");
  c->addState({.name = "Pulse", .clip = clip, .loop = true});
  c->addState({.name = "Idle"});
  // Nothing in this benchmark fires "Off", so the move to Idle is not taken.
  c->addTransition({.from = "Pulse", .to = "Idle", .conditions = {{"Off"}}});
  return c;
}

void BM_Animators(benchmark::State& state) {
  World world;
  addAnimationSystems(world);
  int events = 0;
  auto controller = pulseController(&events);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = world.createObject("Panel" + std::to_string(i));
    o.transform().rectData();
    o.addComponent<BenchAlpha>();
    world.createObject("Icon", &o);
    o.addComponent<Animator>(controller);
  }
  // The objects are built before this loop, so only the frames are timed; the one-second clip
  // spans 60 of them.
  for (auto _ : state) world.runFrame(1.0 / 60);
  // One item is one animator for one frame: 200 animators over 1000 iterations count as 200000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_Animators)->Arg(20)->Arg(200);

void BM_Tweens(benchmark::State& state) {
  World world;
  addAnimationSystems(world);
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = world.createObject("Coin" + std::to_string(i));
    tween::moveLocal(world, o, {10, 5, 0}, 0.75f).ease(Ease::OutBack).loops(-1, true);
    // Without looping, this half-second tween would finish after about 30 frames and leave later
    // iterations with less work.
    tween::value(world, 0, 1, 0.5f, [&sink](float v) { sink += v; }).loops(-1);
  }
  for (auto _ : state) world.runFrame(1.0 / 60);
  // Each object carries two tweens, hence the factor 2: 50 objects give 100 items per frame.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Tweens)->Arg(50)->Arg(500);

}  // namespace
