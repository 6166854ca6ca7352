/*
 * Gives renderers their own editable mesh or material, and works out how much space an object
 * takes up in the world and on screen. renderBounds() gathers mesh and sprite corners into one
 * world box, and projectedRenderRect() passes that box through the main camera.
 * installRenderInspector() offers the resulting rectangle to the world's inspector.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <limits>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace eng {

// Copies on the first call and points sharedMesh at the copy, so later calls return the same one.
// Assigning another sharedMesh breaks the match, and the next call copies that mesh instead.
std::shared_ptr<Mesh> MeshFilter::meshInstance() {
  if (!instance_ || instance_ != sharedMesh) {
    instance_ = sharedMesh ? sharedMesh->copy() : std::make_shared<Mesh>();
    instance_->version = 1;
    sharedMesh = instance_;
  }
  return instance_;
}

std::shared_ptr<Material> MeshRenderer::materialInstance() {
  if (!instance_ || instance_ != sharedMaterial) {
    instance_ = sharedMaterial ? sharedMaterial->copy() : std::make_shared<Material>();
    // The name is built before sharedMaterial is redirected below, while it still refers to the
    // source material.
    instance_->name = (sharedMaterial ? sharedMaterial->name : std::string("Default")) + " (Instance)";
    sharedMaterial = instance_;
  }
  return instance_;
}

bool SpriteRenderer::localCorners(Vec3 out[4]) const {
  if (!sprite) return false;
  Vec2 size = sprite->worldSize();
  // The pivot lands on the local origin: a 2 by 1 sprite with pivot (0.5, 0.5) spans x -1..1 and y
  // -0.5..0.5.
  float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
  return true;
}

namespace {

struct BoxAccumulator {
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::max()};
  // Uses -max() because min() for float is the smallest positive normal value, which would be
  // wrong for boxes entirely below zero.
  Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
          -std::numeric_limits<float>::max()};
  bool any = false;
  void add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    any = true;
  }
};

}  // namespace

std::optional<Bounds> renderBounds(const GameObject& object) {
  BoxAccumulator box;
  const Mat4 toWorld = object.transform().localToWorld();
  if (object.getComponent<MeshRenderer>()) {
    if (auto* filter = object.getComponent<MeshFilter>();
        filter && filter->sharedMesh && !filter->sharedMesh->vertices.empty()) {
      Bounds local = filter->sharedMesh->bounds();
      Vec3 lo = local.min(), hi = local.max();
      // Each bit of i picks one axis: i = 5 takes hi.x, lo.y, hi.z. All eight corners are needed
      // because rotation can make any of them the outermost.
      for (int i = 0; i < 8; ++i)
        box.add(toWorld.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    }
  }
  if (auto* sprite = object.getComponent<SpriteRenderer>()) {
    Vec3 corners[4];
    if (sprite->localCorners(corners))
      for (const Vec3& c : corners) box.add(toWorld.transformPoint(c));
  }
  if (!box.any) return std::nullopt;
  return Bounds{(box.lo + box.hi) * 0.5f, (box.hi - box.lo) * 0.5f};
}

std::optional<Rect> projectedRenderRect(const GameObject& object) {
  std::optional<Bounds> bounds = renderBounds(object);
  if (!bounds) return std::nullopt;
  Camera* camera = Camera::main(object.world());
  if (!camera) return std::nullopt;
  Vec3 lo = bounds->min(), hi = bounds->max();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    Vec3 s = camera->worldToScreenPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    if (s.z < camera->nearClip) continue;  // behind the camera: it projects nowhere sensible
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
    any = true;
  }
  if (!any) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {
struct RenderInspectorInstalled {};
}  // namespace

void installRenderInspector(World& world) {
  // The marker service makes a second call for the same world do nothing, so the provider is not
  // added twice.
  if (world.services().get<RenderInspectorInstalled>()) return;
  world.services().set(std::make_unique<RenderInspectorInstalled>());
  world.inspector().addRectProvider([](const GameObject& o) { return projectedRenderRect(o); });
}

}  // namespace eng
