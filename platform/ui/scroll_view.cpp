/*
 * Moves the content's anchored position by dragging, by gliding or springing after release, and by
 * code. Everything is measured by bounds in the units of the content's parent, offsetToFit gives
 * the shift that closes a gap at an edge, and moveContentTo is the one place that writes the
 * position and raises onValueChanged. Drag handlers record the start and follow the pointer, while
 * lateUpdate samples the drag's speed and uses it once the drag ends. The shared state holds that
 * speed, so stopping or jumping clears it.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/rect_layout.h"

namespace eng {

namespace {

// How far past an edge the content shows when pulled `over` units beyond it.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result nears viewSize but never reaches it: a pull of 100 in a view of 100 shows (1 - 1 /
  // 1.55) * 100, about 35.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped approach to `target` (no speed limit); `speed` carries between frames.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshot: land exactly
    out = target;
    speed = 0;
  }
  return out;
}
}  // namespace

GameObject* ScrollView::viewportObject() const {
  GameObject* v = viewport.get();
  return v ? v : &gameObject();
}

bool ScrollView::bounds(Bounds& view, Bounds& contentBounds) const {
  GameObject* c = content.get();
  if (!c || !c->parent()) return false;
  auto parent = ui::frameOf(*c->parent());
  auto vr = ui::screenRect(*viewportObject());
  auto cr = ui::screenRect(*c);
  if (!parent || !vr || !cr) return false;
  auto toLocal = [&](Rect r, Bounds& b) {
    auto a = parent->screenToLocal({r.x, r.y});
    auto z = parent->screenToLocal({r.x + r.w, r.y + r.h});
    if (!a || !z) return false;
    b.min = {std::min(a->x, z->x), std::min(a->y, z->y)};
    b.max = {std::max(a->x, z->x), std::max(a->y, z->y)};
    return true;
  };
  if (!toLocal(*vr, view) || !toLocal(*cr, contentBounds)) return false;
  // Content smaller than the view is treated as view-sized around its pivot.
  Vec2 pivot = c->transform().rect ? c->transform().rect->pivot : Vec2{0.5f, 0.5f};
  for (int axis = 0; axis < 2; ++axis) {
    // With a view of 100, content of 60 and pivot 0.25, the bounds grow by 10 below and 30 above.
    float excess = at(view.size(), axis) - at(contentBounds.size(), axis);
    if (excess > 0) {
      at(contentBounds.min, axis) -= excess * at(pivot, axis);
      at(contentBounds.max, axis) += excess * (1 - at(pivot, axis));
    }
  }
  return true;
}

Vec2 ScrollView::offsetToFit(Vec2 delta) const {
  Vec2 offset{};
  Bounds view, c;
  if (movementType == MovementType::Unrestricted || !bounds(view, c)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    // A gap at the low edge makes minOffset negative, one at the high edge makes maxOffset
    // positive. Content starting 10 inside the view gives -10. bounds pads small content up to the
    // view's size, so both gaps cannot open at once.
    float minOffset = at(view.min, axis) - (at(c.min, axis) + at(delta, axis));
    float maxOffset = at(view.max, axis) - (at(c.max, axis) + at(delta, axis));
    if (minOffset < -0.001f)
      at(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      at(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollView::moveContentTo(Vec2 anchored, bool lockedAxes) {
  GameObject* c = content.get();
  if (!c) return;
  RectData& r = c->transform().rectData();
  if (lockedAxes && !horizontal) anchored.x = r.anchoredPosition.x;
  if (lockedAxes && !vertical) anchored.y = r.anchoredPosition.y;
  if (anchored == r.anchoredPosition) return;
  r.anchoredPosition = anchored;
  onValueChanged.invoke(normalizedPosition());
}

void ScrollView::onBeginDrag(ui::PointerEvent& e) {
  GameObject* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  state_->dragging = true;
  state_->velocity = {};
  state_->pointerStart = e.position;
  state_->contentStart = c->transform().rectData().anchoredPosition;
}

void ScrollView::onDrag(ui::PointerEvent& e) {
  GameObject* c = content.get();
  if (!state_->dragging || !c || !c->parent()) return;
  auto parent = ui::frameOf(*c->parent());
  if (!parent || parent->scale.x == 0 || parent->scale.y == 0) return;
  Vec2 screenDelta = e.position - state_->pointerStart;
  // Measured from the drag's start, so the rubber resistance does not build up from one event to
  // the next.
  Vec2 pos = state_->contentStart + Vec2{screenDelta.x / parent->scale.x, screenDelta.y / parent->scale.y};
  Vec2 offset = offsetToFit(pos - c->transform().rectData().anchoredPosition);
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view, cb;
    // pos now sits at the edge; a pull 100 past it in a view of 100 leaves an offset of -100 or
    // 100 and ends up about 35 outside.
    if (bounds(view, cb))
      for (int axis = 0; axis < 2; ++axis)
        if (at(offset, axis) != 0) at(pos, axis) -= rubberDelta(at(offset, axis), at(view.size(), axis));
  }
  moveContentTo(pos);
}

void ScrollView::onEndDrag(ui::PointerEvent&) {
  state_->dragging = false;
}

void ScrollView::onDisable() {
  state_->dragging = false;
  state_->velocity = {};
  // Otherwise a drag begun right after enabling could measure its speed from an old position.
  state_->hasLast = false;
}

void ScrollView::lateUpdate() {
  GameObject* c = content.get();
  if (!c) return;
  float dt = float(world().time().unscaledDeltaTime);
  if (dt <= 0) return;
  RectData& r = c->transform().rectData();
  Vec2 offset = offsetToFit({});
  State& s = *state_;
  if (!s.dragging && (offset != Vec2{} || s.velocity != Vec2{})) {
    Vec2 pos = r.anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = at(s.velocity, axis);
      if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
        at(pos, axis) = smoothDamp(at(pos, axis), at(pos, axis) + at(offset, axis), v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
        // drops to 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        at(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos += offsetToFit(pos - r.anchoredPosition);
    moveContentTo(pos);
  }
  if (s.dragging && inertia && s.hasLast) {
    Vec2 now = (r.anchoredPosition - s.lastPosition) / dt;
    // Blends in the newest speed: a 0.02 s frame counts for a fifth, one of 0.1 s or more replaces
    // the old value.
    s.velocity = lerp(s.velocity, now, std::min(1.0f, dt * 10));
  }
  s.lastPosition = r.anchoredPosition;
  s.hasLast = true;
}

float ScrollView::normalized(int axis) const {
  Bounds view, c;
  if (!bounds(view, c)) return 0;
  float hidden = at(c.size(), axis) - at(view.size(), axis);
  // Nothing is hidden, so there is no range to divide by.
  if (hidden <= 0) return at(view.min, axis) > at(c.min, axis) ? 1.0f : 0.0f;
  return (at(view.min, axis) - at(c.min, axis)) / hidden;
}

void ScrollView::setNormalized(int axis, float v) {
  Bounds view, c;
  GameObject* co = content.get();
  if (!co || !bounds(view, c)) return;
  float hidden = at(c.size(), axis) - at(view.size(), axis);
  // Inverse of normalized: with 100 units hidden, 0.25 puts the content's low edge 25 below the
  // view's.
  float wantMin = at(view.min, axis) - v * hidden;
  Vec2 pos = co->transform().rectData().anchoredPosition;
  at(pos, axis) += wantMin - at(c.min, axis);
  moveContentTo(pos, false);  // code may position an axis the player cannot drag
  state_->velocity = {};
}

// The axes move one after the other, so onValueChanged can fire twice.
void ScrollView::setNormalizedPosition(Vec2 p) {
  setNormalized(0, p.x);
  setNormalized(1, p.y);
}

}  // namespace eng
