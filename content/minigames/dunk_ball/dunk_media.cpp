/*
 * Draws the mini-game's sprites pixel by pixel and computes its sounds from formulas, then stores
 * both in the world's resources. The lookup functions sprite and sound run the registration first,
 * and it returns at once when the media is already there, so callers need no setup step. Ball
 * pictures are made separately, on first request, and kept under their ball number. The shapes
 * share one method: a distance from the pixel's centre to the shape is turned into opacity or into
 * a yes-or-no test.
 */
#include "content/minigames/dunk_ball/dunk_media.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace content::dunk {

namespace {

using eng::Color;
using eng::Texture;

constexpr float kPi = std::numbers::pi_v<float>;

// The sprite's size in world units is its texture size divided by ppu, so 64 pixels at 64 per unit
// make one unit.
std::shared_ptr<eng::Sprite> makeSprite(const std::string& name, std::shared_ptr<Texture> tex,
                                        float ppu = kPixelsPerUnit) {
  auto s = eng::Sprite::fromTexture(name, std::move(tex));
  s->pixelsPerUnit = ppu;
  return s;
}

// A filled disc with a one-pixel soft rim, white, for tinting.
std::shared_ptr<Texture> disc(const std::string& name, int size) {
  auto t = Texture::make(name, size, size, Color::clear());
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added half measures from the pixel's centre. With size 64 the radius is 32: a pixel at
      // distance 31.5 gets opacity 0.5, and from 32 outward nothing is drawn.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      float a = eng::clamp01(r - d);
      if (a > 0) t->setPixel(x, y, {1, 1, 1, a});
    }
  return t;
}

// Opacity falls with the square of the closeness to the centre, so the light fades softly: halfway
// out it is a quarter of the colour's own alpha.
std::shared_ptr<Texture> glow(const std::string& name, int size, Color c) {
  auto t = Texture::make(name, size, size, Color::clear());
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      float a = eng::clamp01(1 - d);
      t->setPixel(x, y, {c.r, c.g, c.b, c.a * a * a});
    }
  return t;
}

// The ring seen from the front: an orange ellipse outline.
std::shared_ptr<Texture> rim(const std::string& name) {
  const int w = 140, h = 36;
  auto t = Texture::make(name, w, h, Color::clear());
  Color orange = Color::rgb255(238, 92, 36);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Scales the ellipse, with half axes of 66 and 14 pixels, to a unit circle, so e is 1 on the
      // outline. Opacity reaches zero at 0.125 either side of it, which is about 8 pixels at the
      // left and right but under 2 at the top and bottom. That makes the ring look thicker at its
      // ends.
      float nx = (x + 0.5f - w * 0.5f) / (w * 0.5f - 4), ny = (y + 0.5f - h * 0.5f) / (h * 0.5f - 4);
      float e = std::sqrt(nx * nx + ny * ny);
      float a = eng::clamp01(1 - std::fabs(e - 1) * 8);
      if (a > 0) t->setPixel(x, y, {orange.r, orange.g, orange.b, a});
    }
  return t;
}

// The net under a ring: crossing white strings narrowing toward the bottom.
std::shared_ptr<Texture> net(const std::string& name) {
  const int w = 120, h = 80;
  auto t = Texture::make(name, w, h, Color::clear());
  for (int y = 0; y < h; ++y) {
    float v = float(y) / h;                // 0 bottom .. 1 top
    // Half the net's width in pixels: 38.4 at the bottom, growing to nearly 60 at the top.
    float half = (0.32f + 0.18f * v) * w;  // narrower at the bottom
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f - w * 0.5f) / half;  // -1..1 across the net
      if (std::fabs(u) > 1) continue;
      // Two sets of slanted lines, one leaning each way; a string covers the first 12 percent of
      // each repeat. Adding 10 keeps the values positive, since fmod keeps the sign of its input
      // and negative values would all pass the test below.
      float a = std::fmod(u * 3 + v * 5 + 10, 1.0f), b = std::fmod(u * 3 - v * 5 + 10, 1.0f);
      bool string = a < 0.12f || b < 0.12f || std::fabs(std::fabs(u) - 1) < 0.05f;
      if (string) t->setPixel(x, y, {1, 1, 1, 0.9f});
    }
  }
  return t;
}

