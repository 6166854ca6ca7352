#pragma once
// The surface painter: a finger drags a tinted stamp over a model's surface.
//
//   model: MeshRenderer + a collider the touch ray hits (usually a MeshCollider on the drawn mesh)
//          + Paintable (switched on and activated) + PaintableTexture (its own paint texture)
//   brush: any object with a DecalPainter (stamp shape, tint gradient, radius, opacity)
//
// Each frame in which the primary pointer is held and not over the UI, the paint system casts
// the main camera's touch ray. When the nearest hit belongs to a paintable model, every enabled
// DecalPainter stamps into that model's paint texture at the surface point's texture coordinate.
// Between this frame's pointer position and the last one the painter casts more rays (halving
// the screen step until the stamps on the surface are at most `spacing` apart), so a fast finger
// leaves a continuous stroke that follows the surface, and a stroke that leaves the model stops
// there instead of cutting across the texture.
//
// Painting works on the CPU copy of the texture; each painted frame bumps the texture's version
// once, with the painted rows, so the window backend uploads only those rows.
//
// Paint textures are square, `size` x `size`, RGBA, row 0 at the bottom like every Texture, and
// wrap: a stamp that runs over an edge of the texture continues on the opposite edge.
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/mesh_bvh.h"
#include "platform/render/camera.h"
#include "platform/render/gradient.h"
#include "platform/render/media.h"
#include "platform/scene/component.h"

namespace eng {

class World;

// The model's "paintable part". It paints only while this component is enabled AND `activated`
// is set (the creator switches the part on and activates it; it switches it off and clears the
// flag when the stage ends).
class Paintable : public Cloneable<Paintable> {
 public:
  bool activated = false;

  Paintable() = default;
  Paintable(const Paintable& other) : Cloneable<Paintable>(other), activated(other.activated) {}

  bool paints() const { return enabled() && activated; }

  // The surface texture coordinate under `ray` (world space), read from the object's drawn mesh
  // (MeshFilter) with its transform. `near` is a point on the surface the physics ray found;
  // when the drawn mesh itself is missed (the collider is a sphere or box around it) the mesh
  // point under `near` is used. False when the object draws no mesh with texture coordinates.
  bool surfaceUv(const Ray& ray, Vec3 near, Vec2* uv) const;

 private:
  mutable physics::MeshBvh tree_;  // over the drawn mesh, in mesh space; follows its version
};

// The model's "paintable-texture part": its own paint texture, shown as the material's main
// texture while the part lives.
//
// On awake (the object has a MeshRenderer) it makes an RGBA texture of `size` x `size` (0: the
// "paint_texture_size" setting of the world's Settings service, 1024 without one), fills it from
// the material's current main texture sampled with the material's texture scale and offset
// (wrapped; white without a texture), and puts it on the renderer's own material instance as the
// main texture with scale 1,1 and offset 0,0 (the tiling is now in the pixels). A `size` changed
// before the first frame is honoured at start. Destroying the part puts the material's original
// main texture, scale and offset back.
class PaintableTexture : public Cloneable<PaintableTexture> {
 public:
  int size = 0;

  PaintableTexture() = default;
  // A copy (instantiate) makes its own texture on its own awake, filled from what the original
  // showed then, and restores the same original texture when it goes.
  PaintableTexture(const PaintableTexture& other);

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The paint texture; never null after awake on an object with a MeshRenderer.
  std::shared_ptr<Texture> current() const { return texture_; }

  // Size used when `size` is 0 and no setting says otherwise.
  static constexpr int kDefaultSize = 1024;
  static constexpr int kMaxSize = 4096;

 private:
  void build(int side);
  int wantedSize() const;

  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Material> material_;  // the material we put it on
  std::shared_ptr<Texture> originalTexture_;
  Vec2 originalScale_{1, 1};
  Vec2 originalOffset_{};
  bool haveOriginal_ = false;
};

// The decal brush. `texture` is the stamp's shape: where it has transparency its alpha masks the
// stamp and its colours are multiplied by the tint; a wholly opaque texture masks by its
// luminance and stamps the tint alone. Null: a soft round dot. The tint is `gradient` sampled
// along the stroke: it runs from 0 to 1 over `gradientLength` texture units of stroke and back,
// so a long stroke cycles through the colours without jumps.
class DecalPainter : public Cloneable<DecalPainter> {
 public:
  std::shared_ptr<Texture> texture;
  Gradient gradient;
  float radius = 0.06f;         // stamp radius in texture units (0..1 across the texture), <= 0.5
  float opacity = 1;            // 0..1
  float spacing = 0.25f;        // distance between stamps, in radii
  float gradientLength = 0.5f;  // texture units of stroke for one sweep of the gradient

  DecalPainter() = default;
  DecalPainter(const DecalPainter& other);

  void onEnable() override;   // joins the paint system's list, so frames without a
  void onDisable() override;  // painter cost it nothing; leaving ends the stroke

  // Stamps one decal centred at `uv` (texture units, wrapped) with the tint `tint` into
  // `target`; grows [*dirtyBegin, *dirtyEnd) (rows of target) by the rows it changed.
  void stamp(Texture& target, Vec2 uv, Color tint, int* dirtyBegin, int* dirtyEnd) const;

  // Stroke state (kept between frames while the pointer stays down on the same model).
  struct Stroke {
    bool active = false;
    Ref target;
    Vec2 screen{};
    Vec2 uv{};
    float sinceStamp = 0;  // texture units travelled since the last stamp
    float travelled = 0;   // along the whole stroke, for the gradient
  };
  const Stroke& stroke() const { return stroke_; }
  void endStroke() { stroke_ = Stroke{}; }

 private:
  friend class PaintSystem;
  // The stamp at the target's resolution, untinted (straight colour and alpha per pixel), made
  // again only when the picture, its version, the radius or the target's size change. Stamps
  // land on whole target pixels (at most half a pixel off), so one image serves them all.
  struct StampImage {
    std::shared_ptr<Texture> source;
    uint64_t version = 0;
    float radius = -1;
    int targetWidth = 0, targetHeight = 0;
    int halfWidth = 0, halfHeight = 0;  // the image is (2 * half + 1) pixels each way
    std::vector<uint8_t> rgba;
    std::vector<std::pair<int, int>> rowSpan;  // per row: [first, last + 1) pixels with alpha
  };
  const StampImage& stampImage(int targetWidth, int targetHeight) const;
  Color tintAt(float travelled) const;

  Stroke stroke_;
  mutable StampImage image_;
};

// A new texture of the paint texture's width and height holding a copy of its pixels (repeat
// on, so it tiles when drawn with a texture scale); null when the part has no texture yet.
std::shared_ptr<Texture> paintSnapshot(const PaintableTexture& part);

// Adds the paint system to `world` (installEngineSystems does this).
void installPaintSystem(World& world);

}  // namespace eng
