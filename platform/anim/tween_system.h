#pragma once
// Runs the world's tweens in its animate phase, after the animators, in the order they were
// created. Game code starts tweens through the functions in tween.h; this is the engine side.
//
// Rules of a pass:
// - A tween created during the pass (from a callback) starts on the next frame.
// - The start values are read when the tween starts, after its delay.
// - On the last step the final value is written first, then onComplete runs; the callback may
//   start tweens, kill tweens or destroy objects.
// - A tween whose target object is destroyed (or queued for destruction) stops without calling
//   anything. Tweens keep running while their object is inactive.
// - kill() stops a tween where it is, without onComplete.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/anim/easing.h"
#include "platform/scene/world.h"

namespace eng {

struct TweenId {
  uint64_t value = 0;
  bool isNull() const { return value == 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

enum class TweenKind { Move, MoveLocal, MoveAnchored, Rotate, RotateLocal, Scale, Fade, Value };

struct TweenState {
  TweenId id;
  TweenKind kind = TweenKind::Value;
  Ref target;          // empty for value tweens unless linked
  bool bound = false;  // has a target (or a link) whose destruction stops it
  Vec3 from{}, to{};   // Vec2 and float kinds use the leading components
  float duration = 0;
  float delay = 0;
  int loops = 1;  // passes in all; -1 repeats forever
  bool yoyo = false;
  bool unscaled = false;
  Ease ease = Ease::Linear;
  std::optional<AnimationCurve> curve;  // replaces the ease when set
  std::function<void(float)> valueFn;   // value tweens
  std::function<void(float)> onUpdate;  // after each step, with the eased progress
  std::function<void()> onComplete;

  // run-time
  float elapsed = 0;
  bool started = false;
  bool dead = false;
  bool warned = false;
};

class TweenSystem : public System {
 public:
  // Registers a tween; it takes its first step in this frame's pass if the pass has not begun.
  TweenId add(TweenState tween);
  TweenState* find(TweenId id);
  bool kill(TweenId id);
  int killAll(const Ref& target);
  bool isRunning(TweenId id) const;
  size_t runningCount() const;

  void animate(World& world) override;

 private:
  bool step(World& world, TweenState& t, float dt);
  void start(TweenState& t);
  void apply(TweenState& t, float eased);

  std::vector<std::unique_ptr<TweenState>> tweens_;  // in creation order; ids ascend
  uint64_t nextId_ = 1;
};

}  // namespace eng
