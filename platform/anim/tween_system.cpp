/*
 * Owns the running tweens and steps the live ones once per animate call. A step waits out the
 * delay, reads the start value, turns elapsed time into a pass and an eased progress, writes the
 * result and then runs the callbacks. Tweens stay sorted by id, which find depends on. Ending a
 * tween only sets its dead flag; lookups ignore it from then on, and animate frees it after the
 * pass.
 */
#include "platform/anim/tween_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_properties.h"
#include "platform/log/log.h"

namespace eng {

TweenId TweenSystem::add(TweenState t) {
  // Ids only grow and new tweens go to the back, which keeps the list sorted for the binary search
  // in find.
  t.id = TweenId{nextId_++};
  t.elapsed = 0;
  t.started = t.dead = t.warned = false;
  TweenId id = t.id;
  // Each state has its own allocation, so the reference held by a running step stays valid when a
  // callback adds a tween and the vector reallocates.
  tweens_.push_back(std::make_unique<TweenState>(std::move(t)));
  return id;
}

TweenState* TweenSystem::find(TweenId id) {
  auto it =
      std::lower_bound(tweens_.begin(), tweens_.end(), id.value,
                       [](const std::unique_ptr<TweenState>& t, uint64_t v) { return t->id.value < v; });
  if (it == tweens_.end() || (*it)->id != id || (*it)->dead) return nullptr;
  return it->get();
}

// Stops the tween where it is: no final value is written and onComplete does not run.
bool TweenSystem::kill(TweenId id) {
  TweenState* t = find(id);
  if (!t) return false;
  t->dead = true;
  return true;
}

int TweenSystem::killAll(const Ref& target) {
  int n = 0;
  // Value tweens match only after linkTo has set bound.
  for (auto& t : tweens_)
    if (!t->dead && t->bound && t->target == target) {
      t->dead = true;
      ++n;
    }
  return n;
}

bool TweenSystem::isRunning(TweenId id) const {
  return const_cast<TweenSystem*>(this)->find(id) != nullptr;
}

size_t TweenSystem::runningCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

void TweenSystem::animate(World& world) {
  // Tweens added by callbacks during the pass wait for the next frame. Entries are only marked
  // dead during the pass and freed after it, so a callback can never pull a tween from under us.
  const size_t end = tweens_.size();
  const Time& time = world.time();
  // Indexing instead of iterators, because a callback that adds a tween may reallocate the vector.
  for (size_t i = 0; i < end; ++i) {
    TweenState* t = tweens_[i].get();
    // A callback earlier in this same pass may have killed it.
    if (t->dead) continue;
    step(world, *t, float(t->unscaled ? time.unscaledDeltaTime : time.deltaTime));
  }
  // erase_if keeps the order of the remaining tweens, so the list stays sorted by id.
  std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

namespace {
const char* kindName(TweenKind k) {
  switch (k) {
    case TweenKind::Move:
      return "move";
    case TweenKind::MoveLocal:
      return "moveLocal";
    case TweenKind::MoveAnchored:
      return "moveAnchored";
    case TweenKind::Rotate:
      return "rotate";
    case TweenKind::RotateLocal:
      return "rotateLocal";
    case TweenKind::Scale:
      return "scale";
    case TweenKind::Fade:
      return "fade";
    case TweenKind::Value:
      return "value";
  }
  return "?";
}
}  // namespace

// Reads the value the tween departs from. step calls it once, after the delay, so changes made to
// the object while the tween waited are taken into account.
void TweenSystem::start(TweenState& t) {
  GameObject* o = t.target.get();
  if (!o) return;  // value tweens
  Transform& tr = o->transform();
  auto missing = [&](const char* what) {
    if (t.warned) return;
    t.warned = true;
    log::warning(std::string(kindName(t.kind)) + " tween on '" + o->name + "' has no " + what +
                 "; it runs as a plain timer");
  };
  switch (t.kind) {
    case TweenKind::Move:
      t.from = tr.position();
      break;
    case TweenKind::MoveLocal:
      t.from = tr.localPosition;
      break;
    case TweenKind::MoveAnchored:
      if (tr.rect)
        t.from = {tr.rect->anchoredPosition.x, tr.rect->anchoredPosition.y, 0};
      else
        missing("UI rectangle");
      break;
    case TweenKind::Rotate:
      t.from = tr.eulerAngles();
      break;
    case TweenKind::RotateLocal:
      t.from = tr.localEulerAngles();
      break;
    case TweenKind::Scale:
      t.from = tr.localScale;
      break;
    case TweenKind::Fade:
      if (AlphaTarget* a = findAlphaTarget(*o))
        t.from.x = a->alpha();
      else
        missing("alpha target (an image, a text or a fade group)");
      break;
    case TweenKind::Value:
      break;
  }
}

void TweenSystem::apply(TweenState& t, float e) {
  if (t.kind == TweenKind::Value) {
    if (t.valueFn) t.valueFn(lerp(t.from.x, t.to.x, e));
    return;
  }
  GameObject* o = t.target.get();
  if (!o) return;
  Transform& tr = o->transform();
  Vec3 v = lerp(t.from, t.to, e);
  switch (t.kind) {
    case TweenKind::Move:
      tr.setPosition(v);
      break;
    case TweenKind::MoveLocal:
      tr.localPosition = v;
      break;
    case TweenKind::MoveAnchored:
      if (tr.rect) tr.rect->anchoredPosition = {v.x, v.y};
      break;
    case TweenKind::Rotate:
      tr.setEulerAngles(v);
      break;
    case TweenKind::RotateLocal:
      tr.setLocalEulerAngles(v);
      break;
    case TweenKind::Scale:
      tr.localScale = v;
      break;
    case TweenKind::Fade:
      // Back and Elastic easings take e outside 0..1, so alpha is clamped before it is written.
      // The target is looked up anew at each step.
      if (AlphaTarget* a = findAlphaTarget(*o)) a->setAlpha(clamp01(v.x));
      break;
    case TweenKind::Value:
      break;
  }
}

bool TweenSystem::step(World&, TweenState& t, float dt) {
  if (t.bound && (!t.target || t.target->isPendingDestroy())) {
    t.dead = true;  // its object is gone: no final value, no callback
    return false;
  }
  dt = std::max(0.0f, dt);
  if (t.delay > 0) {
    t.delay -= dt;
    if (t.delay > 0) return true;
    // With 0.1 s of delay left and a frame of 0.25 s, delay becomes -0.15 and the tween advances
    // by 0.15 s at once.
    dt = -t.delay;  // the part of the frame after the delay ran out
    t.delay = 0;
  }
  if (!t.started) {
    t.started = true;
    start(t);
  }
  t.elapsed += dt;

  const int passes = t.loops < 0 ? -1 : std::max(1, t.loops);
  bool finished = false;
  int pass = 0;
  float local = 1;
  // Finishes in its first step after the delay, even when set to loop forever, and local stays 1.
  if (t.duration <= 0) {
    finished = true;
    pass = std::max(1, passes) - 1;
  } else if (passes > 0 && t.elapsed >= t.duration * float(passes)) {
    finished = true;
    // The last pass decides the final value: two passes with yoyo end on pass 1, which runs
    // backwards, so the tween finishes at its start value.
    pass = passes - 1;
  } else {
    // An endless tween drops whole pairs of passes, so elapsed stays small and keeps its float
    // precision. With a duration of 2, elapsed 9 becomes 1: pass 0 instead of 4, both forward.
    if (passes < 0 && t.elapsed >= 2 * t.duration)
      t.elapsed = std::fmod(t.elapsed, 2 * t.duration);  // keeps parity
    // With a duration of 2 and elapsed 3, pass is 1 and local is 0.5.
    pass = int(t.elapsed / t.duration);
    local = std::clamp(t.elapsed / t.duration - float(pass), 0.0f, 1.0f);
  }
  const float p = (t.yoyo && pass % 2 == 1) ? 1 - local : local;
  // A curve, when set, replaces the easing.
  const float eased = t.curve ? t.curve->evaluate(p) : applyEase(t.ease, p);

  apply(t, eased);
  // Receives the eased progress, not the interpolated value. It still runs when valueFn has just
  // killed the tween; the check below then stops it before onComplete.
  if (t.onUpdate) t.onUpdate(eased);
  if (t.dead) return false;  // killed by its own update callback
  if (!finished) return true;
  // Marked dead before the callback, so isRunning is already false inside onComplete and a new
  // tween can be started there.
  t.dead = true;
  if (auto done = std::move(t.onComplete)) done();
  return false;
}

}  // namespace eng
