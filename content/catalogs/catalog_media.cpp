#include "content/catalogs/catalog_media.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace content {

namespace {

constexpr int kSize = 64;

uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A small integer hash for per-pixel noise: the same picture on every run.
uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
float noise01(uint32_t seed, int x, int y) {
  return float(mix(seed ^ mix(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u)) & 0xffff) / 65535.0f;
}

// Smooth value noise on a coarse grid, for clouds and marble.
float smoothNoise(uint32_t seed, float x, float y, int cell) {
  int x0 = int(std::floor(x / cell)), y0 = int(std::floor(y / cell));
  float fx = x / cell - x0, fy = y / cell - y0;
  // The double modulo keeps negative grid positions in range: -1 becomes 63.
  auto at = [&](int i, int j) { return noise01(seed, ((i % 64) + 64) % 64, ((j % 64) + 64) % 64); };
  // The smoothing curve is flat at both ends, which hides the grid lines: 0.25 becomes about 0.16,
  // and 0.5 stays 0.5.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = eng::lerp(at(x0, y0), at(x0 + 1, y0), sx);
  float b = eng::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return eng::lerp(a, b, sy);
}

eng::Color scaled(eng::Color c, float k) {
  return {eng::clamp01(c.r * k), eng::clamp01(c.g * k), eng::clamp01(c.b * k), c.a};
}

enum class Pattern { Flat, Stripes, Marble, Clouds, Galaxy, Glitter, Speckles };

Pattern patternFor(const std::string& name) {
  const std::pair<const char*, Pattern> words[] = {
      {"stripes", Pattern::Stripes}, {"marble", Pattern::Marble},   {"clouds", Pattern::Clouds},
      {"galaxy", Pattern::Galaxy},   {"glitter", Pattern::Glitter}, {"speckles", Pattern::Speckles}};
  // The first match in list order wins, so "marble_stripes" gives Stripes. The search is
  // case-sensitive.
  for (auto& [word, p] : words)
    if (name.find(word) != std::string::npos) return p;
  return Pattern::Flat;
}

// A transparent kSize x kSize texture (zeroed directly; every stand-in is painted in full).
std::shared_ptr<eng::Texture> blank(const std::string& name) {
  auto t = std::make_shared<eng::Texture>();
  t->name = name;
  t->width = t->height = kSize;
  t->rgba.assign(size_t(kSize) * kSize * 4, 0);
  return t;
}

// Straight into the pixel array: a stand-in is painted once, in full.
void put(eng::Texture& tex, int x, int y, eng::Color c) {
  uint8_t* p = &tex.rgba[(size_t(y) * size_t(tex.width) + size_t(x)) * 4];
  auto q = [](float v) { return uint8_t(eng::clamp01(v) * 255.0f + 0.5f); };
  p[0] = q(c.r);
  p[1] = q(c.g);
  p[2] = q(c.b);
  p[3] = q(c.a);
}

void paint(eng::Texture& tex, const std::string& name, eng::Color base) {
  uint32_t seed = hashName(name);
  Pattern pattern = patternFor(name);
  // The pattern's second colour: lighter on a dark base, darker on a light one (a material's
  // texture is near white so the material's colour shows through it).
  float luma = 0.3f * base.r + 0.59f * base.g + 0.11f * base.b;
  // A base of 0.97 grey has luma 0.97, so its accent is darkened to about 0.70.
  eng::Color accent = luma > 0.8f ? scaled(base, 0.72f) : eng::lerp(base, eng::Color::white(), 0.6f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      eng::Color c = base;
      switch (pattern) {
        case Pattern::Flat:
          break;
        case Pattern::Stripes:
          // Bands repeat every 16 pixels, and 64 is a multiple of that, so the stripes join up
          // when the texture repeats.
          c = ((x + y) / 8) % 2 ? base : accent;
          break;
        case Pattern::Marble: {
          // The noise shifts x by up to 24 pixels, which bends straight waves into veins. Squaring
          // the sine below keeps the blend between 0 and 1.
          float v = std::sin((x + 24 * smoothNoise(seed, float(x), float(y), 16)) * 0.35f);
          c = eng::lerp(base, accent, v * v);
          break;
        }
        case Pattern::Clouds:
          c = eng::lerp(base, accent, smoothNoise(seed, float(x), float(y), 16));
          break;
        case Pattern::Galaxy:
          c = eng::lerp(scaled(base, 0.35f), base, smoothNoise(seed, float(x), float(y), 16));
          if (noise01(seed, x, y) > 0.97f) c = eng::Color::white();
          break;
        case Pattern::Glitter: {
          float n = noise01(seed, x, y);
          c = n > 0.85f ? eng::lerp(accent, eng::Color::white(), 0.5f) : (n < 0.1f ? accent : base);
          break;
        }
        case Pattern::Speckles:
          // Dividing by 3 gives a block of 3 by 3 pixels the same noise value, so speckles are
          // larger than glitter.
          c = noise01(seed, x / 3, y / 3) > 0.88f ? scaled(accent, 0.8f) : base;
          break;
      }
      // Blending towards white also raises alpha, so the base's own alpha is put back for an even
      // transparency.
      c.a = base.a;
      put(tex, x, y, c);
    }
}

}  // namespace