// The width grows along a curve from 0 at the bottom row to full at 35 percent of the height, then
// shrinks in a straight line toward the tip. Both formulas give 1 at 0.35, so the halves meet
// without a step.
std::shared_ptr<Texture> flame(const std::string& name, Color outer, Color inner) {
  const int w = 64, h = 96;
  auto t = Texture::make(name, w, h, Color::clear());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = float(y) / h;
      float u = (x + 0.5f - w * 0.5f) / (w * 0.5f);
      // A teardrop: wide at the bottom, a point at the top.
      float width = v < 0.35f ? std::sqrt(std::max(0.0f, 1 - (0.35f - v) * (0.35f - v) / (0.35f * 0.35f)))
                              : (1 - v) / 0.65f;
      // The lower limit avoids dividing by zero in the bottom row, where the width is 0.
      float d = std::fabs(u) / std::max(width, 1e-3f);
      if (d > 1) continue;
      Color c = eng::lerp(inner, outer, d);
      t->setPixel(x, y, {c.r, c.g, c.b, eng::clamp01((1 - d) * 4)});
    }
  return t;
}

std::shared_ptr<Texture> star(const std::string& name, int size) {
  auto t = Texture::make(name, size, size, Color::clear());
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      float ang = std::atan2(dy, dx), d = std::hypot(dx, dy) / r;
      // The cosine peaks five times in a full turn, giving five points with one facing right. The
      // edge runs from 0.45 of the radius between the points to 1 at their tips, and the third
      // power makes the points slim.
      float edge = 0.45f + 0.55f * std::pow(std::fabs(std::cos(ang * 2.5f)), 3.0f);
      float a = eng::clamp01((edge - d) * 6);
      if (a > 0) t->setPixel(x, y, {1, 1, 1, a});
    }
  return t;
}

// ---- sounds ----

constexpr int kRate = 22050;

std::shared_ptr<eng::AudioClip> clip(const std::string& name, double seconds,
                                     const std::function<float(double t)>& wave) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->sampleRate = kRate;
  c->channels = 1;
  size_t n = size_t(seconds * kRate);
  c->samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Clamping comes before the conversion so that a loud mix cannot overflow 16 bits; the full
    // level, 30000, stays under the limit of 32767.
    float v = std::clamp(wave(double(i) / kRate), -1.0f, 1.0f);
    c->samples[i] = int16_t(v * 30000);
  }
  return c;
}

// Repeatable noise for the swish (no shared random source: the clip is the same every run).
float noise(double t) {
  // Scrambles the sample's index with unsigned arithmetic, where wrapping around is well defined.
  // The low 16 bits are then mapped to the range from -1 up to just below 1.
  uint32_t x = uint32_t(t * kRate) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return float(x & 0xffff) / 32768.0f - 1;
}

// The phase is hz times t, so when a caller lowers hz over time, the heard pitch falls twice as
// fast: 440 - 300t sounds like 440 - 600t.
float tone(double t, double hz) {
  return float(std::sin(2 * std::numbers::pi * hz * t));
}

}  // namespace

void registerMedia(eng::World& world) {
  eng::Resources& res = world.resources();
  // One sprite stands for the whole set: it is added first, and finding it skips everything below.
  if (res.get<eng::Sprite>("dunk/disc")) return;

  res.add("dunk/disc", makeSprite("dunk/disc", disc("dunk/disc", 64), 64));  // one unit across
  res.add("dunk/square", makeSprite("dunk/square", Texture::make("dunk/square", 8, 8), 8));
  // 128 pixels at 64 per unit make the glow two units across.
  res.add("dunk/glow", makeSprite("dunk/glow", glow("dunk/glow", 128, {1, 0.95f, 0.7f, 0.8f}), 64));
  res.add("dunk/rim", makeSprite("dunk/rim", rim("dunk/rim")));
  res.add("dunk/net", makeSprite("dunk/net", net("dunk/net")));
  res.add("dunk/flame1", makeSprite("dunk/flame1", flame("dunk/flame1", Color::rgb255(255, 120, 20),
                                                         Color::rgb255(255, 230, 90))));
  res.add("dunk/flame2", makeSprite("dunk/flame2", flame("dunk/flame2", Color::rgb255(60, 120, 255),
                                                         Color::rgb255(200, 240, 255))));
  // 48 pixels at 160 per unit make the star 0.3 units across.
  res.add("dunk/star", makeSprite("dunk/star", star("dunk/star", 48), 160));

  res.add("dunk/bounce", clip("dunk/bounce", 0.12, [](double t) {
            return 0.8f * tone(t, 150 - 400 * t) * float(std::exp(-t * 30));
          }));
  res.add("dunk/swish", clip("dunk/swish", 0.35, [](double t) {
            // Half a sine wave, zero at both ends, so the noise swells and dies away without a
            // click.
            float env = float(std::sin(std::numbers::pi * t / 0.35));
            return 0.35f * noise(t) * env * env + 0.3f * tone(t, 1320) * float(std::exp(-t * 9));
          }));
  res.add("dunk/combo", clip("dunk/combo", 0.3, [](double t) {
            // Two pitches but three strokes: the decay restarts every 0.12 seconds, so 660 is
            // heard once and 990 twice, the last one cut short by the clip's end at 0.3.
            double hz = t < 0.12 ? 660 : 990;
            return 0.5f * tone(t, hz) * float(std::exp(-std::fmod(t, 0.12) * 10));
          }));
  // The volume falls in a straight line and reaches zero just as the clip ends.
  res.add("dunk/lose", clip("dunk/lose", 0.7,
                            [](double t) { return 0.5f * tone(t, 440 - 300 * t) * float(1 - t / 0.7); }));
  res.add("dunk/click",
          clip("dunk/click", 0.05, [](double t) { return 0.6f * tone(t, 1800) * float(std::exp(-t * 80)); }));
}

