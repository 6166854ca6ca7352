// The decal brush's stamp and the system that turns a held pointer into strokes.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/paint/paint.h"
#include "platform/physics/queries.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace eng {

// ---- DecalPainter ----

DecalPainter::DecalPainter(const DecalPainter& other)
    : Cloneable<DecalPainter>(other),
      texture(other.texture),
      gradient(other.gradient),
      radius(other.radius),
      opacity(other.opacity),
      spacing(other.spacing),
      gradientLength(other.gradientLength) {}

Color DecalPainter::tintAt(float travelled) const {
  if (!(gradientLength > 0)) return gradient.evaluate(0);
  float x = std::fmod(std::max(0.0f, travelled) / gradientLength, 2.0f);
  return gradient.evaluate(x <= 1 ? x : 2 - x);  // there and back, so the colour never jumps
}

namespace {

int wrapIndex(int i, int n) {
  return ((i % n) + n) % n;
}

float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Bilinear sample of the stamp picture at (u, v) in 0..1, clamped: outside the picture is clear.
// Colours come premultiplied by alpha (0..255 each), so clear texels add no colour at the edges.
void sampleStamp(const Texture& tex, float u, float v, float out[4]) {
  float fx = u * float(tex.width) - 0.5f;
  float fy = v * float(tex.height) - 0.5f;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float ax = fx - float(x0), ay = fy - float(y0);
  float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
  int xs[4] = {x0, x0 + 1, x0, x0 + 1};
  int ys[4] = {y0, y0, y0 + 1, y0 + 1};
  out[0] = out[1] = out[2] = out[3] = 0;
  for (int k = 0; k < 4; ++k) {
    if (xs[k] < 0 || ys[k] < 0 || xs[k] >= tex.width || ys[k] >= tex.height) continue;
    const uint8_t* p = &tex.rgba[(size_t(ys[k]) * size_t(tex.width) + size_t(xs[k])) * 4];
    float wa = w[k] * float(p[3]);
    out[0] += wa * float(p[0]) / 255;
    out[1] += wa * float(p[1]) / 255;
    out[2] += wa * float(p[2]) / 255;
    out[3] += wa;
  }
}

}  // namespace

const DecalPainter::StampImage& DecalPainter::stampImage(int targetWidth, int targetHeight) const {
  StampImage& img = image_;
  const float r = std::clamp(radius, 0.0f, 0.5f);
  if (img.source == texture && (!texture || img.version == texture->version) && img.radius == r &&
      img.targetWidth == targetWidth && img.targetHeight == targetHeight)
    return img;
  img.source = texture;
  img.version = texture ? texture->version : 0;
  img.radius = r;
  img.targetWidth = targetWidth;
  img.targetHeight = targetHeight;

  const Texture* shape = texture.get();
  if (shape && (shape->width <= 0 || shape->height <= 0 ||
                shape->rgba.size() < size_t(shape->width) * size_t(shape->height) * 4))
    shape = nullptr;
  // A picture with no transparency at all (a grey shape on black) masks by its brightness.
  bool useAlpha = true;
  if (shape) {
    useAlpha = false;
    for (size_t i = 3; i < shape->rgba.size(); i += 4)
      if (shape->rgba[i] < 250) {
        useAlpha = true;
        break;
      }
  }
  // Half extents in target pixels; a picture keeps its aspect, its longer side spans the radius.
  float hx = r * float(targetWidth), hy = r * float(targetHeight);
  if (shape) {
    float aspect = float(shape->width) / float(shape->height);
    if (aspect >= 1)
      hy /= aspect;
    else
      hx *= aspect;
  }
  img.halfWidth = hx > 0 ? int(std::ceil(hx)) : 0;
  img.halfHeight = hy > 0 ? int(std::ceil(hy)) : 0;
  const int w = 2 * img.halfWidth + 1, h = 2 * img.halfHeight + 1;
  img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  img.rowSpan.assign(size_t(h), {0, 0});
  if (!(hx > 0) || !(hy > 0)) return img;

  for (int j = 0; j < h; ++j) {
    const float ly = float(j - img.halfHeight) / hy;  // -1..1 across the stamp
    int first = w, last = -1;
    for (int i = 0; i < w; ++i) {
      const float lx = float(i - img.halfWidth) / hx;
      if (lx < -1 || lx > 1 || ly < -1 || ly > 1) continue;
      float a, c[3] = {1, 1, 1};
      if (!shape) {
        float d = std::sqrt(lx * lx + ly * ly);
        a = d < 1 ? 1 - smoothstep(0.5f, 1.0f, d) : 0;
      } else {
        float px[4];
        sampleStamp(*shape, lx * 0.5f + 0.5f, ly * 0.5f + 0.5f, px);
        if (px[3] <= 0) continue;
        if (useAlpha) {
          a = px[3] / 255;
          for (int k = 0; k < 3; ++k) c[k] = px[k] / px[3];
        } else {
          a = (0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]) / 255;
        }
      }
      uint8_t* out = &img.rgba[(size_t(j) * size_t(w) + size_t(i)) * 4];
      for (int k = 0; k < 3; ++k) out[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
      out[3] = uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
      if (out[3] > 0) {
        first = std::min(first, i);
        last = i;
      }
    }
    if (last >= first) img.rowSpan[size_t(j)] = {first, last + 1};
  }
  return img;
}

