// The dunk ball game's pictures: a glossy court at dusk in the home palette.
#include "content/minigames/dunk_ball/dunk_art.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>

#include "content/home/ui_art.h"
#include "content/sounds/arcade_sounds.h"

namespace content::dunk {

namespace {

namespace palette = content::home::palette;
using art::Canvas;
using art::Color;
using art::Rect;
using art::Vec2;
using minigames::paintedSprite;

constexpr float kPi = std::numbers::pi_v<float>;
const Color kOrange = Color::rgb255(255, 128, 70);

// Paints one half of the ring. Both halves come from the same formula and canvas size, so they
// line up when drawn at the same place with the ball between them.
Canvas rim(bool front) {
  const int w = 280, h = 72;
  Canvas c(w, h);
  const Rect b{0, 0, float(w), float(h)};
  const Vec2 m{w * 0.5f, h * 0.5f};
  // An ellipse ring seen from the front and a little above: the front half is the lower one.
  art::Sdf ring = [m](Vec2 p) {
    // Scales the ellipse, with radii 132 and 28 pixels, to a unit circle.
    float nx = (p.x - m.x) / (w * 0.5f - 8), ny = (p.y - m.y) / (h * 0.5f - 8);
    // Multiplying by the short radius gives true pixels at the top and bottom only. Toward the
    // left and right ends the value grows more slowly, so the band looks thicker there.
    return (std::sqrt(nx * nx + ny * ny) - 1) * (h * 0.5f - 8) - 0;
  };
  art::Sdf band = [ring](Vec2 p) { return std::fabs(ring(p)) - 6; };
  // The larger of two distances is their overlap. With y down, m.y - p.y is negative below the
  // middle, so the front keeps the lower half.
  art::Sdf half = [band, m, front](Vec2 p) { return std::max(band(p), front ? m.y - p.y : p.y - m.y); };
  Color base = front ? kOrange : art::shadeBy(kOrange, 0.7f);
  // The darker fill goes first; the lighter one, shrunk by 2.5, leaves it showing as an outline.
  c.fill(half, b, art::shadeBy(base, 0.75f));
  c.fill(art::inflate(half, -2.5f), b, [&](Vec2 p) {
    return art::mixColor(art::mixColor(base, Color::white(), 0.3f), base,
                         eng::clamp01((p.y - m.y) / (h * 0.5f) + 0.5f));
  });
  return c;
}

Canvas net() {
  const int w = 240, h = 160;
  Canvas c(w, h);
  const Rect b{0, 0, float(w), float(h)};
  // Strings from the rim (top, wide) to the bottom (narrow), crossing.
  const int strings = 7;
  // Maps net coordinates to pixels. The half width falls from 0.46 * 240 = 110.4 at the top to
  // 0.30 * 240 = 72 at the bottom.
  auto at = [&](float u, float v) {  // u -1..1 across, v 0 top .. 1 bottom
    float half = (0.46f - 0.16f * v) * w;
    return Vec2{w * 0.5f + u * half, 6 + v * (h - 12)};
  };
  // Inclusive, so 7 gaps give 8 starting points from -1 to 1.
  for (int i = 0; i <= strings; ++i) {
    float u0 = -1 + 2 * float(i) / strings;
    // Two strings leave each point, leaning 0.55 either way. The clamp keeps them on the net: from
    // -1 one goes to -0.45 and the other stays at -1, forming the side edge.
    float u1 = std::clamp(u0 + 0.55f, -1.0f, 1.0f), u2 = std::clamp(u0 - 0.55f, -1.0f, 1.0f);
    for (float u : {u1, u2}) c.fill(art::capsule(at(u0, 0), at(u, 1), 2.2f), b, Color{1, 1, 1, 0.92f});
  }
  for (float v : {0.35f, 0.7f, 1.0f}) c.fill(art::capsule(at(-1, v), at(1, v), 2), b, Color{1, 1, 1, 0.7f});
  return c;
}

Canvas flame(Color outer, Color inner) {
  const int w = 96, h = 144;
  Canvas c(w, h);
  const Rect b{0, 0, float(w), float(h)};
  // A circle with a triangle on top makes the drop. The triangle's base is as wide as the circle,
  // 0.36 of the width to either side, so the outline has no step.
  art::Sdf shape = art::unite(art::circle({w * 0.5f, h * 0.66f}, w * 0.36f),
                              art::polygon({{w * 0.5f, 4}, {w * 0.86f, h * 0.62f}, {w * 0.14f, h * 0.62f}}));
  // A shadow without offset, in the flame's own colour, acts as a glow. It is painted first to lie
  // beneath the body.
  c.shadow(shape, b, {0, 0}, 8, Color{outer.r, outer.g, outer.b, 0.4f});
  c.fill(shape, b, outer);
  c.fill(art::inflate(art::circle({w * 0.5f, h * 0.72f}, w * 0.2f), 0), b, inner);
  c.fill(art::polygon({{w * 0.5f, h * 0.3f}, {w * 0.66f, h * 0.7f}, {w * 0.34f, h * 0.7f}}), b, inner);
  return c;
}

Canvas bokeh() {
  const int w = 256, h = 512;
  Canvas c(w, h, Color::clear(), true);
  for (int i = 0; i < 16; ++i) {
    // Hashes of the index stand in for random numbers, so the picture is the same on each run. A
    // different first number per property keeps position, size and strength unrelated.
    float x = art::hash01(31, i) * w, y = art::hash01(32, i) * h, r = 8 + art::hash01(33, i) * 26;
    c.shadow(art::circle({x, y}, r), {x - r, y - r, 2 * r, 2 * r}, {0, 0}, r * 0.5f,
             Color{1, 1, 1, 0.12f + 0.14f * art::hash01(34, i)});
  }
  for (int i = 0; i < 10; ++i) {
    float x = art::hash01(35, i) * w, y = art::hash01(36, i) * h, r = 3 + art::hash01(37, i) * 4;
    c.fill(art::star({x, y}, r, r * 0.25f, 4), {x - r, y - r, 2 * r, 2 * r}, Color{1, 1, 1, 0.6f});
  }
  return c;
}

// The pattern of a ball as a shape in the ball's unit square (u, v in -1..1, v down).
art::Sdf pattern(BallPattern kind, float r) {
  // Turns a pixel into ball units and scales the result back by r, so the shapes below are written
  // in units of the ball but still return pixel distances.
  auto unit = [r](std::function<float(float, float)> f) {
    return [r, f](Vec2 p) { return f((p.x - r) / r, (p.y - r) / r) * r; };
  };
  switch (kind) {
    case BallPattern::Seams:
      // A cross and two arcs. The arcs' circles, centred at 1.2 with radius 0.9, cross the middle
      // line at 0.3 either side.
      return unit([](float u, float v) {
        return std::min({std::fabs(u), std::fabs(v), std::fabs(std::hypot(u - 1.2f, v) - 0.9f),
                         std::fabs(std::hypot(u + 1.2f, v) - 0.9f)}) -
               0.045f;
      });
    case BallPattern::Curve:
      return unit([](float u, float v) {
        return std::min(std::fabs(std::hypot(u - 1.1f, v) - 0.75f),
                        std::fabs(std::hypot(u + 1.1f, v) - 0.75f)) -
               0.06f;
      });
    case BallPattern::Patches:
      return unit([](float u, float v) {
        float d = std::hypot(u, v);
        float centre = d - 0.3f;
        // fmod keeps the sign of its input, so the angle is made positive first. `k` is then the
        // angle from the middle of one of five 72 degree sectors.
        float ang = std::atan2(v, u) + 2 * kPi;
        float k = std::fmod(ang, 2 * kPi / 5) - kPi / 5;
        // Patches from 0.66 to 0.90 out from the centre, 0.2 to either side measured along the
        // arc.
        float ring = std::max(std::fabs(d - 0.78f) - 0.12f, std::fabs(k) * d - 0.2f);
        return std::min(centre, ring);
      });
    case BallPattern::Stripes:
      return unit([](float u, float v) {
        float ang = std::atan2(v, u) + kPi;
        // The period is 120 degrees and `k` is negative in its first half, giving three 60 degree
        // wedges with equal gaps.
        float k = std::fmod(ang, kPi / 1.5f) - kPi / 3;
        return k * std::hypot(u, v) * 0.9f;
      });
    case BallPattern::Number:
      return unit([](float u, float v) { return std::hypot(u, v) - 0.42f; });
    case BallPattern::Flames:
      // Fills below a wave running between v = -0.3 and 0.1. The wave's steepest slope is 0.2 * 9
      // = 1.8, and the factor 0.5 brings the distance back to about true scale.
      return unit([](float u, float v) { return -(v - (0.2f * std::sin(u * 9) - 0.1f)) * 0.5f; });
    case BallPattern::Shine:
      return unit([](float u, float v) { return std::hypot(u + 0.35f, v + 0.35f) - 0.25f; });
    case BallPattern::Dots:
      return unit([](float u, float v) {
        // The shift keeps fmod's input positive and puts dots at multiples of 0.5: u = 0 gives
        // 2.25, remainder 0.25, offset 0.
        float a = std::fmod(u + 2.25f, 0.5f) - 0.25f, b = std::fmod(v + 2.25f, 0.5f) - 0.25f;
        return std::hypot(a, b) - 0.1f;
      });
  }
  // For a value outside the enum: positive everywhere means outside the shape, so no marks appear.
  return [](Vec2) { return 1.0f; };
}

// Names to painters. The map is made once, on the first call, and holds functions, so a picture
// costs nothing until its painter is run.
const std::map<std::string, std::function<Canvas()>>& pictures() {
  static const std::map<std::string, std::function<Canvas()>> m = {
      {"dunk/rim", [] { return rim(true); }},
      {"dunk/rim_back", [] { return rim(false); }},
      {"dunk/net", net},
      {"dunk/flame1", [] { return flame(Color::rgb255(255, 130, 60), Color::rgb255(255, 226, 110)); }},
      {"dunk/flame2", [] { return flame(Color::rgb255(90, 150, 245), Color::rgb255(210, 240, 255)); }},
      {"dunk/glow",
       [] {
         return minigames::softDisc(128, Color{1, 0.96f, 0.8f, 0.75f});
       }},
      {"dunk/bokeh", bokeh},
      {"dunk/star",
       [] {
         Canvas c(64, 64);
         c.shadow(art::circle({32, 32}, 8), {0, 0, 64, 64}, {0, 0}, 12, Color{1, 1, 1, 0.6f});
         c.fill(art::star({32, 32}, 31, 6, 4), {0, 0, 64, 64}, Color::white());
         return c;
       }},
  };
  return m;
}

}  // namespace

// Tries the two pictures made by shared arcade painters, then the table; other names go to the
// world's resources.
std::shared_ptr<eng::Sprite> sprite(eng::World& world, const std::string& name) {
  if (name == "dunk/sky")
    return minigames::backdropSprite(world, name,
                                     {.top = palette::kLilacDeep, .bottom = palette::kPink, .seed = 27});
  if (name == "dunk/bumper") return minigames::glossyBallSprite(world, name, Color::rgb255(255, 110, 160), 1);
  auto it = pictures().find(name);
  if (it == pictures().end()) return world.resources().get<eng::Sprite>(name);
  // The rim and net are 200 pixels a unit wide (1.4 units); the others as painted.
  float ppu = name == "dunk/glow"                ? 64
              : name == "dunk/bokeh"             ? 64
              : name.rfind("dunk/flame", 0) == 0 ? 96
                                                 : 200;
  // At these scales the rim is 280 / 200 = 1.4 units wide, a flame 1 by 1.5 and the bokeh 4 by 8.
  return paintedSprite(world, name, ppu, it->second);
}

std::shared_ptr<eng::AudioClip> sound(eng::World& world, const std::string& name) {
  return arcadeSound(world, name);
}

// The name carries the size to two decimals and the colour in hex, so equal bars share one name: a
// white 3 by 0.5 bar is "dunk/bar_3.00x0.50_ffffff". Alpha is not part of it.
std::shared_ptr<eng::Sprite> barSprite(eng::World& world, float w, float h, Color color) {
  char name[96];
  std::snprintf(name, sizeof name, "dunk/bar_%.2fx%.2f_%02x%02x%02x", double(w), double(h),
                int(color.r * 255), int(color.g * 255), int(color.b * 255));
  return minigames::glossyBarSprite(world, name, color, w, h, std::min(w, h) * 0.5f);
}

// The name holds the number but not the look, so a number has to keep the same look throughout a
// world.
std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, int number, const BallLook& look) {
  const int n = 128;
  return paintedSprite(world, "dunk/ball_" + std::to_string(number), n / 0.7f, [look] {
    Canvas c(n, n);
    const float s = float(n), r = s * 0.47f;
    const Rect b{0, 0, s, s};
    art::Sdf ballShape = art::circle({s / 2, s / 2}, r);
    c.shadow(ballShape, b, {0, s * 0.02f}, s * 0.02f, Color{0.2f, 0.1f, 0.2f, 0.3f});
    c.fill(ballShape, b, look.base);
    art::Sdf marks = pattern(look.pattern, s / 2);
    // Overlaps the marks with the ball shrunk by 1.5 pixels, so a rim of the base colour stays
    // around them.
    c.fill([=](Vec2 p) { return std::max(marks(p), ballShape(p) + 1.5f); }, b, look.line);
    // Round it the same way all round (the ball turns as it flies): lighter in the middle, a
    // darker rim.
    c.shade([&](Vec2 p, Color col) {
      if (col.a <= 0) return col;
      float d = std::hypot(p.x - s / 2, p.y - s / 2) / r;
      // 18 percent white at the centre, fading to none at 1 / 1.4, about 0.71 of the radius.
      Color lit = art::mixColor(col, Color::white(), 0.18f * eng::clamp01(1 - d * 1.4f));
      // The cube keeps the darkening near the rim: 0.96 halfway out, 0.68 at the edge.
      float k = 1 - 0.32f * d * d * d;
      return Color{lit.r * k, lit.g * k, lit.b * k, col.a};
    });
    return c;
  });
}

}  // namespace content::dunk
