#pragma once
// Tweens for game code: move, rotate, scale and fade scene objects, or drive any value, over
// time with an easing or a curve.
//
//   eng::tween::moveAnchored(world, m_Rect_Top, {0, h * 0.5f}, 0.5f).ease(eng::Ease::OutQuad);
//   eng::tween::rotateLocal(world, wheel, {0, 0, target}, 6).curve(curveSpin).onComplete([this] { ... });
//   TweenId id = eng::tween::value(world, 0, 1, 2, [](float v) { ... }).loops(-1, true);
//   eng::tween::kill(world, id);
//
// Rotations interpolate Euler angles, so a target beyond 360 degrees turns that far. A fade
// drives the first AlphaTarget on the object (an image, a text, a fade group); a fade or an
// anchored move on an object that lacks one logs a warning and runs as a plain timer, so its
// onComplete still comes. A value tween that touches scene objects should be linked to one
// (linkTo) so it ends with that object, for instance when the scene is left. See
// tween_system.h for the timing rules.
#include <functional>

#include "platform/anim/tween_system.h"

namespace eng {

// Returned by the tween functions: set options in the same statement, keep the id.
class TweenBuilder {
 public:
  TweenBuilder(World* world, TweenId id) : world_(world), id_(id) {}

  TweenBuilder& ease(Ease e);
  TweenBuilder& curve(AnimationCurve c);  // evaluated at progress 0..1
  TweenBuilder& delay(float seconds);
  TweenBuilder& loops(int count, bool yoyo = false);  // count passes in all; -1 forever
  TweenBuilder& unscaled(bool on = true);
  TweenBuilder& onComplete(std::function<void()> fn);
  TweenBuilder& onUpdate(std::function<void(float easedProgress)> fn);
  // Ties a value tween to an object: it stops silently when the object is destroyed, and
  // killAll on the object stops it.
  TweenBuilder& linkTo(Ref object);

  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }  // NOLINT: keep the id straight from the chain

 private:
  TweenState* state() const;
  World* world_;
  TweenId id_;
};

namespace tween {
TweenBuilder move(World& world, Ref target, Vec3 to, float seconds);          // world position
TweenBuilder moveLocal(World& world, Ref target, Vec3 to, float seconds);     // local position
TweenBuilder moveAnchored(World& world, Ref target, Vec2 to, float seconds);  // UI anchored position
TweenBuilder rotate(World& world, Ref target, Vec3 eulerTo, float seconds);   // world Euler angles
TweenBuilder rotateLocal(World& world, Ref target, Vec3 eulerTo, float seconds);
TweenBuilder scale(World& world, Ref target, Vec3 to, float seconds);  // local scale
TweenBuilder fade(World& world, Ref target, float alpha, float seconds);
TweenBuilder value(World& world, float from, float to, float seconds, std::function<void(float)> fn);

bool kill(World& world, TweenId id);
int killAll(World& world, Ref target);  // every tween on (or linked to) the object
bool isRunning(World& world, TweenId id);
}  // namespace tween

}  // namespace eng