void DecalPainter::stamp(Texture& target, Vec2 uv, Color tint, int* dirtyBegin, int* dirtyEnd) const {
  const int W = target.width, H = target.height;
  if (W <= 0 || H <= 0 || target.rgba.size() < size_t(W) * size_t(H) * 4) return;
  if (!(radius > 0) || !(opacity > 0) || !std::isfinite(uv.x) || !std::isfinite(uv.y)) return;
  const StampImage& img = stampImage(W, H);
  const int w = 2 * img.halfWidth + 1, h = 2 * img.halfHeight + 1;
  uv.x -= std::floor(uv.x);
  uv.y -= std::floor(uv.y);
  const int cx = std::min(W - 1, int(uv.x * float(W))), cy = std::min(H - 1, int(uv.y * float(H)));
  const int x0 = cx - img.halfWidth, y0 = cy - img.halfHeight;

  // Fixed point: the brush's alpha and tint as 0..256 factors, per-pixel values 0..255.
  auto factor = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 256 + 0.5f); };
  const uint32_t alphaMul = factor(std::clamp(opacity, 0.0f, 1.0f) * std::clamp(tint.a, 0.0f, 1.0f));
  const uint32_t tr = factor(tint.r), tg = factor(tint.g), tb = factor(tint.b);
  auto div255 = [](uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; };  // exact for 0..65025
  bool touched = false;
  for (int j = 0; j < h; ++j) {
    auto [first, end] = img.rowSpan[size_t(j)];
    if (first >= end) continue;
    uint8_t* row = &target.rgba[size_t(wrapIndex(y0 + j, H)) * size_t(W) * 4];
    const uint8_t* src = &img.rgba[(size_t(j) * size_t(w) + size_t(first)) * 4];
    int x = wrapIndex(x0 + first, W);
    for (int i = first; i < end; ++i, src += 4, x = x + 1 == W ? 0 : x + 1) {
      const uint32_t a = (uint32_t(src[3]) * alphaMul) >> 8;
      if (a == 0) continue;
      uint8_t* p = row + size_t(x) * 4;
      const uint32_t keep = 255 - a;
      p[0] = uint8_t(div255(p[0] * keep + ((src[0] * tr) >> 8) * a));
      p[1] = uint8_t(div255(p[1] * keep + ((src[1] * tg) >> 8) * a));
      p[2] = uint8_t(div255(p[2] * keep + ((src[2] * tb) >> 8) * a));
      p[3] = uint8_t(div255(p[3] * keep + 255 * a));
      touched = true;
    }
  }
  if (!touched) return;
  int begin = y0, end = y0 + h;
  if (begin < 0 || end > H) begin = 0, end = H;  // wrapped over the top or bottom edge
  if (*dirtyBegin >= *dirtyEnd) {
    *dirtyBegin = begin;
    *dirtyEnd = end;
  } else {
    *dirtyBegin = std::min(*dirtyBegin, begin);
    *dirtyEnd = std::max(*dirtyEnd, end);
  }
}

