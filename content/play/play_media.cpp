#include "content/play/play_media.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/resources/resources.h"

namespace content {

namespace {

constexpr int kSize = 96;

float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

eng::Color mix(eng::Color a, eng::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints every pixel from its centre in -1..1 coordinates (y up), 2 x 2 samples per pixel so
// edges are smooth.
std::shared_ptr<eng::Texture> paint(const std::string& name,
                                    const std::function<eng::Color(float, float)>& shade) {
  auto tex = eng::Texture::make(name, kSize, kSize, {0, 0, 0, 0});
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      eng::Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) {
          float u = ((float(x) + 0.25f + 0.5f * float(sx)) / kSize) * 2 - 1;
          float v = ((float(y) + 0.25f + 0.5f * float(sy)) / kSize) * 2 - 1;
          eng::Color c = shade(u, v);
          // Premultiply while averaging so transparent edges do not darken.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      eng::Color out{0, 0, 0, sum.a / 4};
      if (sum.a > 0) out = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4};
      tex->setPixel(x, y, out);
    }
  return tex;
}

eng::Color coin(float u, float v) {
  float r = std::sqrt(u * u + v * v);
  if (r > 0.97f) return {0, 0, 0, 0};
  const eng::Color deep{0.80f, 0.52f, 0.10f, 1}, gold{0.98f, 0.78f, 0.22f, 1}, light{1.0f, 0.93f, 0.55f, 1};
  // Lit from the upper left.
  float light01 = std::clamp(0.5f + 0.5f * (-u * 0.6f + v * 0.8f), 0.0f, 1.0f);
  eng::Color c = mix(gold, light, light01 * 0.6f);
  if (r > 0.82f)
    c = mix(deep, gold, light01);  // the rim
  else if (r > 0.74f)
    c = mix(deep, gold, 1 - light01);  // the groove inside the rim, lit the other way
  // A five-pointed star embossed in the middle.
  float a = std::atan2(u, v);
  float k = std::cos(5 * a) * 0.5f + 0.5f;
  float starR = 0.24f + 0.22f * std::pow(k, 3.0f);
  if (r < starR) c = mix(c, light, 0.55f);
  // A soft shine across the upper left.
  float shine = std::exp(-((u + 0.35f) * (u + 0.35f) + (v - 0.4f) * (v - 0.4f)) * 10);
  c = mix(c, {1, 1, 1, 1}, shine * 0.45f);
  c.a = 1 - smoothstep(0.93f, 0.97f, r);
  return c;
}

eng::Color gem(float u, float v) {
  // A cut gem: a flat table on top, a crown down to the girdle at v = 0.2, a pavilion to the
  // point at v = -0.9.
  float halfWidth = v > 0.2f ? 0.9f - (v - 0.2f) * 0.55f : 0.9f * (v + 0.9f) / 1.1f;
  if (v > 0.75f || v < -0.9f || std::abs(u) > halfWidth) return {0, 0, 0, 0};
  const eng::Color dark{0.30f, 0.20f, 0.75f, 1}, mid{0.45f, 0.55f, 0.98f, 1}, bright{0.75f, 0.92f, 1.0f, 1};
  eng::Color c;
  if (v > 0.2f) {
    // Crown: three facets.
    float t = u / halfWidth;
    c = t < -0.33f ? bright : (t < 0.33f ? mix(mid, bright, 0.5f) : mid);
  } else {
    // Pavilion: facets fanning to the point.
    float t = u / std::max(halfWidth, 0.001f);
    c = t < -0.5f ? mid : (t < 0.0f ? mix(mid, dark, 0.35f) : (t < 0.5f ? dark : mix(dark, mid, 0.4f)));
  }
  float sparkle = std::exp(-((u + 0.3f) * (u + 0.3f) + (v - 0.45f) * (v - 0.45f)) * 40);
  c = mix(c, {1, 1, 1, 1}, sparkle * 0.8f);
  float edge = std::min(halfWidth - std::abs(u), std::min(0.75f - v, v + 0.9f));
  c.a = smoothstep(0.0f, 0.04f, edge);
  return c;
}

std::function<eng::Color(float, float)> pill(eng::Color top, eng::Color bottom) {
  return [top, bottom](float u, float v) -> eng::Color {
    // A rounded rectangle, wider than tall, with a white outline.
    float hw = 0.92f, hh = 0.5f, radius = 0.45f;
    float qx = std::max(std::abs(u) - (hw - radius), 0.0f), qy = std::max(std::abs(v) - (hh - radius), 0.0f);
    float d = std::sqrt(qx * qx + qy * qy) - radius;  // < 0 inside
    if (d > 0.03f) return {0, 0, 0, 0};
    eng::Color c = mix(bottom, top, std::clamp(v / hh * 0.5f + 0.5f, 0.0f, 1.0f));
    if (d > -0.07f) c = {1, 1, 1, 1};
    c.a = 1 - smoothstep(0.0f, 0.03f, d);
    return c;
  };
}

void addSprite(eng::Resources& res, const std::string& name,
               const std::function<eng::Color(float, float)>& shade) {
  if (res.get<eng::Sprite>(name)) return;
  auto tex = paint(name, shade);
  res.add<eng::Texture>(name, tex);
  auto sprite = eng::Sprite::fromTexture(name, tex);
  sprite->pixelsPerUnit = kToppingPixelsPerUnit;
  res.add<eng::Sprite>(name, sprite);
}

}  // namespace

void registerPlayMedia(eng::World& world) {
  eng::Resources& res = world.resources();
  addSprite(res, "Coin", coin);
  addSprite(res, "Gem", gem);
  addSprite(res, "Badge_Gold", pill({1.0f, 0.66f, 0.25f, 1}, {0.93f, 0.40f, 0.18f, 1}));
  addSprite(res, "Badge_Gem", pill({0.72f, 0.52f, 1.0f, 1}, {0.45f, 0.25f, 0.85f, 1}));
}

}  // namespace content
