#pragma once
// The mini-games' class-wide state (a score that outlives the scene, this frame's commands, the
// scene's controller) lives in the world that runs the game, never in the process: the world
// outlives every scene load, so the state still survives them, and two worlds in one process
// each run their own game.
//
//   struct RunState { int score = 0; };
//   game::worldState<RunState>(world).score += 1;
//
// The state is made on first use and lives as long as the world.
#include <memory>

#include "platform/scene/scene.h"

namespace game {

template <class State>
State& worldState(eng::World& world) {
  if (State* state = world.services().get<State>()) return *state;
  return world.services().set(std::make_unique<State>());
}

}  // namespace game