std::shared_ptr<eng::Sprite> sprite(eng::World& world, const std::string& name) {
  registerMedia(world);
  return world.resources().get<eng::Sprite>(name);
}

std::shared_ptr<eng::AudioClip> sound(eng::World& world, const std::string& name) {
  registerMedia(world);
  return world.resources().get<eng::AudioClip>(name);
}

// The cache key is the number alone, so a number must always come with the same look; a second
// call with another look returns the first picture.
std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, int number, const BallLook& look) {
  const std::string name = "dunk/ball_" + std::to_string(number);
  if (auto s = world.resources().get<eng::Sprite>(name)) return s;
  const int size = 64;
  auto t = Texture::make(name, size, size, Color::clear());
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f - r) / r, v = (y + 0.5f - r) / r;  // -1..1
      float d = std::hypot(u, v);
      // The distance to the edge is turned back into pixels, which gives a soft rim one pixel
      // wide.
      float a = eng::clamp01((1 - d) * r);
      if (a <= 0) continue;
      bool line = false;
      switch (look.pattern) {
        case BallPattern::Seams:  // a cross and two side curves
          line = std::fabs(u) < 0.05f || std::fabs(v) < 0.05f ||
                 std::fabs(std::hypot(u - 1.2f, v) - 0.9f) < 0.05f ||
                 std::fabs(std::hypot(u + 1.2f, v) - 0.9f) < 0.05f;
          break;
        case BallPattern::Curve:
          line = std::fabs(std::hypot(u - 1.1f, v) - 0.75f) < 0.06f ||
                 std::fabs(std::hypot(u + 1.1f, v) - 0.75f) < 0.06f;
          break;
        case BallPattern::Patches: {
          float ang = std::atan2(v, u);
          // A spot in the middle and five patches around it. The turn is split into sectors of
          // about 1.26 radians, and the first 0.55 of each is coloured; adding a full turn keeps
          // the angle positive for fmod.
          line = d < 0.3f || (d > 0.62f && d < 0.85f && std::fmod(ang + 2 * kPi, 2 * kPi / 5) < 0.55f);
          break;
        }
        case BallPattern::Stripes:
          // Six wedges of 60 degrees in alternating colours.
          line = int(std::floor((std::atan2(v, u) + kPi) / (kPi / 3))) % 2 == 0;
          break;
        case BallPattern::Number:
          line = d < 0.42f;
          break;
        case BallPattern::Flames:
          line = v > 0.2f * std::sin(u * 9) - 0.1f;
          break;
        case BallPattern::Shine:
          line = std::hypot(u + 0.35f, v - 0.35f) < 0.25f;
          break;
        case BallPattern::Dots:
          // Dots of radius 0.1, each centred in a grid cell 0.5 wide. The offset of 2.2 keeps both
          // inputs of fmod positive and shifts the grid off the ball's centre.
          line = std::hypot(std::fmod(u + 2.2f, 0.5f) - 0.25f, std::fmod(v + 2.2f, 0.5f) - 0.25f) < 0.1f;
          break;
      }
      Color c = line ? look.line : look.base;
      // Simple shading: lighter toward the upper left.
      float shade = 0.85f + 0.15f * eng::clamp01(1 - std::hypot(u + 0.4f, v - 0.4f));
      // Only the colour is darkened, to 85 percent at most; the opacity stays that of the rim.
      t->setPixel(x, y, {c.r * shade, c.g * shade, c.b * shade, a});
    }
  // The 0.7 is twice kBallRadius, so changing the collider's radius means changing it here too.
  auto s = makeSprite(name, t, size / 0.7f);  // 0.7 units across: the ball's diameter
  world.resources().add(name, s);
  return s;
}

}  // namespace content::dunk
