#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_cast.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace eng::ui {

namespace {
Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen radii of a rounded mask over `rect`.
Vec2 maskCorner(const RectMask& mask, Rect rect) {
  return {std::clamp(mask.cornerFraction.x, 0.0f, 0.5f) * rect.w,
          std::clamp(mask.cornerFraction.y, 0.0f, 0.5f) * rect.h};
}

struct Walk {
  std::vector<DrawItem>& out;
  Canvas* canvas;

  void visit(GameObject& o, const RectFrame& frame, Rect clip, Vec2 corner, uint8_t corners, bool clipped,
             float alpha, bool rays) {
    // One pass over the components for the groups, one for the graphics and masks; no
    // allocation per object, as this runs every frame over the whole UI.
    for (auto& c : o.components()) {
      auto* g = componentAs<FadeGroup>(c.get());
      if (!g || !g->enabled()) continue;
      float a = clamp01(g->alphaValue);
      bool r = g->interactable && g->blocksRaycasts;
      alpha = g->ignoreParentGroups ? a : alpha * a;
      rays = g->ignoreParentGroups ? r : rays && r;
    }
    // An object without a rectangle (a plain holder) draws nothing and passes its parent's
    // rectangle down, as layout does.
    bool hasRect = o.transform().rect || &o == &canvas->gameObject();
    Rect rect = frame.screenRect();
    const RectMask* mask = nullptr;
    auto itemHere = [&] {
      DrawItem item;
      item.object = &o;
      item.canvas = canvas;
      item.frame = frame;
      item.rect = rect;
      item.clip = clip;
      item.clipped = clipped;
      item.clipCorner = corner;
      item.clipCorners = corners;
      item.alpha = alpha;
      return item;
    };
    for (auto& c : o.components()) {
      auto* tr = componentAs<TrailRenderer>(c.get());
      if (!hasRect || !tr || !tr->enabled() || tr->points().size() < 2) continue;
      DrawItem item = itemHere();
      item.trail = tr;
      out.push_back(item);
    }
    for (auto& c : o.components()) {
      if (!hasRect || !c->enabled()) continue;
      if (auto* gr = componentAs<Graphic>(c.get())) {
        DrawItem item = itemHere();
        item.graphic = gr;
        item.raycast = gr->raycastTarget && rays;
        out.push_back(item);
      } else if (auto* m = componentAs<RectMask>(c.get())) {
        mask = m;
      }
    }
    if (mask) {
      // A rounded mask inside another keeps its own corners; a square one inside a rounded
      // one keeps the outer corners (the outer shape still cuts them).
      Vec2 own = maskCorner(*mask, rect);
      clip = clipped ? intersect(clip, rect) : rect;
      if (own.x > 0 && own.y > 0 && mask->roundedCorners) {
        corner = own;
        corners = mask->roundedCorners;
      } else if (!clipped) {
        corners = 0;
      }
      corner = {std::min(corner.x, clip.w * 0.5f), std::min(corner.y, clip.h * 0.5f)};
      clipped = true;
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* c = o.child(i);
      if (c && c->activeSelf())
        visit(*c, childFrame(frame, c->transform()), clip, corner, corners, clipped, alpha, rays);
    }
  }
};
}  // namespace

bool insideRoundedRect(Rect r, Vec2 corner, uint8_t corners, Vec2 p) {
  if (!r.contains(p)) return false;
  const float rx = std::min(corner.x, r.w * 0.5f), ry = std::min(corner.y, r.h * 0.5f);
  if (rx <= 0 || ry <= 0 || !corners) return true;
  const bool left = p.x<r.x + rx, right = p.x> r.x + r.w - rx;
  const bool low = p.y<r.y + ry, high = p.y> r.y + r.h - ry;
  const uint8_t here = low && left     ? RectMask::kLowerLeft
                       : low && right  ? RectMask::kLowerRight
                       : high && right ? RectMask::kUpperRight
                       : high && left  ? RectMask::kUpperLeft
                                       : 0;
  if (!(corners & here)) return true;
  // Distance into the corner box, from the ellipse's centre.
  const float dx = left ? r.x + rx - p.x : p.x - (r.x + r.w - rx);
  const float dy = low ? r.y + ry - p.y : p.y - (r.y + r.h - ry);
  return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
}

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
  std::vector<Canvas*> out;
  world.walkAll([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (Canvas* c = componentOf<Canvas>(o)) {
      if (c->enabled()) out.push_back(c);
      return false;  // canvases below are parts of this one
    }
    return true;
  });
  // Camera canvases are drawn with the 3D scene, under every overlay.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    bool ao = a->renderCamera() == nullptr, bo = b->renderCamera() == nullptr;
    if (ao != bo) return !ao;
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

std::vector<DrawItem> buildDrawList(World& world) {
  std::vector<DrawItem> out;
  for (Canvas* c : canvasesInDrawOrder(world)) {
    GameObject& o = c->gameObject();
    GameObject* above = o.parent();  // groups above a canvas still count
    Walk{out, c}.visit(o, c->frame(), {}, {}, 0, false, above ? groupAlpha(*above) : 1,
                       above ? groupsAllowRaycasts(*above) : true);
  }
  return out;
}

GameObject* raycast(const std::vector<DrawItem>& list, Vec2 screen) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->hitBy(screen)) return it->object;
  return nullptr;
}

}  // namespace eng::ui
