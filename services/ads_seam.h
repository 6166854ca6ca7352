#pragma once
// What the screens need of the ad service before the ad service itself is in the build:
// ShowInter (run a continuation, at once) and the launch counter `count` (0 until the home
// screen has launched a mini-game in this run of the app, then 1; the splash reads it).
//
// The counter lives in the world, like the ad service, so it survives scene loads: the main
// scene that comes back from a mini-game sees 1. The ad service replaces the slots when it is
// connected:
//   game::adsSeam(world).showInter = [](eng::World&, game::Action a) {
//   AdsController::Instance(world())->ShowInter(a); };
#include <functional>

#include "platform/scene/scene.h"

namespace game {

// A parameterless continuation.
using Action = std::function<void()>;
using AdsAction = Action;

struct AdsSeam {
  std::function<void(eng::World&, Action)> showInter;
  std::function<int(eng::World&)> getCount;
  std::function<void(eng::World&, int)> setCount;
  int count = 0;  // the counter while no ad service is connected
};

AdsSeam& adsSeam(eng::World& world);

// ShowInter: runs the continuation (at once while no ad service is connected).
void adsShowInter(eng::World& world, Action action);
int adsCount(eng::World& world);
void adsSetCount(eng::World& world, int count);

}  // namespace game
