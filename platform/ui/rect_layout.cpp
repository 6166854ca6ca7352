/*
 * Turns anchors, sizes and pivots into screen rectangles, and screen targets back into RectData
 * values. frameOf finds the outermost canvas, then applies childFrame from there down to the
 * object, and the query functions read their answer off that frame. The setters start from the
 * parent's frame instead, because anchors are fractions of the parent's rectangle, and change only
 * size or anchoredPosition. Each call recomputes the chain, so its cost grows with the object's
 * depth.
 */
#include "platform/ui/rect_layout.h"

#include <algorithm>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace eng::ui {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The frame an object's parent gives it, or empty for root canvases and non-UI objects.
std::optional<RectFrame> parentFrame(const GameObject& o) {
  // The root canvas gets its frame from Canvas, not from a parent, so the setters refuse it.
  if (rootCanvasObject(o) == &o) return std::nullopt;
  GameObject* p = o.parent();
  return p ? frameOf(*p) : std::nullopt;
}

// The parent-space reference point of the anchors at the pivot: pivot = this + anchoredPosition.
Vec2 anchorReference(const RectFrame& parent, const RectData& r) {
  Rect pr = parent.localRect();
  // The pivot picks a point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25, which
  // is x = -50 in a parent 200 wide with a centred pivot.
  Vec2 a{lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x), lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
  return {pr.x + a.x * pr.w, pr.y + a.y * pr.h};
}
}  // namespace

std::optional<Vec2> RectFrame::screenToLocal(Vec2 screen) const {
  if (scale.x == 0 || scale.y == 0) return std::nullopt;
  return Vec2{(screen.x - pivotScreen.x) / scale.x, (screen.y - pivotScreen.y) / scale.y};
}

Rect RectFrame::screenRect() const {
  Rect l = localRect();
  Vec2 a = localToScreen({l.x, l.y});
  Vec2 b = localToScreen({l.x + l.w, l.y + l.h});
  // A negative scale mirrors the rectangle; the screen rectangle is still lower-left based.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectFrame childFrame(const RectFrame& parent, const Transform& child) {
  if (!child.rect) return parent;
  const RectData& r = *child.rect;
  Rect pr = parent.localRect();
  Vec2 lowerLeft{pr.x, pr.y};
  Vec2 aMin = lowerLeft + mul(r.anchorMin, parent.size);
  Vec2 aMax = lowerLeft + mul(r.anchorMax, parent.size);
  Vec2 min = aMin + r.offsetMin();
  Vec2 max = aMax + r.offsetMax();
  RectFrame f;
  f.size = max - min;
  f.pivot = r.pivot;
  // Uses the parent's scale alone: the child's local scale acts about its own pivot and so cannot
  // move it.
  f.pivotScreen = parent.localToScreen(min + mul(f.size, r.pivot));
  f.scale = mul(parent.scale, {child.localScale.x, child.localScale.y});
  return f;
}

GameObject* rootCanvasObject(const GameObject& object) {
  GameObject* found = nullptr;
  // Climbs to the top without stopping at the first canvas, so a nested canvas yields to the
  // outermost one.
  for (auto* o = const_cast<GameObject*>(&object); o; o = o->parent())
    if (o->getComponent<Canvas>()) found = o;
  return found;
}

std::optional<RectFrame> frameOf(const GameObject& object) {
  GameObject* root = rootCanvasObject(object);
  if (!root) return std::nullopt;
  // Only the object itself needs a RectData here; ancestors without one pass the frame through in
  // childFrame.
  if (root != &object && !object.transform().rect) return std::nullopt;
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o != root; o = o->parent()) chain.push_back(o);
  RectFrame f = root->getComponent<Canvas>()->frame();
  // The chain was gathered upwards, but each frame needs its parent's first, so it is read in
  // reverse.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, (*it)->transform());
  return f;
}

std::optional<Rect> screenRect(const GameObject& object) {
  auto f = frameOf(object);
  return f ? std::optional<Rect>(f->screenRect()) : std::nullopt;
}

