/*
 * Draws a frame of the world in three stages: one walk gathers what can be drawn, each camera
 * draws from those lists, and the overlay passes go on top. Within a camera, opaque meshes come
 * first and write depth; transparent meshes, sprites and effects are then sorted into one queue
 * and blended over them. Still scenery may come from a kept picture, which is drawn again when its
 * key changes. The lists hold raw pointers into the scene, so they are filled and emptied within a
 * single drawWorld() call. GL state carries over between steps, so each step puts back what the
 * next one relies on.
 */
#include "platform/backend/sdl/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text3d.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/utf8.h"

namespace eng::sdl {

namespace {

// One static instance, so its address, which backdropKey() records, is the same on every frame.
const Material& defaultMaterial() {
  static const Material m = [] {
    Material d;
    d.name = "Default";
    d.shader = ShaderKind::Lit;
    return d;
  }();
  return m;
}

// The small slack lets an alpha that rounding left just under 1, such as 0.9995, stay in the
// opaque pass that writes depth.
bool isTransparent(const Material& m) {
  return m.shader == ShaderKind::Sprite || m.shader == ShaderKind::Particle || m.color.a < 0.999f;
}

// A layer outside 0..31 has no bit in the mask and is shown to every camera; the test also keeps
// the shift in range. Mask 5 passes layers 0, 2 and 40 but not 1.
bool inMask(int mask, int layer) {
  return layer < 0 || layer > 31 || ((unsigned(mask) >> unsigned(layer)) & 1u);
}

// Only the sign matters to the callers. A scale of (-1, 1, 1) gives -1: the triangles are turned
// over, and the front face has to switch from clockwise to counter-clockwise.
float determinant3(const Mat4& m) {
  Vec3 c0{m.m[0][0], m.m[0][1], m.m[0][2]}, c1{m.m[1][0], m.m[1][1], m.m[1][2]},
      c2{m.m[2][0], m.m[2][1], m.m[2][2]};
  return dot(c0, cross(c1, c2));
}

// The inverse-transpose of the model's upper 3x3, column-major for glUniformMatrix3fv.
void normalMatrix(const Mat4& model, float out[9]) {
  // Matrices are indexed m[column][row], so reading inv.m[r][c] into column c transposes. Normals
  // need this to stay perpendicular under uneven scale: for a scale of (2, 1, 1) they are scaled
  // by (0.5, 1, 1).
  Mat4 inv = model.inverse();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r][c];
}

void setColor(GLint loc, Color c) {
  glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void setVec3(GLint loc, Vec3 v) {
  glUniform3f(loc, v.x, v.y, v.z);
}
void setRgb(GLint loc, Color c) {
  glUniform3f(loc, c.r, c.g, c.b);
}

// What the kept backdrop's key is made of, bit for bit.
void addKey(BackdropCache::Key& key, float f) {
  // Comparing bits makes 0.0 and -0.0 differ, which costs at most a needless redraw, and lets a
  // NaN match itself.
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  key.push_back(bits);
}
void addKey(BackdropCache::Key& key, const Mat4& m) {
  for (const auto& column : m.m)
    for (float f : column) addKey(key, f);
}
void addKey(BackdropCache::Key& key, Vec3 v) {
  for (float f : {v.x, v.y, v.z}) addKey(key, f);
}
void addKey(BackdropCache::Key& key, Color c) {
  for (float f : {c.r, c.g, c.b, c.a}) addKey(key, f);
}
// An address says nothing about what it points to, so callers add versions or values beside it.
void addKey(BackdropCache::Key& key, const void* p) {
  key.push_back(uint64_t(reinterpret_cast<uintptr_t>(p)));
}

constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A soft round dot: the default particle.
std::shared_ptr<Texture> makeDot() {
  auto t = Texture::make("Default-Particle", 64, 64, Color{1, 1, 1, 0});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      float dx = (float(x) + 0.5f) / 32 - 1, dy = (float(y) + 0.5f) / 32 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = clamp01(1 - d);
      // Smoothstep of the distance to the rim: alpha is 0.5 halfway out and 0 from the rim on. The
      // colour stays white where alpha is 0, so filtering does not darken the edge.
      t->setPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  return t;
}

// Across a trail: opaque in the middle, soft at both edges (v runs across the width).
std::shared_ptr<Texture> makeRibbon() {
  auto t = Texture::make("Default-Trail", 4, 32, Color::white());
  for (int y = 0; y < 32; ++y) {
    float v = std::abs((float(y) + 0.5f) / 16 - 1);
    // v is 0 in the middle and near 1 at the edges. Alpha stays 1 up to v = 0.6 and then falls to
    // about 0.08 in the outermost row.
    float a = clamp01((1 - v) * 2.5f);
    for (int x = 0; x < 4; ++x) t->setPixel(x, y, {1, 1, 1, a});
  }
  return t;
}

}  // namespace

// ok_ is set last. If a program fails to build, the constructor stops with the reason in error_,
// glyphs_ stays null, and drawWorld() does no more than clear the window.
GlRenderer::GlRenderer(const RenderQuality& quality) : quality_(quality) {
  for (int i = 0; i < int(Program::Count); ++i) {
    // Only the slime program this quality draws with: building one costs the driver a compile.
    if (Program(i) == (quality_.lightSlimeShader ? Program::Slime : Program::SlimeLight)) continue;
    std::string err;
    programs_[i] = buildProgram(Program(i), &err);
    if (!programs_[i].id) {
      error_ = err;
      return;
    }
  }
  glyphs_ = std::make_unique<GlyphCache>();
  dot_ = makeDot();
  ribbon_ = makeRibbon();
  ok_ = true;
}

GlRenderer::~GlRenderer() {
  for (auto& p : programs_) destroyProgram(p);
}

// Takes one snapshot for all cameras. Layers are stored rather than tested here, since each camera
// has its own mask.
void GlRenderer::collect(World& world) {
  cameras_.clear();
  meshes_.clear();
  sprites_.clear();
  effects_.clear();
  world.walkAll([&](GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    const MeshFilter* filter = nullptr;
    // Tells "not looked up yet" from "has none", so an object with several mesh renderers is
    // searched once.
    bool filterLooked = false;
    for (const auto& c : o.components()) {
      Component* comp = c.get();
      if (!comp->isActiveAndEnabled()) continue;
      if (auto* cam = dynamic_cast<const Camera*>(comp)) {
        cameras_.push_back(cam);
      } else if (auto* mr = dynamic_cast<const MeshRenderer*>(comp)) {
        if (!filterLooked) {
          filter = o.getComponent<MeshFilter>();
          filterLooked = true;
        }
        if (filter && filter->sharedMesh)
          meshes_.push_back({mr, filter, o.transform().localToWorld(), o.layer});
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp)) {
        if (sr->sprite && sr->sprite->texture)
          sprites_.push_back({sr, o.transform().localToWorld(), o.layer});
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp)) {
        if (ps->particleCount() > 0)
          effects_.push_back({ps, nullptr, nullptr, Mat4{}, o.transform().position(), o.layer});
      } else if (auto* tr = dynamic_cast<const TrailRenderer*>(comp)) {
        // A trail on a UI rectangle is drawn by the UI, among its canvas's graphics.
        if (tr->points().size() >= 2 && !(o.transform().rect && ui::rootCanvasObject(o)))
          effects_.push_back({nullptr, tr, nullptr, Mat4{}, o.transform().position(), o.layer});
      } else if (auto* t3 = dynamic_cast<const Text3D*>(comp)) {
        if (!t3->text.empty() && t3->size > 0)
          effects_.push_back(
              {nullptr, nullptr, t3, o.transform().localToWorld(), o.transform().position(), o.layer});
      }
    }
    return true;
  });
  // Lower depth draws first, and the stable sort keeps walk order among equal depths. The first
  // camera also supplies the colour beside a letterboxed game.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void GlRenderer::resetScissor() {
  if (area_.boxed()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area_.x, area_.y, area_.width, area_.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderer::drawFrame(World& world) {
  // Times the calls on this thread; the driver may carry out the drawing later, so this is not the
  // GPU's time.
  const auto started = std::chrono::steady_clock::now();
  drawWorld(world);
  lastDrawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void GlRenderer::drawWorld(World& world) {
  stats_ = {};
  now_ = world.time().time;
  const Screen& screen = world.screen();
  screenWidth_ = screen.width;
  screenHeight_ = screen.height;
  // Allows the kept backdrop again for one camera of this frame.
  backdropUsed_ = false;
  if (ok_) collect(world);
  // Beside a letterboxed game: the first camera's background, darker, so the backdrop reads as
  // the room the game stands in.
  Color backdrop{0, 0, 0, 1};
  if (area_.boxed() && !cameras_.empty()) {
    const Color& bg = cameras_.front()->backgroundColor;
    // Blue is dimmed a little less: a background of (0.2, 0.4, 0.5) gives (0.11, 0.22, 0.3).
    backdrop = {bg.r * 0.55f, bg.g * 0.55f, bg.b * 0.6f, 1};
  }
  // With the scissor off the clear reaches the whole window, including the bars beside the area.
  // The write masks are opened because glClear obeys them.
  glDisable(GL_SCISSOR_TEST);
  glViewport(area_.x, area_.y, screen.width, screen.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ok_) return;
  resetScissor();  // the cameras' clears stay inside the area
  glyphs_->beginFrame();

  // Sprite quads go to the GPU once, in world space, and serve every camera.
  quads_.clear();
  // Filled in step with sprites_: spriteQuad_[i] is the batch position of the quad for
  // sprites_[i].
  spriteQuad_.clear();
  for (const SpriteItem& s : sprites_) {
    const SpriteRenderer& r = *s.renderer;
    Vec3 corners[4];
    r.localCorners(corners);
    for (Vec3& c : corners) c = s.model.transformPoint(c);
    const Texture& tex = *r.sprite->texture;
    Rect px = r.sprite->pixelRect();
    // The floor of 1 avoids dividing by zero. A pixel rectangle at x 16, 16 wide, in a texture 64
    // wide gives u from 0.25 to 0.5, and flipX swaps the two.
    float tw = float(std::max(1, tex.width)), th = float(std::max(1, tex.height));
    float u0 = px.x / tw, v0 = px.y / th, u1 = (px.x + px.w) / tw, v1 = (px.y + px.h) / th;
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    spriteQuad_.push_back(quads_.add(corners, uvs, r.color));
  }
  quads_.upload();

  for (const Camera* camera : cameras_) drawCamera(*camera);
  stats_.cameras = int(cameras_.size());

  // Overlays start without culling or depth test, but the scissor still holds them inside a boxed
  // area.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  GlFrame frame{world, screen.width, screen.height, *this, area_.x, area_.y};
  for (auto& pass : overlays_) pass->draw(frame);
  glDisable(GL_SCISSOR_TEST);

  // Counting before the test puts the first sweep on frame 300, not on the very first frame.
  if (++frames_ % 300 == 0) {
    textures_.sweep();
    meshCache_.sweep();
  }
  glBindVertexArray(0);
  glUseProgram(0);
  // The items point into components that may be gone by the next frame.
  cameras_.clear();
  meshes_.clear();
  sprites_.clear();
  effects_.clear();
}

// glUniform calls write to the program in use, so p must be current already. The light direction
// is normalized here and may be stored at any length other than zero.
void GlRenderer::bindCamera(const ShaderProgram& p, const Mat4& viewProj, const Camera& camera) {
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
  setVec3(p.cameraPos, camera.transform().position());
  setVec3(p.cameraForward, camera.transform().forward());
  glUniform1i(p.ortho, camera.orthographic ? 1 : 0);
  setVec3(p.lightDir, light_.direction.normalized());
  setRgb(p.lightColor, light_.color);
  setRgb(p.ambientSky, light_.ambientSky);
  setRgb(p.ambientGround, light_.ambientGround);
}

// Prepares a program for vertices already in their final space with colours of their own. Uniforms
// keep their values between draws, so model, colour and texture placement are set back to neutral
// each time.
void GlRenderer::useProgram(Program which, const Mat4& viewProj) {
  const ShaderProgram& p = programs_[int(which)];
  glUseProgram(p.id);
  const Mat4 identity;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, &identity.m[0][0]);
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, kIdentity3);
  setColor(p.color, Color::white());
  glUniform4f(p.texST, 1, 1, 0, 0);
}

