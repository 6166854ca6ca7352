#pragma once
// The OpenGL 3.3 renderer: draws one world into the current GL context's back buffer.
//
// A frame, in order:
//   1. clear the whole drawable to black (what shows when no camera draws);
//   2. every active, enabled Camera in ascending depth (ties: scene order): clear (colour and
//      depth, or depth only for an overlay camera), then
//        opaque meshes (MeshFilter + MeshRenderer whose material is opaque), depth-tested and
//        back-face culled, then
//        transparent things (sprites, sprite/particle materials, colours with alpha < 1) with
//        alpha blending, sorted by sortingOrder and then back to front by distance along the
//        camera's view, depth-tested without writing depth; particle systems (camera-facing
//        quads, the farthest first when alpha-blended) and trails (camera-facing ribbons) are
//        among them, additive ones with additive blending, and so are 3D texts (glyphs from the
//        shared atlas on a quad in the object's XY plane facing -Z, centred on it);
//   3. the overlay passes, in the order they were added. The UI draws here, canvas by canvas,
//      after every 3D camera: it is an OverlayPass of its own file (ui_pass.cpp) added by the
//      window backend, drawing through this renderer's programs, texture cache and QuadBatch
//      in screen space.
//
// Faces: the camera's view is a mirror (the world is left-handed on screen), so front faces
// wind clockwise; an object with a negative scale flips its winding and is handled.
// Lighting: one directional light and a sky/ground ambient, in LightSettings.
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/sdl/backdrop_cache.h"
#include "platform/backend/sdl/gl_resources.h"
#include "platform/backend/sdl/gl_shaders.h"
#include "platform/backend/sdl/glyph_cache.h"
#include "platform/backend/sdl/letterbox.h"
#include "platform/backend/sdl/render_quality.h"
#include "platform/math/mat4.h"
#include "platform/scene/world.h"

namespace eng {
class Camera;
class MeshRenderer;
class MeshFilter;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
class Text3D;
}  // namespace eng

namespace eng::sdl {

struct LightSettings {
  Vec3 direction = Vec3{0.45f, -0.7f, 0.55f}.normalized();  // the way the light travels
  Color color{1.0f, 0.98f, 0.95f, 1};
  Color ambientSky{0.88f, 0.9f, 1.0f, 1};
  Color ambientGround{0.55f, 0.5f, 0.55f, 1};
};

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int opaque = 0;
  int transparent = 0;
  UploadStats uploads;
};

class GlRenderer;

// What an overlay pass gets each frame: the world, the game's area (its size is the screen's;
// x, y: its corner in the drawable, letterbox.h) and the renderer's shared GL means (programs,
// textures, the quad stream).
struct GlFrame {
  World& world;
  int width;
  int height;
  GlRenderer& renderer;
  int x = 0;
  int y = 0;
};

class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual void draw(GlFrame& frame) = 0;
};