eng::Color colorForName(const std::string& name) {
  uint32_t h = mix(hashName(name));
  // Pastels: every channel between 0.55 and 1.
  auto ch = [&](int shift) { return 0.55f + 0.45f * float((h >> shift) & 0xff) / 255.0f; };
  return {ch(0), ch(8), ch(16), 1.0f};
}

std::shared_ptr<eng::Texture> resolveTexture(eng::Resources& res, const std::string& name,
                                             std::optional<eng::Color> hint) {
  if (auto t = res.get<eng::Texture>(name)) return t;
  auto tex = blank(name);
  tex->repeat = true;
  // Painted before it is registered, so a lookup cannot find a blank picture.
  paint(*tex, name, hint.value_or(colorForName(name)));
  res.add(name, tex);
  return tex;
}

std::shared_ptr<eng::Sprite> resolveSprite(eng::Resources& res, const std::string& name,
                                           std::optional<eng::Color> hint) {
  if (auto s = res.get<eng::Sprite>(name)) return s;
  // The sprite's own texture is not registered as a texture: a sprite and a texture may
  // share a name in the catalogs without one replacing the other.
  eng::Color color = hint.value_or(colorForName(name));
  auto tex = blank(name);
  // The centre is 31.5, midway between pixels 31 and 32, which keeps the disc symmetrical. With r
  // = 28.8 the rim begins beyond 25.8; pixels outside r stay transparent from blank().
  const float r = kSize * 0.45f, c = kSize * 0.5f - 0.5f;
  const eng::Color rim = scaled(color, 0.7f);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float d2 = (x - c) * (x - c) + (y - c) * (y - c);
      if (d2 <= r * r) put(*tex, x, y, d2 > (r - 3) * (r - 3) ? rim : color);
    }
  auto sprite = eng::Sprite::fromTexture(name, tex);
  res.add(name, sprite);
  return sprite;
}

std::shared_ptr<eng::Material> resolveMaterial(eng::Resources& res, const std::string& name, eng::Color color,
                                               std::shared_ptr<eng::Texture> texture) {
  // An existing material is returned unchanged; the colour and texture passed in are then ignored.
  if (auto m = res.get<eng::Material>(name)) return m;
  auto mat = std::make_shared<eng::Material>();
  mat->name = name;
  mat->shader = eng::ShaderKind::Slime;
  mat->color = color;
  mat->mainTexture = std::move(texture);
  res.add(name, mat);
  return mat;
}

eng::Ref resolveTemplate(eng::Resources& res, const std::string& name) {
  if (!res.hasTemplate(name)) {
    eng::log::warning("catalog: no template named \"" + name + "\"; an empty stand-in takes its place");
    // Registering must come before loadTemplate below, which needs the name. It also means the
    // warning is not repeated for that name while the registration stands.
    res.registerTemplate(name, [](eng::World&, eng::GameObject&) {});
  }
  return eng::Ref(res.loadTemplate(name));
}

}  // namespace content
