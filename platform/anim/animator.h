#pragma once
// Animator: runs an AnimatorController on its object. The controller is shared and read-only;
// parameter values, the current state, its time and the rest values of animated properties
// live here, one set per animator.
//
// Timing. Animators advance in the world's animate phase (after late updates, before render)
// through the AnimationSystem, by scaled delta time, or unscaled with `unscaledTime`. In one
// advance the animator may pass through up to kMaxTransitionsPerAdvance transitions; time left
// over at a transition carries into the next state, so a long frame ends where many short ones
// would. Events fire exactly once per pass over their time, however large the step, in time
// order, before the pose of that stretch is written.
//
// Enable and disable. While the animator is disabled or its object inactive it does not
// advance. Each time it becomes enabled and active again it restarts: parameters return to their
// defaults and the default state begins at time 0 (what the common engines do when an animated
// object is hidden and shown). Parameters set while it is inactive are therefore dropped.
//
// Rest values. The first time each animated property is found, its value is kept; a state with
// writeDefaults that does not animate the property writes that value back.
//
// Copies (Instantiate) share the controller and start fresh: no parameter, state or rest value
// is carried over.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/scene/game_object.h"

namespace eng {

class Animator : public Cloneable<Animator> {
 public:
  static constexpr int kMaxTransitionsPerAdvance = 8;

  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator& other);

  bool unscaledTime = false;  // advance by real time (menus shown while the game is paused)
  float speed = 1;            // multiplies every state's speed

  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters by name. An unknown name or a wrong type logs a warning and does nothing.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Jumps to a state at once (restarting it when it is the current one), at a normalized time.
  void play(std::string_view stateName, float normalizedTime = 0);

  std::string_view currentStateName() const;
  bool isInState(std::string_view stateName) const;
  // Seconds in the current state (times its speed) over the clip length; keeps growing past 1
  // for a state that does not loop. A state without a clip or with a zero-length one reads 1.
  float normalizedTime() const;
  float stateTime() const { return time_; }

  // Advances by `seconds` of the animator's clock. The AnimationSystem calls this each frame;
  // tests may call it directly.
  void advance(float seconds);

  void onEnable() override;
  void onDisable() override;

 private:
  struct BindingState {
    Ref target;
    bool hasRest = false;
    float rest = 0;
  };
  using Controller = AnimatorController;

  void restart();
  void enterState(int state, float time);
  int findParameter(std::string_view name, ParamType type, const char* what) const;
  std::string ownerName() const;
  bool conditionsHold(const Controller::Transition& t) const;
  // Earliest transition able to fire within [t0, t1] of the current state; writes its time.
  int pickTransition(float t0, float t1, float& at) const;
  // Fires the events passed between t0 and t1; false when the animator stopped meanwhile.
  bool fireEvents(float t0, float t1, bool includeStart);
  bool applyPose(float time);
  GameObject* resolve(size_t binding);
  static bool stillRunning(const Handle<Animator>& self, const Animator* me, uint64_t serial);

  std::shared_ptr<const AnimatorController> controller_;
  uint64_t creationSerial_;

  // Run-time state (never copied).
  std::vector<float> params_;
  std::vector<BindingState> bindings_;
  std::vector<float> scratchValues_;
  std::vector<uint8_t> scratchSet_;
  int state_ = -1;
  float time_ = 0;          // seconds into the current state, unwrapped
  bool freshPass_ = false;  // events at the state's time 0 have not fired yet
  uint64_t stateSerial_ = 0;
  bool registered_ = false;

  friend class AnimationSystem;
};

}  // namespace eng