// ---- the paint system ----

namespace {

// What the pointer is over at one screen point: a paintable model and the texture coordinate.
struct Probe {
  bool ok = false;
  Ref target;
  PaintableTexture* part = nullptr;
  Vec2 uv{};
};

Probe probeAt(World& world, const Camera& camera, Vec2 screen) {
  Probe probe;
  Ray ray = camera.screenPointToRay(screen);
  RaycastHit hit;
  if (!physics::raycast(world, ray, physics::kInfinity, kAllLayers, &hit, physics::TriggerHits::Ignore))
    return probe;
  GameObject* object = hit.object.get();
  if (!object) return probe;
  auto* paintable = object->getComponentInParent<Paintable>();
  if (!paintable || !paintable->paints() || !paintable->isActiveAndEnabled()) return probe;
  auto* part = paintable->getComponent<PaintableTexture>();
  if (!part || !part->current()) return probe;

  // A mesh collider already knows the triangle; take the coordinate from its mesh when it has one.
  bool found = false;
  if (hit.triangleIndex >= 0 && hit.object == Ref(&paintable->gameObject())) {
    if (auto* mc = dynamic_cast<MeshCollider*>(hit.collider.get()); mc && mc->mesh) {
      const Mesh& m = *mc->mesh;
      size_t t = size_t(hit.triangleIndex) * 3;
      if (m.uv.size() == m.vertices.size() && t + 2 < m.indices.size() && m.indices[t] < m.uv.size() &&
          m.indices[t + 1] < m.uv.size() && m.indices[t + 2] < m.uv.size()) {
        probe.uv = m.uv[m.indices[t]] * hit.barycentric.x + m.uv[m.indices[t + 1]] * hit.barycentric.y +
                   m.uv[m.indices[t + 2]] * hit.barycentric.z;
        found = true;
      }
    }
  }
  if (!found) found = paintable->surfaceUv(ray, hit.point, &probe.uv);
  if (!found) return probe;
  probe.ok = true;
  probe.target = Ref(&paintable->gameObject());
  probe.part = part;
  return probe;
}

// The shortest step from a to b on the wrapping texture.
Vec2 wrappedDelta(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  d.x -= std::round(d.x);
  d.y -= std::round(d.y);
  return d;
}

}  // namespace

class PaintSystem : public System {
 public:
  // Screen halvings between two frames' pointer positions: up to 2^6 rays for one frame.
  static constexpr int kMaxDepth = 6;

  void animate(World& world) override {
    if (!seeded_) {
      // Painters enabled before this system joined the world never announced themselves.
      for (DecalPainter* d : world.findObjectsOfType<DecalPainter>()) join(*d);
      seeded_ = true;
    }
    std::vector<DecalPainter*> painters;
    std::erase_if(painters_, [&](const Handle<DecalPainter>& h) {
      DecalPainter* d = h.get();
      if (!d) return true;
      if (d->isActiveAndEnabled()) painters.push_back(d);
      return false;
    });
    if (painters.empty()) return;  // the usual frame: nothing to paint with, no ray cast
    Input& in = world.input();
    Camera* camera = in.pointerHeld() && !in.isPointerOverUI() ? Camera::main(world) : nullptr;
    if (!camera) {
      for (DecalPainter* d : painters) d->endStroke();
      return;
    }
    world_ = &world;
    camera_ = camera;
    dirty_.clear();
    const Vec2 screen = in.pointerPosition();
    Probe here = probeAt(world, *camera, screen);
    for (DecalPainter* d : painters) paint(*d, screen, here);
    for (auto& [tex, rows] : dirty_) tex->markRowsDirty(rows.first, rows.second);
    dirty_.clear();
  }

  void join(DecalPainter& d) {
    Handle<DecalPainter> h(&d);
    if (std::find(painters_.begin(), painters_.end(), h) == painters_.end()) painters_.push_back(h);
  }
  void leave(DecalPainter& d) { std::erase(painters_, Handle<DecalPainter>(&d)); }