class GlRenderer : public System {
 public:
  // Needs a current OpenGL 3.3 core context. ok() is false (and error() says why) when the
  // programs could not be built. `quality` says which triangles and programs draw meshes.
  explicit GlRenderer(const RenderQuality& quality = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  void render(World& world) override { drawFrame(world); }
  // Draws the whole frame into the back buffer; it stays there until the swap.
  void drawFrame(World& world);

  void addOverlayPass(std::unique_ptr<OverlayPass> pass) { overlays_.push_back(std::move(pass)); }
  // Where the game's area lies in the drawable. A letterboxed frame clears the drawable to a
  // backdrop (the first camera's background, darker) and draws the game inside the area only.
  void setArea(const Letterbox& area) { area_ = area; }
  const Letterbox& area() const { return area_; }
  // Passes that clip end with this: the area's own clip when letterboxed, else none.
  void resetScissor();
  LightSettings& lighting() { return light_; }
  const RenderStats& lastStats() const { return stats_; }
  const RenderQuality& quality() const { return quality_; }
  // CPU time of the last drawFrame in milliseconds, then 0 until the next one (the frame
  // times' render part).
  double takeDrawMs() { return std::exchange(lastDrawMs_, 0.0); }

  // Shared means for passes.
  const ShaderProgram& program(Program p) const { return programs_[int(p)]; }
  TextureCache& textures() { return textures_; }
  QuadBatch& quads() { return quads_; }
  GlyphCache& glyphs() { return *glyphs_; }
  UploadStats& uploadStats() { return stats_.uploads; }
  // Across a trail: opaque in the middle, soft at both edges (v runs across the width).
  const std::shared_ptr<Texture>& ribbonTexture() const { return ribbon_; }
  // Binds `p` with identity model/normal matrices, white colour and the identity texture
  // transform: ready for quads already in the space of `viewProj`.
  void useProgram(Program p, const Mat4& viewProj);
  // The sprite program in screen pixels (origin lower-left), alpha blending on, no depth test or
  // culling, texture unit 0 active: how the overlay passes draw.
  void beginScreenSpace(int width, int height);

 private:
  struct MeshItem {
    const MeshRenderer* renderer = nullptr;
    const MeshFilter* filter = nullptr;
    Mat4 model;
    int layer = 0;
  };
  struct SpriteItem {
    const SpriteRenderer* renderer = nullptr;
    Mat4 model;
    int layer = 0;
  };
  struct EffectItem {
    const ParticleSystem* particles = nullptr;
    const TrailRenderer* trail = nullptr;
    const Text3D* text = nullptr;
    Mat4 model;
    Vec3 at{};
    int layer = 0;
  };
  struct QueueItem {
    int sortingOrder = 0;
    float depth = 0;
    size_t sequence = 0;
    int mesh = -1;    // index into meshes_
    int sprite = -1;  // index into sprites_
    int effect = -1;  // index into effects_
  };
  void drawWorld(World& world);
  void collect(World& world);
  void drawCamera(const Camera& camera);
  void drawMesh(const MeshItem& item, const Mat4& viewProj, const Camera& camera);
  void bindCamera(const ShaderProgram& p, const Mat4& viewProj, const Camera& camera);
  void drawEffect(const EffectItem& item, const Mat4& viewProj, const Camera& camera);
  // The light quality's backdrop (backdrop_cache.h): the camera's still scenery copied from the
  // kept picture (drawn again first if anything in it changed), then its depth alone, so what
  // stands in front of it is hidden where the scenery covers it, as before. False when the
  // camera has no such scenery or the picture cannot be kept: then it is drawn as usual.
  bool drawKeptBackdrop(const Camera& camera, const Mat4& viewProj);
  BackdropCache::Key backdropKey(const Camera& camera, const Mat4& viewProj) const;
  void buildText3D(const EffectItem& item);

  bool ok_ = false;
  Letterbox area_;
  std::string error_;
  RenderQuality quality_;
  double lastDrawMs_ = 0;
  ShaderProgram programs_[int(Program::Count)];
  TextureCache textures_;
  MeshCache meshCache_;
  QuadBatch quads_;
  QuadBatch effectQuads_;
  BackdropCache backdrop_;
  QuadBatch backdropQuad_;          // the whole viewport, in clip space
  std::vector<int> backdropItems_;  // meshes_ indices of the camera's still scenery
  bool backdropUsed_ = false;       // one camera a frame keeps its backdrop
  int screenWidth_ = 0, screenHeight_ = 0;
  std::unique_ptr<GlyphCache> glyphs_;  // texts of the UI and of the 3D scene  // particles and trails, built
                                        // per camera as they face it
  std::shared_ptr<Texture> dot_, ribbon_;
  double now_ = 0;  // the world's time while a frame is drawn
  LightSettings light_;
  RenderStats stats_;
  std::vector<std::unique_ptr<OverlayPass>> overlays_;
  uint64_t frames_ = 0;

  // Per-frame scratch: pointers are only held while drawFrame runs (no game code runs then).
  std::vector<const Camera*> cameras_;
  std::vector<MeshItem> meshes_;
  std::vector<SpriteItem> sprites_;
  std::vector<QueueItem> queue_;
  std::vector<int> spriteQuad_;
  std::vector<EffectItem> effects_;
  std::vector<std::pair<float, int>> order_;
};

}  // namespace eng::sdl
