/*
 * The game-facing layer over TweenSystem. The tween functions fill in a TweenState, hand it to the
 * world's system and return a builder that holds only the world and the id. Each option call looks
 * the tween up again by that id, so options set on a tween that has ended, or was never added, do
 * nothing. For tweens on a target the start value is not read here; the system reads it when the
 * delay is over.
 */
#include "platform/anim/tween.h"

#include "platform/log/log.h"

namespace eng {

// The pointer is for immediate use only: the system frees a tween after the pass in which it died.
TweenState* TweenBuilder::state() const {
  auto* sys = world_ ? world_->system<TweenSystem>() : nullptr;
  return sys && !id_.isNull() ? sys->find(id_) : nullptr;
}

TweenBuilder& TweenBuilder::ease(Ease e) {
  if (auto* s = state()) s->ease = e;
  return *this;
}
TweenBuilder& TweenBuilder::curve(AnimationCurve c) {
  if (auto* s = state()) s->curve = std::move(c);
  return *this;
}
TweenBuilder& TweenBuilder::delay(float seconds) {
  if (auto* s = state()) s->delay = std::max(0.0f, seconds);
  return *this;
}
// The count is stored as given and interpreted in TweenSystem::step, where 0 runs as one pass and
// a negative count repeats forever.
TweenBuilder& TweenBuilder::loops(int count, bool yoyo) {
  if (auto* s = state()) {
    s->loops = count;
    s->yoyo = yoyo;
  }
  return *this;
}
TweenBuilder& TweenBuilder::unscaled(bool on) {
  if (auto* s = state()) s->unscaled = on;
  return *this;
}
TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
  if (auto* s = state()) s->onComplete = std::move(fn);
  return *this;
}
TweenBuilder& TweenBuilder::onUpdate(std::function<void(float)> fn) {
  if (auto* s = state()) s->onUpdate = std::move(fn);
  return *this;
}
TweenBuilder& TweenBuilder::linkTo(Ref object) {
  auto* s = state();
  if (!s) return *this;
  if (s->kind != TweenKind::Value) {
    log::warning("linkTo is for value tweens; this tween already follows its own target");
    return *this;
  }
  s->target = object;
  // bound makes the system end the tween once the object is gone and lets killAll find it. Linking
  // to an empty reference therefore ends the tween at its next step, without callbacks.
  s->bound = true;
  return *this;
}

namespace tween {
namespace {
TweenBuilder make(World& world, TweenState s) {
  auto* sys = world.system<TweenSystem>();
  if (!sys) {
    log::error(
        "a tween was started in a world without a TweenSystem (add it with eng::addAnimationSystems(world))");
    // The builder is still usable, but its options are ignored and onComplete will not come.
    return {&world, {}};
  }
  return {&world, sys->add(std::move(s))};
}

TweenBuilder onTarget(World& world, TweenKind kind, Ref target, Vec3 to, float seconds) {
  TweenState s;
  s.kind = kind;
  s.target = target;
  // Bound from the start, so the tween ends with its object even while it is still waiting out a
  // delay.
  s.bound = true;
  s.to = to;
  s.duration = seconds;
  return make(world, std::move(s));
}
}  // namespace

TweenBuilder move(World& w, Ref target, Vec3 to, float s) {
  return onTarget(w, TweenKind::Move, target, to, s);
}
TweenBuilder moveLocal(World& w, Ref target, Vec3 to, float s) {
  return onTarget(w, TweenKind::MoveLocal, target, to, s);
}
TweenBuilder moveAnchored(World& w, Ref target, Vec2 to, float s) {
  return onTarget(w, TweenKind::MoveAnchored, target, {to.x, to.y, 0}, s);
}
TweenBuilder rotate(World& w, Ref target, Vec3 to, float s) {
  return onTarget(w, TweenKind::Rotate, target, to, s);
}
TweenBuilder rotateLocal(World& w, Ref target, Vec3 to, float s) {
  return onTarget(w, TweenKind::RotateLocal, target, to, s);
}
TweenBuilder scale(World& w, Ref target, Vec3 to, float s) {
  return onTarget(w, TweenKind::Scale, target, to, s);
}
TweenBuilder fade(World& w, Ref target, float alpha, float s) {
  // Alpha travels in x, the one component that the system's Fade cases read.
  return onTarget(w, TweenKind::Fade, target, {alpha, 0, 0}, s);
}

// The start value comes from the caller and no target is set, so the tween runs until it finishes
// or is killed unless linkTo ties it to an object.
TweenBuilder value(World& world, float from, float to, float seconds, std::function<void(float)> fn) {
  TweenState s;
  s.kind = TweenKind::Value;
  s.from = {from, 0, 0};
  s.to = {to, 0, 0};
  s.duration = seconds;
  s.valueFn = std::move(fn);
  return make(world, std::move(s));
}

bool kill(World& world, TweenId id) {
  auto* sys = world.system<TweenSystem>();
  return sys && sys->kill(id);
}
int killAll(World& world, Ref target) {
  auto* sys = world.system<TweenSystem>();
  return sys ? sys->killAll(target) : 0;
}
bool isRunning(World& world, TweenId id) {
  auto* sys = world.system<TweenSystem>();
  return sys && sys->isRunning(id);
}
}  // namespace tween

}  // namespace eng
