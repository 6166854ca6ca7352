/*
 * Plays an AnimatorController's states on an object: parameters choose transitions, and the
 * current state's clip supplies events and a pose. Enabling calls restart, which resets
 * parameters, finds the animated objects and enters the default state; the AnimationSystem then
 * calls advance once per frame. One advance picks the earliest transition, fires the events up to
 * it, writes the pose and carries the time left into the next state. Events and activation hooks
 * can run game code that changes this animator, so stateSerial_ and a weak handle are checked
 * after such calls before the advance goes on.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/anim/anim_properties.h"
#include "platform/anim/animation_system.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace eng {

namespace {
// Creation order of animators across every world: construction happens in creation order
// (addComponent builds the part just before attaching it, instantiate clones in tree order).
std::atomic<uint64_t> gNextSerial{1};

// A looping state replays at most this many passes in one advance; earlier ones are skipped.
constexpr float kMaxPassesPerAdvance = 64;

// A missing clip or a negative length counts as 0, and the callers treat 0 as a state without
// duration instead of dividing by it.
float clipLength(const AnimatorController::State& s) {
  return s.def.clip ? std::max(0.0f, s.def.clip->length()) : 0;
}

const char* typeWord(ParamType t) {
  switch (t) {
    case ParamType::Trigger:
      return "trigger";
    case ParamType::Bool:
      return "bool";
    case ParamType::Int:
      return "int";
    case ParamType::Float:
      return "float";
  }
  return "?";
}

}  // namespace

// Still the same animator (not destroyed by the game code just called), still running, still in
// the state the caller started from. Reads nothing through `me` until the handle vouches for it.
bool Animator::stillRunning(const Handle<Animator>& self, const Animator* me, uint64_t serial) {
  Animator* a = self.get();
  return a == me && a->isActiveAndEnabled() && a->stateSerial_ == serial;
}

Animator::Animator() : creationSerial_(gNextSerial++) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), creationSerial_(gNextSerial++) {}

// A clone shares the controller but takes no parameters, bindings or current state: its bindings
// must point to its own objects, and restart builds them. The new serial keeps it apart in the
// AnimationSystem, where remove erases by serial.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      unscaledTime(other.unscaledTime),
      speed(other.speed),
      controller_(other.controller_),
      creationSerial_(gNextSerial++) {}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Old bindings must go: restart reuses them when the count happens to match and would then apply
  // one controller's targets to another's slots.
  bindings_.clear();
  params_.clear();
  state_ = -1;
  if (!id().isNull() && isActiveAndEnabled()) restart();
}

void Animator::onEnable() {
  // Enabling starts over: parameters return to their defaults and the default state is entered,
  // whatever play chose while the animator was disabled.
  restart();
  if (registered_) return;
  if (auto* sys = world().system<AnimationSystem>()) {
    sys->add(*this);
    registered_ = true;
  } else {
    log::error(
        "Animator on '" + gameObject().name +
        "' cannot run: this world has no AnimationSystem (add it with eng::addAnimationSystems(world))");
  }
}

void Animator::onDisable() {
  if (!registered_) return;
  if (auto* sys = world().system<AnimationSystem>()) sys->remove(*this);
  registered_ = false;
}

void Animator::restart() {
  state_ = -1;
  time_ = 0;
  if (!controller_) {
    params_.clear();
    return;
  }
  const auto& defs = controller_->parameters();
  params_.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) params_[i] = defs[i].defaultValue;
  // Rest values are taken once, from the object as authored, before any state has written it.
  if (bindings_.size() != controller_->bindings().size())
    bindings_.assign(controller_->bindings().size(), {});
  for (size_t i = 0; i < bindings_.size(); ++i) resolve(i);
  if (controller_->defaultState() >= 0) enterState(controller_->defaultState(), 0);
}

void Animator::enterState(int state, float time) {
  state_ = state;
  time_ = std::max(0.0f, time);
  freshPass_ = time_ <= 0;
  ++stateSerial_;
}

// ----- parameters -----

std::string Animator::ownerName() const {
  return id().isNull() ? std::string("(unattached)") : gameObject().name;
}

// Returns the parameter's index, or -1 after a logged warning when the controller is absent or the
// name or type doesn't fit; the setters then do nothing and the getters return false or 0. The
// text in what names the calling method in the message.
int Animator::findParameter(std::string_view name, ParamType type, const char* what) const {
  if (!controller_) {
    log::warning(std::string(what) + " '" + std::string(name) + "' on '" + ownerName() +
                 "': the animator has no controller");
    return -1;
  }
  int i = controller_->parameterIndex(name);
  if (i < 0) {
    log::warning(std::string(what) + ": animator on '" + ownerName() + "' has no parameter '" +
                 std::string(name) + "'");
    return -1;
  }
  ParamType actual = controller_->parameters()[size_t(i)].type;
  if (actual != type) {
    log::warning(std::string(what) + ": parameter '" + std::string(name) + "' on '" + ownerName() +
                 "' is a " + typeWord(actual) + ", not a " + typeWord(type));
    return -1;
  }
  return i;
}

void Animator::setTrigger(std::string_view name) {
  int i = findParameter(name, ParamType::Trigger, "setTrigger");
  // params_ is empty until restart fills it, so a value set before then is dropped; the same check
  // guards the other setters.
  if (i >= 0 && size_t(i) < params_.size()) params_[size_t(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  int i = findParameter(name, ParamType::Trigger, "resetTrigger");
  if (i >= 0 && size_t(i) < params_.size()) params_[size_t(i)] = 0;
}
void Animator::setBool(std::string_view name, bool value) {
  int i = findParameter(name, ParamType::Bool, "setBool");
  if (i >= 0 && size_t(i) < params_.size()) params_[size_t(i)] = value ? 1.0f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  int i = findParameter(name, ParamType::Int, "setInteger");
  if (i >= 0 && size_t(i) < params_.size()) params_[size_t(i)] = float(value);
}
void Animator::setFloat(std::string_view name, float value) {
  int i = findParameter(name, ParamType::Float, "setFloat");
  if (i >= 0 && size_t(i) < params_.size()) params_[size_t(i)] = value;
}

// Before the animator first runs the values read as the controller's defaults.
bool Animator::getTrigger(std::string_view name) const {
  int i = findParameter(name, ParamType::Trigger, "getTrigger");
  if (i < 0) return false;
  return (size_t(i) < params_.size() ? params_[size_t(i)]
                                     : controller_->parameters()[size_t(i)].defaultValue) != 0;
}
bool Animator::getBool(std::string_view name) const {
  int i = findParameter(name, ParamType::Bool, "getBool");
  if (i < 0) return false;
  return (size_t(i) < params_.size() ? params_[size_t(i)]
                                     : controller_->parameters()[size_t(i)].defaultValue) != 0;
}
int Animator::getInteger(std::string_view name) const {
  int i = findParameter(name, ParamType::Int, "getInteger");
  if (i < 0) return 0;
  return int(std::lround(size_t(i) < params_.size() ? params_[size_t(i)]
                                                    : controller_->parameters()[size_t(i)].defaultValue));
}
float Animator::getFloat(std::string_view name) const {
  int i = findParameter(name, ParamType::Float, "getFloat");
  if (i < 0) return 0;
  return size_t(i) < params_.size() ? params_[size_t(i)] : controller_->parameters()[size_t(i)].defaultValue;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

// ----- states -----

void Animator::play(std::string_view stateName, float normalizedTime) {
  int i = controller_ ? controller_->stateIndex(stateName) : -1;
  if (i < 0) {
    log::warning("play: animator on '" + ownerName() + "' has no state '" + std::string(stateName) + "'");
    return;
  }
  // A start of 0.5 in a 0.4 second clip enters at 0.2 seconds; the pose isn't written until the
  // next advance.
  enterState(i, std::max(0.0f, normalizedTime) * clipLength(controller_->states()[size_t(i)]));
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[size_t(state_)].def.name;
}

bool Animator::isInState(std::string_view stateName) const {
  return state_ >= 0 && currentStateName() == stateName;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  float length = clipLength(controller_->states()[size_t(state_)]);
  return length > 0 ? time_ / length : 1;
}

bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    float v = params_[size_t(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = std::lround(v) == std::lround(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = std::lround(v) != std::lround(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Finds the transition that can happen first between t0 and t1 and puts its moment in at; returns
// -1 and leaves at alone when there is none. Conditions are tested once, with the parameters as
// they stand now.
int Animator::pickTransition(float t0, float t1, float& at) const {
  const auto& s = controller_->states()[size_t(state_)];
  const float length = clipLength(s);
  int best = -1;
  float bestAt = std::numeric_limits<float>::infinity();
  auto consider = [&](int index) {
    const auto& t = controller_->transitions()[size_t(index)];
    // Without this, an any-state transition whose bool stays true would restart its own target on
    // each advance.
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return;
    if (!conditionsHold(t)) return;
    float when = t0;
    if (t.exitTime && length > 0) {
      float exit = *t.exitTime * length;
      // A loop moves the exit on by whole passes to the first one not before t0: length 2, exit
      // time 0.5 and t0 3.5 give 1 + 2 * 2 = 5. Without looping, an exit already passed becomes t0
      // below.
      if (s.def.loop && exit < t0) exit += std::ceil((t0 - exit) / length) * length;
      if (exit > t1) return;
      when = std::max(t0, exit);
    }
    if (when < bestAt) {  // strictly earlier: on a tie the transition tried first wins
      bestAt = when;
      best = index;
    }
  };
  for (int i : controller_->anyStateTransitions()) consider(i);
  for (int i : s.transitions) consider(i);
  if (best >= 0) at = bestAt;
  return best;
}

// ----- advancing -----

void Animator::advance(float seconds) {
  if (!controller_ || state_ < 0 || id().isNull() || !isActiveAndEnabled()) return;
  // Events run game code that may destroy this animator or drop the last other owner of the
  // controller; hold both the controller and a weak handle to ourselves across every call out.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const Handle<Animator> self(this);
  float budget = std::max(0.0f, seconds) * std::max(0.0f, speed);
  for (int hops = 0;; ++hops) {
    const auto& s = keep->states()[size_t(state_)];
    const float rate = s.def.speed;
    const float t0 = time_;
    const float t1 = t0 + budget * rate;
    float at = t1;
    // The limit stops transitions that are ready at once from circling forever; past it the rest
    // of the time is spent in the current state.
    int next = hops < kMaxTransitionsPerAdvance ? pickTransition(t0, t1, at) : -1;
    const float until = next >= 0 ? at : t1;
    const bool includeStart = freshPass_;
    freshPass_ = false;
    // Set before the events run, so they read the new time through normalizedTime.
    time_ = until;
    const uint64_t serial = stateSerial_;

    // Events go before the pose, so what the pose writes overrides an event's change to the same
    // property. An event that calls play ends this advance; the new state begins with the next
    // one.
    if (!fireEvents(t0, until, includeStart)) return;
    if (!stillRunning(self, this, serial)) return;
    // A state left in the instant it began writes nothing: flipping an active flag on and off
    // again within one frame would run enable and disable hooks for nothing.
    if (next < 0 || until > t0) {
      if (!applyPose(until)) return;
      if (!stillRunning(self, this, serial)) return;
    }
    if (next < 0) return;

    const auto& t = keep->transitions()[size_t(next)];
    // A transition spends the triggers it was conditioned on; a trigger it didn't use stays set.
    for (const auto& c : t.conditions)
      if (keep->parameters()[size_t(c.parameter)].type == ParamType::Trigger)
        params_[size_t(c.parameter)] = 0;
    // Clip time converts back to budget by the state's rate: from 0.25 to 0.35 at rate 2 uses
    // 0.05, so a budget of 0.1 carries 0.05 into the next state.
    if (rate > 0) budget = std::max(0.0f, budget - (until - t0) / rate);
    enterState(t.to, 0);
  }
}

bool Animator::fireEvents(float t0, float t1, bool includeStart) {
  const auto& s = controller_->states()[size_t(state_)];
  if (!s.def.clip || s.def.clip->events().empty()) return true;
  const auto& events = s.def.clip->events();
  const float length = clipLength(s);

  std::vector<const AnimationEvent*> due;
  // The window leaves out t0, where the previous advance ended, so an event at 0.3 fires in the
  // step from 0.2 to 0.3 and not again in the step from 0.3 to 0.4.
  auto inWindow = [&](float at) { return (at > t0 || (includeStart && at >= t0)) && at <= t1; };
  if (!s.def.loop || length <= 0) {
    for (const AnimationEvent& e : events)
      if (e.time <= length && inWindow(e.time)) due.push_back(&e);
  } else {
    if (t1 - t0 > kMaxPassesPerAdvance * length) {
      // The window now starts in the middle of play, so its start no longer counts as the state's
      // first instant.
      t0 = t1 - kMaxPassesPerAdvance * length;
      includeStart = false;
    }
    // Pass k covers [k L, (k + 1) L]; an event at L ends pass k and one at 0 starts pass k + 1,
    // both at (k + 1) L, and each falls in exactly one half-open window (t0, t1].
    long first = std::max(0L, long(std::floor(t0 / length)) - 1);
    long last = long(std::floor(t1 / length));
    // With length 1, events at 0 and 1 and a window from 0.9 to 1.1, pass 0 gives the event at its
    // end and pass 1 the one at its start, both at time 1.
    for (long k = first; k <= last; ++k)
      for (const AnimationEvent& e : events)
        if (e.time <= length && inWindow(float(k) * length + e.time)) due.push_back(&e);
  }
  if (due.empty()) return true;

  const Handle<Animator> self(this);
  const uint64_t serial = stateSerial_;
  for (const AnimationEvent* e : due) {
    e->fn(gameObject());
    if (!stillRunning(self, this, serial)) return false;
  }
  return true;
}

GameObject* Animator::resolve(size_t i) {
  BindingState& st = bindings_[i];
  GameObject* o = st.target.get();
  const CurveBinding& b = controller_->bindings()[i];
  // Looked up again when the earlier target was destroyed or not found; a rest value already read
  // is kept.
  if (!o) {
    o = b.path.empty() ? &gameObject() : gameObject().find(b.path);
    if (!o) return nullptr;
    st.target = Ref(o);
  }
  if (!st.hasRest) st.hasRest = readAnimProperty(*o, b, st.rest);
  return o;
}

bool Animator::applyPose(float time) {
  const auto& s = controller_->states()[size_t(state_)];
  const auto& bindings = controller_->bindings();
  const size_t n = bindings.size();
  if (n == 0) return true;
  scratchValues_.assign(n, 0);
  scratchSet_.assign(n, 0);
  // Starting from rest values returns the properties this clip doesn't animate to them; without
  // writeDefaults they keep what an earlier state wrote.
  if (s.def.writeDefaults)
    for (size_t i = 0; i < n; ++i)
      if (bindings_[i].hasRest) {
        scratchValues_[i] = bindings_[i].rest;
        scratchSet_[i] = 1;
      }
  if (s.def.clip) {
    const float length = clipLength(s);
    // A loop of length 0.5 at time 1.3 samples at 0.3; a clip that plays once holds its end.
    const float at = s.def.loop && length > 0 ? std::fmod(time, length) : std::min(time, length);
    const auto& curves = s.def.clip->curves();
    for (size_t c = 0; c < curves.size(); ++c) {
      size_t b = size_t(s.curveBindings[c]);
      scratchValues_[b] = curves[c].curve.evaluate(at);
      scratchSet_[b] = 1;
    }
  }
  // Values first, active flags last: hiding an object runs its disable hooks, and those should
  // see the rest of the pose already in place.
  for (size_t i = 0; i < n; ++i)
    if (scratchSet_[i] && bindings[i].property != AnimProperty::Active)
      if (GameObject* o = resolve(i)) writeAnimProperty(*o, bindings[i], scratchValues_[i]);
  // The hooks setActive runs may destroy this animator or give it another controller; the
  // caller holds the controller this pose reads from.
  const Handle<Animator> self(this);
  // Compared by address below; the caller's reference keeps the old controller alive, so a new one
  // can't take over its address.
  const AnimatorController* ctrl = controller_.get();
  for (size_t i = 0; i < n; ++i) {
    if (!scratchSet_[i] || bindings[i].property != AnimProperty::Active) continue;
    GameObject* o = resolve(i);
    if (!o) continue;
    bool on = scratchValues_[i] >= 0.5f;
    if (o->activeSelf() == on) continue;
    o->setActive(on);
    if (self.get() != this || controller_.get() != ctrl) return false;
  }
  // False when the pose has just hidden the animator's own object.
  return isActiveAndEnabled();
}

}  // namespace eng