// Maps pixels to the screen with (0, 0) at the bottom left; in a window 800 wide, x = 400 lands in
// the centre. Blending is left on for the caller to turn off.
void GlRenderer::beginScreenSpace(int width, int height) {
  useProgram(Program::Sprite, Mat4::orthographic(0, float(width), 0, float(height), -1, 1));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

// Serves the opaque pass, the transparent queue and the kept backdrop. Depth, blend and culling
// state come from the caller; program, uniforms, texture and winding are set here for each mesh.
void GlRenderer::drawMesh(const MeshItem& item, const Mat4& viewProj, const Camera& camera) {
  const GpuMesh& gpu = meshCache_.get(item.filter->sharedMesh, stats_.uploads, quality_.coarseMeshes);
  if (!gpu.valid) return;
  const Material& m = item.renderer->sharedMaterial ? *item.renderer->sharedMaterial : defaultMaterial();
  const ShaderProgram& p = programs_[int(programFor(m.shader, quality_.lightSlimeShader))];
  glUseProgram(p.id);
  bindCamera(p, viewProj, camera);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model.m[0][0]);
  float nm[9];
  normalMatrix(item.model, nm);
  glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, nm);
  setColor(p.color, m.color);
  glUniform4f(p.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  glUniform1f(p.gloss, m.glossiness);
  glUniform1f(p.rim, m.rim);
  glUniform1f(p.translucency, m.translucency);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.get(m.mainTexture, stats_.uploads));
  // A mirrored object (negative scale) turns its triangles over.
  glFrontFace(determinant3(item.model) < 0 ? GL_CCW : GL_CW);
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
}