std::optional<Vec2> rectSize(const GameObject& object) {
  auto f = frameOf(object);
  return f ? std::optional<Vec2>(f->size) : std::nullopt;
}

std::optional<Vec2> screenToLocalPoint(const GameObject& object, Vec2 screen) {
  auto f = frameOf(object);
  return f ? f->screenToLocal(screen) : std::nullopt;
}

std::optional<Vec2> localToScreenPoint(const GameObject& object, Vec2 local) {
  auto f = frameOf(object);
  return f ? std::optional<Vec2>(f->localToScreen(local)) : std::nullopt;
}

bool containsScreenPoint(const GameObject& object, Vec2 screen) {
  auto r = screenRect(object);
  return r && r->contains(screen);
}

bool setScreenPosition(GameObject& object, Vec2 pivotScreen) {
  auto pf = parentFrame(object);
  if (!pf || !object.transform().rect) return false;
  auto local = pf->screenToLocal(pivotScreen);
  if (!local) return false;
  RectData& r = *object.transform().rect;
  r.anchoredPosition = *local - anchorReference(*pf, r);
  return true;
}

bool setScreenRect(GameObject& object, Rect screen) {
  auto pf = parentFrame(object);
  if (!pf || !object.transform().rect) return false;
  Vec3 ls = object.transform().localScale;
  Vec2 s = mul(pf->scale, {ls.x, ls.y});
  // This also rules out a zero parent scale, so the setScreenPosition call below cannot fail after
  // size is written.
  if (s.x == 0 || s.y == 0) return false;
  RectData& r = *object.transform().rect;
  Vec2 size{screen.w / std::abs(s.x), screen.h / std::abs(s.y)};
  Vec2 span = mul(r.anchorMax - r.anchorMin, pf->size);
  r.size = size - span;
  // With a mirroring scale the pivot sits on the far side of the screen rectangle.
  float px = s.x > 0 ? r.pivot.x : 1 - r.pivot.x, py = s.y > 0 ? r.pivot.y : 1 - r.pivot.y;
  return setScreenPosition(object, {screen.x + px * screen.w, screen.y + py * screen.h});
}

bool setSizeWithCurrentAnchors(GameObject& object, int axis, float size) {
  auto pf = parentFrame(object);
  if (!pf || !object.transform().rect || axis < 0 || axis > 1) return false;
  RectData& r = *object.transform().rect;
  // Stretched anchors already supply part of the size: with anchors 0.25 and 0.75 in a parent 200
  // wide the span is 100, so asking for 120 stores 20.
  if (axis == 0)
    r.size.x = size - (r.anchorMax.x - r.anchorMin.x) * pf->size.x;
  else
    r.size.y = size - (r.anchorMax.y - r.anchorMin.y) * pf->size.y;
  return true;
}

std::optional<Vec3> worldPosition(const GameObject& object) {
  auto f = frameOf(object);
  if (!f) return std::nullopt;
  // A frame exists only under a root canvas, so the lookup cannot return null here.
  Canvas* canvas = rootCanvasObject(object)->getComponent<Canvas>();
  if (Camera* cam = canvas->renderCamera())
    return cam->screenToWorldPoint({f->pivotScreen.x, f->pivotScreen.y, canvas->planeDistance});
  return Vec3{f->pivotScreen.x, f->pivotScreen.y, 0};
}

bool setWorldPosition(GameObject& object, Vec3 world) {
  GameObject* root = rootCanvasObject(object);
  if (!root) return false;
  Canvas* canvas = root->getComponent<Canvas>();
  Vec2 screen{world.x, world.y};
  if (Camera* cam = canvas->renderCamera()) {
    // Only the projected x and y are kept, so the point's depth does not change where the object
    // lands.
    Vec3 s = cam->worldToScreenPoint(world);
    screen = {s.x, s.y};
  }
  return setScreenPosition(object, screen);
}

}  // namespace eng::ui
