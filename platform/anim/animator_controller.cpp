/*
 * Builds the state machine's data and checks it on the way in. Parameters and states are appended
 * to vectors, and a transition's names are resolved here to indices into them. Nothing is removed
 * or reordered afterwards, so those indices stay valid. This is also why parameters and states
 * must be added before the transitions that name them. A rejected call logs an error and leaves
 * the controller unchanged.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/log/log.h"

namespace eng {

namespace {
// Floats accept no equality test and ints accept just the four comparisons. The final return
// covers a type value outside the enum.
bool conditionFits(ParamType type, ConditionMode mode) {
  switch (type) {
    case ParamType::Trigger:
      return mode == ConditionMode::If;
    case ParamType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParamType::Int:
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    case ParamType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
  }
  return false;
}
}  // namespace

bool AnimatorController::addParameter(AnimatorParameter p) {
  if (p.name.empty() || parameterIndex(p.name) >= 0) {
    log::error("animator parameter '" + p.name +
               "' is empty or declared twice; give each parameter one unique name");
    return false;
  }
  parameters_.push_back(std::move(p));
  return true;
}

int AnimatorController::addState(StateDef def) {
  // kAnyState is refused because addTransition reads that name as the any-state source, so a state
  // called that could not be named as a source.
  if (def.name.empty() || def.name == kAnyState || stateIndex(def.name) >= 0) {
    log::error("animator state '" + def.name +
               "' is empty, reserved or declared twice; name each state once");
    return -1;
  }
  // Unlike the checks above, this one repairs the definition and still adds the state.
  if (def.speed < 0) {
    log::warning("animator state '" + def.name +
                 "' has a negative speed; it plays at speed 0 (reverse play is not supported)");
    def.speed = 0;
  }
  // def is moved from here, so the code below reads the definition through s.def.
  State s{std::move(def), {}, {}};
  if (s.def.clip)
    for (const ClipCurve& c : s.def.clip->curves()) {
      // Clips that animate the same property share one binding index. With bindings {A, B}, a clip
      // with curves B and C gets curveBindings {1, 2}, and C is appended.
      auto it = std::find(bindings_.begin(), bindings_.end(), c.binding);
      if (it == bindings_.end()) {
        bindings_.push_back(c.binding);
        // push_back may reallocate and invalidate the iterator, so it is taken again from the end.
        it = bindings_.end() - 1;
      }
      s.curveBindings.push_back(int(it - bindings_.begin()));
    }
  states_.push_back(std::move(s));
  if (defaultState_ < 0) defaultState_ = int(states_.size()) - 1;
  return int(states_.size()) - 1;
}

bool AnimatorController::setDefaultState(std::string_view name) {
  int i = stateIndex(name);
  if (i < 0) {
    log::error("default state '" + std::string(name) + "' is not a state of this controller; add it first");
    return false;
  }
  defaultState_ = i;
  return true;
}

bool AnimatorController::addTransition(TransitionDef def) {
  Transition t;
  // -1 stands both for any state and for an unknown name, so the check below compares the name as
  // well.
  t.from = def.from == kAnyState ? -1 : stateIndex(def.from);
  t.to = stateIndex(def.to);
  if ((t.from < 0 && def.from != kAnyState) || t.to < 0) {
    log::error("transition '" + def.from + "' -> '" + def.to +
               "' names a state that does not exist; add states before transitions");
    return false;
  }
  for (const Condition& c : def.conditions) {
    int p = parameterIndex(c.parameter);
    if (p < 0) {
      log::error("transition '" + def.from + "' -> '" + def.to + "' uses parameter '" + c.parameter +
                 "' that is not declared; add it with addTrigger/addBool/addInt/addFloat first");
      return false;
    }
    if (!conditionFits(parameters_[size_t(p)].type, c.mode)) {
      log::error(
          "transition '" + def.from + "' -> '" + def.to + "': parameter '" + c.parameter +
          "' cannot be tested that way (triggers: If; bools: If/IfNot; ints: compare; floats: Greater/Less)");
      return false;
    }
    t.conditions.push_back({p, c.mode, c.threshold});
  }
  if (t.conditions.empty() && !def.exitTime) {
    log::error("transition '" + def.from + "' -> '" + def.to +
               "' has neither conditions nor an exit time; it would fire every frame");
    return false;
  }
  t.exitTime = def.exitTime;
  t.canTransitionToSelf = def.canTransitionToSelf;
  transitions_.push_back(std::move(t));
  int index = int(transitions_.size()) - 1;
  // Each transition's index goes into exactly one list, appended so that the list keeps the order
  // of adding.
  if (transitions_.back().from < 0)
    anyState_.push_back(index);
  else
    states_[size_t(transitions_.back().from)].transitions.push_back(index);
  return true;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return int(i);
  return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].def.name == name) return int(i);
  return -1;
}

}  // namespace eng
