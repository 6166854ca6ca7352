/*
 * Finds the texture coordinate where a ray meets a drawn mesh, and gives a model its own square
 * texture to paint on, filled from what its material showed. build() does the main work: awake()
 * runs it first, start() runs it again if the wanted size has changed, and onDestroy() undoes its
 * changes to the material. The part and the material share one texture object, so pixels changed
 * through current() are the ones the material draws. The material's first texture, scale and
 * offset are recorded once, before build() overwrites them, because the later restore depends on
 * them.
 */
#include "platform/paint/paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/services.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/settings/settings.h"

namespace eng {

// ---- Paintable ----

bool Paintable::surfaceUv(const Ray& ray, Vec3 near, Vec2* uv) const {
  auto* filter = getComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return false;
  std::shared_ptr<const Mesh> mesh = filter->sharedMesh;
  // One coordinate per vertex is required because the triangle's vertex indices are used below to
  // look up `uv` directly.
  if (mesh->uv.size() != mesh->vertices.size() || mesh->indices.size() < 3) return false;
  tree_.update(mesh);

  Mat4 toLocal = transform().worldToLocal();
  physics::MeshRayHit hit;
  bool found = tree_.raycast(toLocal.transformPoint(ray.origin), toLocal.transformVector(ray.direction),
                             std::numeric_limits<float>::infinity(), true, &hit);
  if (!found) {
    // The collider is a simpler shape around the mesh: look inwards from the point it gave.
    Vec3 from = toLocal.transformPoint(near);
    Vec3 towards = mesh->bounds().center - from;
    // A start point on the bounds centre gives no direction to look in, so the lookup fails here.
    if (towards.sqrLength() < 1e-12f) return false;
    found = tree_.raycast(from, towards, std::numeric_limits<float>::infinity(), true, &hit);
  }
  if (!found) return false;
  const uint32_t* tri = &mesh->indices[size_t(hit.triangle) * 3];
  // The hit's u and v weigh the second and third corners and the first gets the rest: u 0.25 and v
  // 0.5 leave 0.25. The result is not wrapped into 0..1 here; DecalPainter::stamp() does that.
  float w0 = 1 - hit.u - hit.v;
  *uv = mesh->uv[tri[0]] * w0 + mesh->uv[tri[1]] * hit.u + mesh->uv[tri[2]] * hit.v;
  return true;
}

// ---- PaintableTexture ----

namespace {

// One axis of a wrapped bilinear lookup: the two source texels under each target texel and the
// weight of the second, worked out once per column (or row) instead of once per pixel.
struct Taps {
  std::vector<int> first, second;
  std::vector<float> weight;
};

// Texel centres lie at half positions, hence the 0.5 added and taken off. With 4 target and 2
// source texels, scale 1 and offset 0, target 0 has coord 0.125 and f -0.25, so i0 is -1 and the
// weight 0.75: a quarter of texel 1 (wrapped) and three quarters of texel 0.
Taps wrappedTaps(int targetSize, int sourceSize, float scale, float offset) {
  Taps taps;
  taps.first.resize(size_t(targetSize));
  taps.second.resize(size_t(targetSize));
  taps.weight.resize(size_t(targetSize));
  for (int i = 0; i < targetSize; ++i) {
    float coord = (float(i) + 0.5f) / float(targetSize) * scale + offset;
    float f = (coord - std::floor(coord)) * float(sourceSize) - 0.5f;
    int i0 = int(std::floor(f));
    taps.weight[size_t(i)] = f - float(i0);
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: -1 of 2 becomes 1.
    taps.first[size_t(i)] = ((i0 % sourceSize) + sourceSize) % sourceSize;
    taps.second[size_t(i)] = (((i0 + 1) % sourceSize) + sourceSize) % sourceSize;
  }
  return taps;
}

// Also guards wrappedTaps(), which divides by the source size, and the unchecked row reads in
// build().
bool hasPixels(const Texture* tex) {
  return tex && tex->width > 0 && tex->height > 0 &&
         tex->rgba.size() >= size_t(tex->width) * size_t(tex->height) * 4;
}

}  // namespace

// `texture_` and `material_` stay null, so the copy's build() reads the picture its material shows
// at that time. The copied `haveOriginal_` stops it from recording that picture as the one to
// restore.
PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Cloneable<PaintableTexture>(other),
      size(other.size),
      originalTexture_(other.originalTexture_),
      originalScale_(other.originalScale_),
      originalOffset_(other.originalOffset_),
      haveOriginal_(other.haveOriginal_) {}

int PaintableTexture::wantedSize() const {
  int side = size;
  if (side <= 0) {
    auto* settings = world().services().get<Settings>();
    side = settings ? settings->getInt("paint_texture_size", kDefaultSize) : kDefaultSize;
  }
  // Checks the setting as well as `size`. A value too large falls back to the default, not to the
  // limit: 5000 gives 1024.
  if (side <= 0 || side > kMaxSize) {
    log::warning("PaintableTexture: size " + std::to_string(side) + " is outside 1.." +
                 std::to_string(kMaxSize) + "; using " + std::to_string(kDefaultSize));
    side = kDefaultSize;
  }
  return side;
}

void PaintableTexture::awake() {
  build(wantedSize());
}

// Without a texture from awake() nothing is retried here, so a MeshRenderer added in between is
// not picked up.
void PaintableTexture::start() {
  if (texture_ && wantedSize() != texture_->width) build(wantedSize());
}

void PaintableTexture::build(int side) {
  auto* renderer = getComponent<MeshRenderer>();
  if (!renderer) {
    log::warning("PaintableTexture on '" + gameObject().name + "' needs a MeshRenderer on the same object");
    return;
  }
  // Noted before materialInstance() is called, so that only a renderer that had no material gets
  // its shader set.
  bool plain = !renderer->sharedMaterial;
  std::shared_ptr<Material> material = renderer->materialInstance();
  if (plain) material->shader = ShaderKind::Lit;  // what a renderer without a material draws

  // Rebuilding (a new size at start) samples the original again, not our own first texture.
  const bool ours = texture_ && material == material_ && material->mainTexture == texture_;
  if (!ours && !haveOriginal_) {
    originalTexture_ = material->mainTexture;
    originalScale_ = material->textureScale;
    originalOffset_ = material->textureOffset;
    haveOriginal_ = true;
  }
  std::shared_ptr<Texture> source = ours ? originalTexture_ : material->mainTexture;
  Vec2 scale = ours ? originalScale_ : material->textureScale;
  Vec2 offset = ours ? originalOffset_ : material->textureOffset;

  auto tex = std::make_shared<Texture>();
  tex->name = (material->name.empty() ? gameObject().name : material->name) + " (Paint)";
  tex->width = side;
  tex->height = side;
  tex->repeat = true;
  tex->smooth = source ? source->smooth : true;
  tex->mipmaps = false;  // re-uploaded while painting; see Texture::mipmaps
  // Opaque white, which stays as the result when the source has no usable pixels.
  tex->rgba.assign(size_t(side) * size_t(side) * 4, 255);
  if (hasPixels(source.get())) {
    // Sampled as the renderer draws a repeating texture with this scale and offset (bilinear).
    const Taps tx = wrappedTaps(side, source->width, scale.x, offset.x);
    const Taps ty = wrappedTaps(side, source->height, scale.y, offset.y);
    const uint8_t* src = source->rgba.data();
    const size_t stride = size_t(source->width) * 4;
    uint8_t* out = tex->rgba.data();
    for (int y = 0; y < side; ++y) {
      const uint8_t* row0 = src + size_t(ty.first[size_t(y)]) * stride;
      const uint8_t* row1 = src + size_t(ty.second[size_t(y)]) * stride;
      const float wy = ty.weight[size_t(y)];
      for (int x = 0; x < side; ++x, out += 4) {
        const size_t a = size_t(tx.first[size_t(x)]) * 4, b = size_t(tx.second[size_t(x)]) * 4;
        const float wx = tx.weight[size_t(x)];
        for (int c = 0; c < 4; ++c) {
          // Blends along x in both source rows, then along y between the two results. The weights
          // lie in 0..1, so the value stays within 0..255 and adding 0.5 rounds it without
          // overflowing the byte.
          float lower = float(row0[a + c]) + (float(row0[b + c]) - float(row0[a + c])) * wx;
          float upper = float(row1[a + c]) + (float(row1[b + c]) - float(row1[a + c])) * wx;
          out[c] = uint8_t(lower + (upper - lower) * wy + 0.5f);
        }
      }
    }
  }
  texture_ = std::move(tex);
  material_ = material;
  material->mainTexture = texture_;
  material->textureScale = {1, 1};
  material->textureOffset = {};
}

void PaintableTexture::onDestroy() {
  // Restores only while the material still shows our texture; one that was put there by other code
  // since is left alone.
  if (material_ && texture_ && material_->mainTexture == texture_) {
    material_->mainTexture = originalTexture_;
    material_->textureScale = originalScale_;
    material_->textureOffset = originalOffset_;
  }
  material_.reset();
}

// ---- snapshot ----

std::shared_ptr<Texture> paintSnapshot(const PaintableTexture& part) {
  std::shared_ptr<Texture> src = part.current();
  if (!src) return nullptr;
  auto copy = std::make_shared<Texture>();
  copy->name = src->name + " Snapshot";
  copy->width = src->width;
  copy->height = src->height;
  // Copies the pixels themselves, so later strokes on the part do not alter the snapshot.
  copy->rgba = src->rgba;
  copy->smooth = src->smooth;
  copy->repeat = true;
  copy->mipmaps = true;  // a still picture, drawn tiled and small
  return copy;
}

}  // namespace eng
