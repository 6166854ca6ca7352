#pragma once
// The state machine an Animator runs: parameters, states and transitions. Built once in
// content code, then shared read-only by every animator (and every copy of a template) that
// uses it; all run-time values live in the Animator.
//
//   auto c = std::make_shared<eng::AnimatorController>();
//   c->addTrigger("Off");
//   c->addState({.name = "Idle"});                       // the first state is the default
//   c->addState({.name = "Off", .clip = offClip});
//   c->addTransition({.from = eng::kAnyState, .to = "Off", .conditions = {{"Off"}}});
//   animatorObject.addComponent<eng::Animator>(c);
//
// Transitions are instantaneous (no cross-fade). A transition fires when all its conditions
// hold and, if it has an exit time, once the state's normalized time reaches it (for a
// looping state at exitTime, exitTime + 1, ...). Triggers in the conditions of the transition
// that fires are consumed. Any-state transitions are tried before the current state's own, each
// group in the order added.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace eng {

inline constexpr const char* kAnyState = "Any State";

enum class ParamType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name{};
  ParamType type = ParamType::Trigger;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode {
  If,        // trigger set, or bool true
  IfNot,     // bool false
  Greater,   // int or float above threshold
  Less,      // int or float below threshold
  Equals,    // int equal to threshold
  NotEqual,  // int not equal to threshold
};

struct Condition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct StateDef {
  std::string name{};
  std::shared_ptr<const AnimationClip> clip{};  // may be empty: the state animates nothing
  float speed = 1;                              // 0 or more
  bool loop = false;
  // Properties that other states animate but this one does not go back to the values they had
  // when the animator first ran (so an idle state undoes a finished "Off").
  bool writeDefaults = true;
};

struct TransitionDef {
  std::string from{};  // a state name, or kAnyState
  std::string to{};
  std::vector<Condition> conditions{};
  std::optional<float> exitTime{};   // normalized time of the source state
  bool canTransitionToSelf = false;  // any-state only: may restart the state it is in
};

class AnimatorController {
 public:
  struct ResolvedCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<ResolvedCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
  };
  struct State {
    StateDef def;
    std::vector<int> curveBindings;  // per clip curve: index into bindings()
    std::vector<int> transitions;    // indices into transitions(), in order
  };

  // Parameters first, then states, then transitions that name them. Each returns false (and
  // logs what to fix) when a name is unknown or taken.
  bool addParameter(AnimatorParameter p);
  bool addTrigger(std::string name) { return addParameter({std::move(name), ParamType::Trigger, 0}); }
  bool addBool(std::string name, bool value = false) {
    return addParameter({std::move(name), ParamType::Bool, value ? 1.0f : 0.0f});
  }
  bool addInt(std::string name, int value = 0) {
    return addParameter({std::move(name), ParamType::Int, float(value)});
  }
  bool addFloat(std::string name, float value = 0) {
    return addParameter({std::move(name), ParamType::Float, value});
  }
  // Returns the state's index, or -1. The clip must be complete: it is read here.
  int addState(StateDef def);
  bool setDefaultState(std::string_view name);
  bool addTransition(TransitionDef def);

  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  // Every property any clip of this controller animates, once each.
  const std::vector<CurveBinding>& bindings() const { return bindings_; }
  int defaultState() const { return defaultState_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  std::vector<CurveBinding> bindings_;
  int defaultState_ = -1;
};

}  // namespace eng
