/*
 * Paints the four 128 x 128 play icons from distance functions and registers each as a texture and
 * a sprite. The sd helpers return the distance to a shape's edge in pixels, negative inside; paint
 * turns it into coverage and blends one colour over what the texture already holds, so the order
 * of paint calls is the drawing order. The painting runs once, on first use, and later
 * registrations reuse the same textures.
 */
#include "content/play/play_ui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/home/ui_art.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;

constexpr int kSize = 128;

// Gives a soft edge one pixel wide, centred on the outline: a distance of -0.5 or less covers
// fully, 0 covers half, 0.5 or more not at all.
float cover(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float sdEllipse(Vec2 p, Vec2 c, Vec2 r) {
  // A cheap distance: the circle distance in the ellipse's scaled space, scaled back by the
  // smaller radius (good enough at icon sizes).
  const float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
  // Along the longer axis this understates the distance: with radii 56.32 and 25.6, one pixel past
  // the wide end counts as about 0.45, so the edge there is about two pixels soft.
  return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(r.x, r.y);
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  // h is the nearest point's place along the segment, 0 at a and 1 at b. Clamping it rounds the
  // ends, and the 1e-6 floor avoids dividing by zero when a equals b.
  const float h = std::clamp((pax * bax + pay * bay) / std::max(1e-6f, bax * bax + bay * bay), 0.0f, 1.0f);
  const float dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy) - r;
}

// A ring segment around c of radius r and thickness w, between the angles -span..span (radians,
// 0 = pointing right).
float sdArc(Vec2 p, Vec2 c, float r, float w, float span) {
  const float dx = p.x - c.x, dy = p.y - c.y;
  const float a = std::atan2(dy, dx);
  if (std::fabs(a) > span) return 1e3f;
  // w reaches to either side of r, so the speaker's 0.035 * 128 = 4.48 draws a band about 9 pixels
  // wide.
  return std::fabs(std::sqrt(dx * dx + dy * dy) - r) - w;
}

void paint(eng::Texture& t, Color c, const std::function<float(Vec2)>& dist) {
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float k = cover(dist({float(x) + 0.5f, float(y) + 0.5f})) * c.a;
      // Past this line k is above 0 and so is a, which the division in mix relies on.
      if (k <= 0) continue;
      const Color under = t.pixel(x, y);
      const float a = k + under.a * (1 - k);
      auto mix = [&](float s, float d) { return (s * k + d * under.a * (1 - k)) / a; };
      t.setPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a});
    }
}

std::shared_ptr<eng::Texture> speaker(const std::string& name, bool on) {
  auto t = eng::Texture::make(name, kSize, kSize, Color::clear());
  const float s = kSize;
  const Color ink = home::palette::kInk;
  std::vector<Vec2> body{{s * 0.14f, s * 0.38f}, {s * 0.3f, s * 0.38f}, {s * 0.5f, s * 0.2f},
                         {s * 0.5f, s * 0.8f},   {s * 0.3f, s * 0.62f}, {s * 0.14f, s * 0.62f}};
  paint(*t, ink, [&](Vec2 p) {
    // Inside the convex body: the largest signed distance to its edges.
    float d = -1e9f;
    for (size_t i = 0; i < body.size(); ++i) {
      const Vec2 a = body[i], b = body[(i + 1) % body.size()];
      const float ex = b.x - a.x, ey = b.y - a.y, len = std::sqrt(ex * ex + ey * ey);
      d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / len);
    }
    return d;
  });
  const Vec2 c{s * 0.5f, s * 0.5f};
  if (on) {
    paint(*t, ink, [&](Vec2 p) { return sdArc(p, c, s * 0.16f, s * 0.035f, 0.9f); });
    paint(*t, ink, [&](Vec2 p) { return sdArc(p, c, s * 0.3f, s * 0.035f, 0.9f); });
  } else {
    const Color red = home::palette::kPinkDeep;
    paint(*t, red, [&](Vec2 p) {
      return sdSegment(p, {s * 0.6f, s * 0.34f}, {s * 0.86f, s * 0.66f}, s * 0.045f);
    });
    paint(*t, red, [&](Vec2 p) {
      return sdSegment(p, {s * 0.6f, s * 0.66f}, {s * 0.86f, s * 0.34f}, s * 0.045f);
    });
  }
  return t;
}

std::shared_ptr<eng::Texture> shape(const std::string& name, bool round) {
  auto t = eng::Texture::make(name, kSize, kSize, Color::clear());
  const float s = kSize;
  const Vec2 c{s * 0.5f, round ? s * 0.5f : s * 0.4f};
  const Vec2 r = round ? Vec2{s * 0.4f, s * 0.4f} : Vec2{s * 0.44f, s * 0.2f};
  // The dark ellipse goes first, so the lighter one, 6 pixels smaller on each radius, leaves it
  // visible as a rim.
  paint(*t, home::palette::kMintDeep, [&](Vec2 p) { return sdEllipse(p, c, r); });
  paint(*t, home::palette::kMint, [&](Vec2 p) { return sdEllipse(p, c, {r.x - 6, r.y - 6}); });
  // The gloss spot, upper left.
  paint(*t, Color{1, 1, 1, 0.85f}, [&](Vec2 p) {
    return sdEllipse(p, {c.x - r.x * 0.4f, c.y + r.y * 0.4f}, {r.x * 0.18f, r.y * 0.14f});
  });
  return t;
}

const std::vector<std::shared_ptr<eng::Texture>>& textures() {
  static const std::vector<std::shared_ptr<eng::Texture>> all{
      speaker("ui/icon_sound_on", true), speaker("ui/icon_sound_off", false),
      shape("ui/icon_shape_sphere", true), shape("ui/icon_shape_plane", false)};
  return all;
}

}  // namespace

void registerPlayUiArt(eng::Resources& res) {
  home::registerHomeArt(res);
  // The icons are added together, so the first one stands for all four and a repeated call adds
  // nothing.
  if (res.get<eng::Sprite>("ui/icon_sound_on")) return;
  for (const auto& tex : textures()) {
    res.add<eng::Texture>(tex->name, tex);
    res.add<eng::Sprite>(tex->name, eng::Sprite::fromTexture(tex->name, tex));
  }
}

}  // namespace content