void GlRenderer::drawCamera(const Camera& camera) {
  // Such a camera draws over the picture of the cameras before it: nearness starts afresh while
  // the colours stay.
  if (camera.clearDepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const Mat4 viewProj = camera.viewProjection();
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();

  // Opaque first, writing depth, so transparent things behind them are hidden.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Must come before the other meshes, because the copy overwrites colour, and possibly depth,
  // without any depth test.
  const bool keptBackdrop = drawKeptBackdrop(camera, viewProj);
  queue_.clear();
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& item = meshes_[i];
    if (!inMask(camera.cullingMask, item.layer)) continue;
    const Material& m = item.renderer->sharedMaterial ? *item.renderer->sharedMaterial : defaultMaterial();
    if (keptBackdrop && item.renderer->backdrop && !isTransparent(m)) continue;  // drawn already
    if (isTransparent(m)) {
      // The translation column is the object's origin. Depth is measured along the view direction,
      // not as distance: a point 10 ahead and 5 to the side has depth 10.
      Vec3 at{item.model.m[3][0], item.model.m[3][1], item.model.m[3][2]};
      queue_.push_back({item.renderer->sortingOrder, dot(at - eye, forward), queue_.size(), int(i), -1});
      continue;
    }
    drawMesh(item, viewProj, camera);
    ++stats_.opaque;
  }
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const SpriteItem& item = sprites_[i];
    if (!inMask(camera.cullingMask, item.layer)) continue;
    Vec3 at{item.model.m[3][0], item.model.m[3][1], item.model.m[3][2]};
    queue_.push_back({item.renderer->sortingOrder, dot(at - eye, forward), queue_.size(), -1, int(i)});
  }
  for (size_t i = 0; i < effects_.size(); ++i) {
    const EffectItem& item = effects_[i];
    if (!inMask(camera.cullingMask, item.layer)) continue;
    // The sorting order comes from whichever of the three kinds this item holds.
    int order = item.particles ? item.particles->sortingOrder
                : item.trail   ? item.trail->sortingOrder
                               : item.text->sortingOrder;
    queue_.push_back({order, dot(item.at - eye, forward), queue_.size(), -1, -1, int(i)});
  }
  // Blending is still off and depth writing still on here, as the next camera expects.
  if (queue_.empty()) return;

  // Transparent: by sorting order, then the farthest first; ties keep scene order.
  std::sort(queue_.begin(), queue_.end(), [](const QueueItem& a, const QueueItem& b) {
    // Sorting order outranks distance: an item of order 0 at depth 3 is drawn before one of order
    // 1 at depth 9.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // std::sort may reorder equal items, so the position in the queue decides and keeps the result
    // steady from frame to frame.
    return a.sequence < b.sequence;
  });
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones but must not hide each other; their order
  // in the queue does that work.
  glDepthMask(GL_FALSE);
  // No step in the loop header: a run of sprites moves q by more than one.
  for (size_t q = 0; q < queue_.size();) {
    const QueueItem& it = queue_[q];
    if (it.effect >= 0) {
      // Effect quads may face away from the camera, and culling would drop those.
      glDisable(GL_CULL_FACE);
      drawEffect(effects_[size_t(it.effect)], viewProj, camera);
      ++q;
      continue;
    }
    if (it.mesh >= 0) {
      glEnable(GL_CULL_FACE);
      drawMesh(meshes_[size_t(it.mesh)], viewProj, camera);
      ++stats_.transparent;
      ++q;
      continue;
    }
    // A run of sprites on one texture whose quads lie next to each other is one draw call.
    glDisable(GL_CULL_FACE);
    const SpriteRenderer& first = *sprites_[size_t(it.sprite)].renderer;
    GLuint tex = textures_.get(first.sprite->texture, stats_.uploads);
    int start = spriteQuad_[size_t(it.sprite)], count = 1;
    size_t next = q + 1;
    // One draw takes one unbroken range of the batch. Sorted quads 4, 5, 6 on one texture become
    // draw(4, 3); 4 followed by 6 are two draws, since 5 belongs elsewhere in the order.
    while (next < queue_.size() && queue_[next].sprite >= 0 && queue_[next].effect < 0 &&
           spriteQuad_[size_t(queue_[next].sprite)] == start + count &&
           sprites_[size_t(queue_[next].sprite)].renderer->sprite->texture == first.sprite->texture) {
      ++count;
      ++next;
    }
    useProgram(Program::Sprite, viewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    quads_.draw(start, count);
    ++stats_.drawCalls;
    // Counts sprites, while drawCalls above counts runs.
    stats_.transparent += count;
    q = next;
  }
  // The next camera's glClear would leave the depth untouched if depth writing stayed off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Must include everything drawMesh() reads that can change, or a stale picture would stay on
// screen. It reads backdropItems_, so that list has to be filled for this camera first.
BackdropCache::Key GlRenderer::backdropKey(const Camera& camera, const Mat4& viewProj) const {
  BackdropCache::Key key;
  // Width fills the upper 32 bits and height the lower, so 800x600 and 600x800 differ.
  key.push_back(uint64_t(screenWidth_) << 32 | uint32_t(screenHeight_));
  addKey(key, viewProj);
  addKey(key, camera.transform().position());
  addKey(key, camera.transform().forward());
  key.push_back(camera.orthographic ? 1 : 0);
  addKey(key, camera.backgroundColor);
  addKey(key, light_.direction);
  addKey(key, light_.color);
  addKey(key, light_.ambientSky);
  addKey(key, light_.ambientGround);
  for (int i : backdropItems_) {
    const MeshItem& item = meshes_[size_t(i)];
    const Mesh& mesh = *item.filter->sharedMesh;
    addKey(key, &mesh);
    // The versions catch a mesh edited in place, whose address stays the same.
    key.push_back(mesh.version);
    key.push_back(mesh.topologyVersion);
    addKey(key, item.model);
    const Material& m = item.renderer->sharedMaterial ? *item.renderer->sharedMaterial : defaultMaterial();
    addKey(key, &m);
    // The material's values are recorded one by one, since its address would not show a change of
    // colour or gloss.
    key.push_back(uint64_t(m.shader));
    addKey(key, m.color);
    for (float f : {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y, m.glossiness,
                    m.rim, m.translucency})
      addKey(key, f);
    addKey(key, m.mainTexture.get());
    key.push_back(m.mainTexture ? m.mainTexture->version : 0);
  }
  return key;
}

// True means the opaque backdrop meshes this camera sees are already in the colour and depth
// buffers, so drawCamera() skips them. False means nothing was put on screen and they are drawn as
// usual.
bool GlRenderer::drawKeptBackdrop(const Camera& camera, const Mat4& viewProj) {
  // One picture exists, so one camera per frame may use it; two views would replace each other's
  // picture every frame. A camera that keeps the earlier colours is excluded because the copy
  // would cover them.
  if (!quality_.keepBackdrop || backdropUsed_ || camera.clearDepthOnly) return false;
  backdropItems_.clear();
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& item = meshes_[i];
    if (!item.renderer->backdrop || !inMask(camera.cullingMask, item.layer)) continue;
    const Material& m = item.renderer->sharedMaterial ? *item.renderer->sharedMaterial : defaultMaterial();
    // Transparent pieces are left to the sorted queue, where they blend with what lies behind
    // them.
    if (!isTransparent(m)) backdropItems_.push_back(int(i));
  }
  if (backdropItems_.empty()) return false;
  BackdropCache::Key key = backdropKey(camera, viewProj);
  if (!backdrop_.holds(key)) {
    const Color& bg = camera.backgroundColor;
    const float clear[4] = {bg.r, bg.g, bg.b, 1};
    if (!backdrop_.begin(screenWidth_, screenHeight_, clear)) return false;
    // Relies on the depth test, culling and disabled blending that drawCamera() has just set.
    for (int i : backdropItems_) drawMesh(meshes_[size_t(i)], viewProj, camera);
    backdrop_.end(std::move(key));
    // begin() set the viewport to the picture's corner and turned the scissor off. Both must be
    // back before the copy, which obeys the scissor.
    glViewport(area_.x, area_.y, screenWidth_, screenHeight_);
    resetScissor();
  }
  backdropUsed_ = true;

  // The picture (and its depth, where the formats allow) copied in; else drawn over the whole
  // viewport as it is: no depth, no blending.
  const BackdropCache::Blit copied = backdrop_.blit(area_.x, area_.y);
  if (copied == BackdropCache::Blit::ColorAndDepth) return true;
  if (copied == BackdropCache::Blit::None) {
    // The quad covers the whole viewport in clip space, so it is built once and serves every later
    // frame and size.
    if (backdropQuad_.quadCount() == 0) {
      const Vec3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
      const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      backdropQuad_.add(corners, uvs, Color::white());
      backdropQuad_.upload();
    }
    // Without the depth test GL writes no depth either, so the buffer keeps its cleared values for
    // the pass below.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    useProgram(Program::Copy, Mat4{});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, backdrop_.texture());
    backdropQuad_.draw(0, 1);
    ++stats_.drawCalls;
  }

  // Its depth, without colour, so nearer things still hide behind it where it covers them.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  const ShaderProgram& depth = programs_[int(Program::DepthOnly)];
  glUseProgram(depth.id);
  glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
  for (int i : backdropItems_) {
    const MeshItem& item = meshes_[size_t(i)];
    // Takes the same coarse or full mesh as drawMesh(), so the depth fits the shapes in the
    // picture.
    const GpuMesh& gpu = meshCache_.get(item.filter->sharedMesh, stats_.uploads, quality_.coarseMeshes);
    if (!gpu.valid) continue;
    glUniformMatrix4fv(depth.model, 1, GL_FALSE, &item.model.m[0][0]);
    glFrontFace(determinant3(item.model) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.opaque;
  }
  // Everything drawn after this would be invisible with the colour mask still off.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  return true;
}

// Builds one effect's quads in world space on the processor and draws them in a single call.
// effectQuads_ is shared scratch, emptied at the start, so each effect must be drawn before the
// next is built.
void GlRenderer::drawEffect(const EffectItem& item, const Mat4& viewProj, const Camera& camera) {
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  effectQuads_.clear();
  GLuint tex = 0;
  ParticleBlend blend = ParticleBlend::Alpha;
  if (const ParticleSystem* ps = item.particles) {
    blend = ps->blend;
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (ps->sprite && ps->sprite->texture) {
      tex = textures_.get(ps->sprite->texture, stats_.uploads);
      Rect px = ps->sprite->pixelRect();
      float tw = float(std::max(1, ps->sprite->texture->width)),
            th = float(std::max(1, ps->sprite->texture->height));
      uv0 = {px.x / tw, px.y / th};
      uv1 = {(px.x + px.w) / tw, (px.y + px.h) / th};
    } else {
      tex = textures_.get(dot_, stats_.uploads);
    }
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    const auto& particles = ps->particles();
    // Alpha-blended particles go back to front; additive ones add up in any order.
    order_.clear();
    for (size_t i = 0; i < particles.size(); ++i)
      order_.push_back(
          {blend == ParticleBlend::Alpha ? dot(ps->worldPosition(particles[i]) - eye, forward) : 0.0f,
           int(i)});
    // The stable sort keeps particles of equal depth in their stored order, so they do not flicker
    // between frames.
    if (blend == ParticleBlend::Alpha)
      std::stable_sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [depth, index] : order_) {
      const Particle& p = particles[size_t(index)];
      Vec3 at = ps->worldPosition(p);
      float half = ps->currentSize(p) * 0.5f;
      float a = p.rotation * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
      // Turns the camera's own axes by the particle's angle, so the quad keeps facing the camera.
      // At 90 degrees r points along up and u along minus right.
      Vec3 r = (right * c + up * s) * half, u = (up * c - right * s) * half;
      const Vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
      effectQuads_.add(corners, uvs, ps->currentColor(p));
    }
  } else if (item.text) {
    tex = glyphs_->texture();
    buildText3D(item);
  } else if (const TrailRenderer* tr = item.trail) {
    blend = tr->blend;
    tex = textures_.get(tr->texture ? tr->texture : ribbon_, stats_.uploads);
    const auto& pts = tr->points();
    // collect() lets in trails of two points or more, so n - 1 is at least 1 in the divisions
    // below.
    const size_t n = pts.size();
    auto sideAt = [&](size_t i) {
      // The direction at a point runs from its older neighbour to its newer one; at either end the
      // point itself stands in for the missing neighbour.
      Vec3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
      Vec3 toEye = camera.orthographic ? forward * -1.0f : eye - pts[i].position;
      Vec3 side = cross(tangent, toEye);
      float len = side.length();
      // Age runs from 0 when laid down to 1 at the end of its time: 0.5 s into a 2 s trail gives
      // 0.25. A trail with no time counts as fully aged.
      float age = tr->time > 0 ? clamp01(float(now_ - pts[i].time) / tr->time) : 1;
      // Where points coincide or the trail runs straight at the viewer there is no sideways
      // direction. The width becomes zero there instead of dividing by zero.
      return len > 1e-8f ? side * (tr->widthAt(age) * 0.5f / len) : Vec3{};
    };
    auto colorAt = [&](size_t i) {
      float age = tr->time > 0 ? clamp01(float(now_ - pts[i].time) / tr->time) : 1;
      return tr->colorGradient.evaluate(age);
    };
    // The far edge of each quad is carried over as the near edge of the next, so the pieces join
    // without gaps and each edge is computed once.
    Vec3 sideA = sideAt(n - 1);
    Color colorA = colorAt(n - 1);
    // From the head (newest, u = 0) back to the tail.
    for (size_t k = n - 1; k > 0; --k) {
      size_t i = k, j = k - 1;
      Vec3 sideB = sideAt(j);
      Color colorB = colorAt(j);
      // With five points the first quad spans u 0 to 0.25 and the last 0.75 to 1.
      float u0 = float(n - 1 - i) / float(n - 1), u1 = float(n - 1 - j) / float(n - 1);
      const Vec3 corners[4] = {pts[i].position - sideA, pts[j].position - sideB, pts[j].position + sideB,
                               pts[i].position + sideA};
      const Vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
      const Color colors[4] = {colorA, colorB, colorB, colorA};
      effectQuads_.add(corners, uvs, colors);
      sideA = sideB;
      colorA = colorB;
    }
  }
  if (effectQuads_.quadCount() == 0) return;
  effectQuads_.upload();
  useProgram(Program::Sprite, viewProj);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Additive light ignores what it covers. The usual blending is put back after the draw, because
  // the rest of the queue counts on it.
  if (blend == ParticleBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  effectQuads_.draw(0, effectQuads_.quadCount());
  if (blend == ParticleBlend::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++stats_.drawCalls;
  stats_.transparent += effectQuads_.quadCount();
}

// Adds the text's quads to effectQuads_, centred on the object's origin, for drawEffect() to
// upload and draw. With no face it adds none, and drawEffect() then returns early.
void GlRenderer::buildText3D(const EffectItem& item) {
  // Glyphs drawn at a fixed pixel size and scaled so a line is `size` world units high.
  constexpr float kPixels = 64;
  const Text3D& t = *item.text;
  auto face = glyphs_->face(kPixels, true, false);
  if (!face) return;
  const float k = face->scale * t.size / kPixels;  // world units per font pixel
  const std::u32string chars = utf8::decode(t.text);
  std::vector<std::pair<size_t, size_t>> lines;
  size_t begin = 0;
  // Runs one step past the end to close the last line: "a\nb" gives (0, 1) and (2, 3). Even empty
  // text yields one line, so lines.size() - 1 below cannot wrap around.
  for (size_t i = 0; i <= chars.size(); ++i)
    if (i == chars.size() || chars[i] == '\n') {
      lines.push_back({begin, i});
      begin = i + 1;
    }
  const float step = face->lineSkip * k;
  // Half the block's height lies above the origin. With three lines, a step of 1 and a face height
  // of 0.8, the top is at 1.4.
  const float blockTop = (float(lines.size() - 1) * step + face->height * k) * 0.5f;
  for (size_t li = 0; li < lines.size(); ++li) {
    auto [b, e] = lines[li];
    // Sums the same advances and kerning that the pen uses below; a difference would push the line
    // off centre.
    float width = 0;
    for (size_t i = b; i < e; ++i)
      width += (glyphs_->glyph(*face, chars[i]).advance +
                glyphs_->kerning(*face, i > b ? chars[i - 1] : 0, chars[i])) *
               k;
    float pen = -width * 0.5f;
    const float top = blockTop - float(li) * step;
    for (size_t i = b; i < e; ++i) {
      pen += glyphs_->kerning(*face, i > b ? chars[i - 1] : 0, chars[i]) * k;
      const Glyph& g = glyphs_->glyph(*face, chars[i]);
      // A glyph with nothing to draw still moves the pen.
      if (g.drawn) {
        float x0 = pen + g.offset.x * k, y1 = top - g.offset.y * k;
        float x1 = x0 + g.size.x * k, y0 = y1 - g.size.y * k;
        const Vec3 corners[4] = {
            item.model.transformPoint({x0, y0, 0}), item.model.transformPoint({x1, y0, 0}),
            item.model.transformPoint({x1, y1, 0}), item.model.transformPoint({x0, y1, 0})};
        // As y runs upward here, the lower corners take uv1.y and the upper ones uv0.y.
        const Vec2 uvs[4] = {{g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, {g.uv0.x, g.uv0.y}};
        effectQuads_.add(corners, uvs, t.color);
      }
      pen += g.advance * k;
    }
  }
}

}  // namespace eng::sdl
