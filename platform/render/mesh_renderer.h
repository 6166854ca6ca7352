#pragma once
// The renderers a scene object can carry, and their bounds.
//
//   MeshFilter + MeshRenderer   a mesh drawn with a material (slime, lit, unlit, ...)
//   SpriteRenderer              a picture on a quad in the object's local XY plane, facing -Z
//                               (towards a camera that looks along +Z), sized by the sprite's
//                               pixels per unit and placed by its pivot
//
// The data stays on the CPU; a backend draws whatever is there each frame and uploads a mesh
// or texture again only when its `version` changed. Nothing here depends on a graphics library,
// so a headless run keeps the same components, bounds and screen rectangles.
//
// Shared media and instances: a mesh or material is usually shared by many objects. The
// *Instance() helpers give this component its own copy on first use (and keep returning it), so
// changing it leaves every other object as it was. A copy made by instantiate shares what the
// original showed and makes its own instance on its own first use.
#include <memory>
#include <optional>

#include "platform/render/media.h"
#include "platform/scene/component.h"

namespace eng {

class World;

class MeshFilter : public Cloneable<MeshFilter> {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
  MeshFilter(const MeshFilter& other) : Cloneable<MeshFilter>(other), sharedMesh(other.sharedMesh) {}

  // This object's own mesh (copied from sharedMesh on first use, then the same one); it also
  // becomes sharedMesh, so it is what is drawn. An empty filter gets an empty mesh.
  std::shared_ptr<Mesh> meshInstance();

 private:
  std::shared_ptr<Mesh> instance_;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  std::shared_ptr<Material> sharedMaterial;  // null: drawn with a plain white lit material
  int sortingOrder = 0;                      // among transparent things: lower first (further back)
  // Scenery that stands still behind everything else (a room, a table): a renderer may draw
  // it once and show that picture again while it, its camera and the screen stay unchanged.
  // It must be opaque and nothing opaque may lie behind it.
  bool backdrop = false;

  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) : sharedMaterial(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other)
      : Cloneable<MeshRenderer>(other),
        sharedMaterial(other.sharedMaterial),
        sortingOrder(other.sortingOrder),
        backdrop(other.backdrop) {}

  // This renderer's own material, to change its colour or texture without touching other
  // objects: copied from sharedMaterial on first use (named "<name> (Instance)"), then the same
  // one for as long as sharedMaterial is not replaced.
  std::shared_ptr<Material> materialInstance();

 private:
  std::shared_ptr<Material> instance_;
};

class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();  // tint, multiplied with the picture
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

  // The quad's corners in the object's local space: lower-left, lower-right, upper-right,
  // upper-left as the picture is seen (flips swap the texture coordinates, not the corners).
  // False without a sprite.
  bool localCorners(Vec3 out[4]) const;
};

// The world-space box around what the object draws: its mesh (through MeshFilter, with a
// MeshRenderer) and its sprite, together. Empty when it draws neither. Disabled renderers still
// have bounds, as in every engine; whether something is drawn is the renderer's business.
std::optional<Bounds> renderBounds(const GameObject& object);

// The screen rectangle (pixels, origin lower-left) of `object`'s render bounds seen by the main
// camera; empty without a main camera, without bounds, or when the bounds lie wholly behind it.
std::optional<Rect> projectedRenderRect(const GameObject& object);

// Lets scripts and the tree printer ask for renderers' screen rectangles (World::inspector()).
// Both backends call it; a second call does nothing.
void installRenderInspector(World& world);

}  // namespace eng