  void sceneUnloaded(World&) override {
    for (Handle<DecalPainter>& h : painters_)
      if (DecalPainter* d = h.get()) d->endStroke();
  }

 private:
  float stepOf(const DecalPainter& d) const { return std::max(d.radius * std::max(d.spacing, 0.01f), 1e-4f); }

  void stampAt(DecalPainter& d, Texture& tex, Vec2 uv, float travelled) {
    auto it = dirty_.try_emplace(&tex, 0, 0).first;
    d.stamp(tex, uv, d.tintAt(travelled), &it->second.first, &it->second.second);
  }

  void begin(DecalPainter& d, Vec2 screen, const Probe& p) {
    d.stroke_ = DecalPainter::Stroke{.active = true, .target = p.target, .screen = screen, .uv = p.uv};
    stampAt(d, *p.part->current(), p.uv, 0);
  }

  void paint(DecalPainter& d, Vec2 screen, const Probe& here) {
    if (!here.ok) {
      d.endStroke();
      return;
    }
    if (!d.stroke_.active || d.stroke_.target != here.target) {
      begin(d, screen, here);
      return;
    }
    connect(d, *here.part->current(), d.stroke_.screen, d.stroke_.uv, screen, here, kMaxDepth);
    d.stroke_.screen = screen;
    d.stroke_.uv = here.uv;
  }

  // Paints from (s0, uv0) to (s1, p1.uv), halving the screen step while the surface step is
  // longer than the stamp spacing, so the stroke bends with the surface under the finger.
  void connect(DecalPainter& d, Texture& tex, Vec2 s0, Vec2 uv0, Vec2 s1, const Probe& p1, int depth) {
    Vec2 duv = wrappedDelta(uv0, p1.uv);
    float len = duv.length();
    const float step = stepOf(d);
    const float screenLen = (s1 - s0).length();
    if (len > step && depth > 0 && screenLen > 1) {
      Vec2 sm = (s0 + s1) * 0.5f;
      Probe mid = probeAt(*world_, *camera_, sm);
      if (!mid.ok || mid.target != p1.target) {
        // The finger left the model in between: the stroke starts again where it is now.
        begin(d, s1, p1);
        return;
      }
      connect(d, tex, s0, uv0, sm, mid, depth - 1);
      connect(d, tex, sm, mid.uv, s1, p1, depth - 1);
      return;
    }
    if (len > 8 * step && screenLen <= 1) {
      // Neighbouring pixels far apart on the texture: a seam between two pieces of the
      // texture (the faces of a box). Do not paint across the texture; go on from here.
      d.stroke_.sinceStamp = 0;
      stampAt(d, tex, p1.uv, d.stroke_.travelled);
      d.stroke_.screen = s1;
      d.stroke_.uv = p1.uv;
      return;
    }
    // Stamps every `step` along the straight piece, carrying the remainder to the next one.
    float at = step - d.stroke_.sinceStamp;
    float last = -d.stroke_.sinceStamp;
    for (; at <= len; at += step) {
      stampAt(d, tex, uv0 + duv * (at / len), d.stroke_.travelled + at);
      last = at;
    }
    d.stroke_.sinceStamp = len - last;
    d.stroke_.travelled += len;
    d.stroke_.screen = s1;
    d.stroke_.uv = p1.uv;
  }

  World* world_ = nullptr;  // this frame's, while painting
  Camera* camera_ = nullptr;
  std::unordered_map<Texture*, std::pair<int, int>> dirty_;
  std::vector<Handle<DecalPainter>> painters_;  // enabled painters, in the order they came
  bool seeded_ = false;
};

void DecalPainter::onEnable() {
  if (auto* system = world().system<PaintSystem>()) system->join(*this);
}

void DecalPainter::onDisable() {
  endStroke();
  if (auto* system = world().system<PaintSystem>()) system->leave(*this);
}

void installPaintSystem(World& world) {
  if (!world.system<PaintSystem>()) world.addSystem<PaintSystem>();
}

}  // namespace eng
