/*
 * Paints the mini-games' pictures in code and hands them out as sprites. Each sprite function
 * packs its drawing steps into a callback for paintedSprite, which looks in the world's resources
 * first, then in a texture cache shared by the whole process, and runs the callback only when both
 * miss. The name is the sole key on both levels, so a picture with another colour, seed or size
 * needs another name. The callbacks capture their inputs by value and draw from fixed seeds, so
 * the result doesn't depend on which world asks first.
 */
#include "content/minigames/arcade/arcade_art.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/resources/resources.h"

namespace content::minigames {

namespace {

using art::Canvas;
using art::Color;
using art::Rect;
using art::Vec2;

// The lock is held while `paint` runs, so two threads asking for one name can't both paint it. It
// is not recursive: a paint callback must not ask for another cached texture. The static map holds
// a reference to each texture, so they live until the process ends.
std::shared_ptr<eng::Texture> cachedTexture(const std::string& name, const std::function<Canvas()>& paint) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<eng::Texture>> painted;
  std::lock_guard<std::mutex> hold(lock);
  auto it = painted.find(name);
  if (it == painted.end()) it = painted.emplace(name, paint().toTexture(name)).first;
  return it->second;
}

Color lighter(Color c, float by) {
  return art::mixColor(c, Color::white(), by);
}

// A glossy blob in `color` inside `shape` (bounds `b`): a darker rim, a face lit from the top
// (from the left on a tall shape), a shine along the lit side.
void glossy(Canvas& c, const art::Sdf& shape, Rect b, Color color) {
  // A shape more than one and a half times as tall as it is wide is lit from the left: 64 x 128
  // pixels counts as tall, a 128 x 128 ball does not.
  const bool tall = b.h > b.w * 1.5f;
  const float across = tall ? b.w : b.h;
  c.fill(shape, b, art::shadeBy(color, 0.72f));
  // The face is the shape shrunk by 6% of its shorter lit span, at least 2 pixels, and what stays
  // uncovered of the darker fill is the rim: about 7.7 pixels on a 128 pixel ball. `t` runs from 0
  // on the lit side to 1 on the far side; the max keeps an empty bound from dividing by zero.
  c.fill(art::inflate(shape, -std::max(2.0f, across * 0.06f)), b, [&](Vec2 p) {
    float t = tall ? (p.x - b.x) / std::max(1.0f, b.w) : (p.y - b.y) / std::max(1.0f, b.h);
    return art::mixColor(lighter(color, 0.35f), art::shadeBy(color, 0.9f), t);
  });
  // On a tall shape the shine is a line that stops one width short of either end: at 64 x 256 it
  // runs from y 64 to 192 at x 20.5, with a radius of 6.4.
  if (tall)
    c.fill(art::capsule({b.x + b.w * 0.32f, b.y + b.w}, {b.x + b.w * 0.32f, b.y + b.h - b.w}, b.w * 0.1f), b,
           Color{1, 1, 1, 0.4f});
  else
    c.fill(art::ellipse({b.x + b.w * 0.4f, b.y + b.h * 0.24f}, {b.w * 0.24f, b.h * 0.1f}), b,
           Color{1, 1, 1, 0.55f});
}

}  // namespace

std::shared_ptr<eng::Sprite> paintedSprite(eng::World& world, const std::string& name, float pixelsPerUnit,
                                           const std::function<Canvas()>& paint) {
  // A sprite already in this world is returned as it is, so `pixelsPerUnit` and `paint` count only
  // on the first request for a name. Another world makes its own sprite over the same texture and
  // may give it a different scale.
  eng::Resources& res = world.resources();
  if (auto s = res.get<eng::Sprite>(name)) return s;
  auto sprite = eng::Sprite::fromTexture(name, cachedTexture(name, paint));
  sprite->pixelsPerUnit = pixelsPerUnit;
  res.add<eng::Sprite>(name, sprite);
  return sprite;
}

std::shared_ptr<eng::Sprite> backdropSprite(eng::World& world, const std::string& name,
                                            const BackdropLook& look) {
  return paintedSprite(world, name, 512, [look] {
    const int w = 256, h = 512;
    Canvas c(w, h);
    c.shade([&](Vec2 p, Color) {
      float t = p.y / float(h);
      // The smoothstep curve eases the gradient in and out, so the top and bottom colours hold
      // longer near the edges: a quarter of the way down, the mix is 0.16 instead of 0.25.
      Color g = art::mixColor(look.top, look.bottom, t * t * (3 - 2 * t));
      // A soft light in the middle of the view: depth without a horizon.
      float dx = (p.x - w * 0.5f) / w, dy = (p.y - h * 0.42f) / h;
      // Offsets are fractions of the width and height, so the light stretches with the tall
      // picture. It is 1 at its centre, 42% of the way down, and about 0.22 at the left and right
      // edges of that row.
      float light = std::exp(-(dx * dx * 6 + dy * dy * 5));
      return art::mixColor(g, lighter(g, 0.5f), 0.35f * light);
    });
    // Each blob takes three successive hash indices, for x, y and radius, so no two blobs share a
    // value and one seed gives the same sky again.
    for (int i = 0; i < 14; ++i) {
      float x = art::hash01(look.seed, i * 3) * w, y = art::hash01(look.seed, i * 3 + 1) * h;
      float r = 10 + art::hash01(look.seed, i * 3 + 2) * 38;
      Color glow = look.glow;
      glow.a *= 0.4f + 0.6f * art::hash01(look.seed + 7, i);
      c.shadow(art::circle({x, y}, r), {x - r, y - r, 2 * r, 2 * r}, {0, 0}, r * 0.6f, glow);
    }
    // The twinkles use other seed offsets than the blobs, so they don't land on the blobs'
    // centres.
    for (int i = 0; i < 18; ++i) {
      float x = art::hash01(look.seed + 3, i * 2) * w, y = art::hash01(look.seed + 3, i * 2 + 1) * h;
      float r = 2.5f + art::hash01(look.seed + 5, i) * 4;
      c.fill(art::star({x, y}, r, r * 0.25f, 4), {x - r, y - r, 2 * r, 2 * r}, Color{1, 1, 1, 0.55f});
    }
    return c;
  });
}

std::shared_ptr<eng::Sprite> hillsSprite(eng::World& world, const std::string& name, Color color,
                                         uint32_t seed, float pixelsPerUnit) {
  return paintedSprite(world, name, pixelsPerUnit * 2, [color, seed] {
    const int w = 1024, h = 320;
    Canvas c(w, h);
    // The ground starts at y 224 and reaches 352, beyond the 320 pixel canvas, so the bottom edge
    // is solid between the hills too.
    art::Sdf hills = art::roundedBox({0, h * 0.7f, float(w), h * 0.4f}, 0);
    for (int i = 0; i < 5; ++i) {
      // The width is cut into five slots of 204.8 pixels and each hill is centred between 30% and
      // 70% of its own, which spreads them without an even rhythm.
      float x = (float(i) + 0.3f + 0.4f * art::hash01(seed, i)) * w / 5;
      // The centre lies 0.55 r above the bottom edge, so a hill's top is 1.55 r above it. The
      // smallest radius, 112, peaks near y 146, well above the ground's edge at 224.
      float r = h * (0.35f + 0.3f * art::hash01(seed + 1, i));
      // Each hill also at x +- w, so the band joins its neighbour copies.
      for (float shift : {-float(w), 0.0f, float(w)})
        hills = art::unite(hills, art::circle({x + shift, h - r * 0.55f}, r));
    }
    c.fill(hills, {0, 0, float(w), float(h)},
           [&](Vec2 p) { return art::mixColor(lighter(color, 0.25f), color, eng::clamp01(p.y / float(h))); });
    return c;
  });
}

std::shared_ptr<eng::Sprite> cloudsSprite(eng::World& world, const std::string& name, uint32_t seed,
                                          float pixelsPerUnit) {
  return paintedSprite(world, name, pixelsPerUnit, [seed] {
    const int w = 512, h = 128;
    Canvas c(w, h);
    for (int i = 0; i < 3; ++i) {
      float x = (float(i) + 0.5f + 0.3f * (art::hash01(seed, i) - 0.5f)) * w / 3;
      float y = h * (0.45f + 0.2f * art::hash01(seed + 1, i));
      float r = h * (0.16f + 0.08f * art::hash01(seed + 2, i));
      // A low rounded box carries three circles of different sizes. Each circle's offset and
      // radius add up to r below `y`, so their undersides line up while their tops differ.
      art::Sdf puff = art::roundedBox({x - r * 2.2f, y, r * 4.4f, r * 0.9f}, r * 0.45f);
      puff = art::unite(puff, art::circle({x - r * 0.9f, y + r * 0.2f}, r * 0.8f));
      puff = art::unite(puff, art::circle({x + r * 0.1f, y - r * 0.1f}, r * 1.1f));
      puff = art::unite(puff, art::circle({x + r * 1.2f, y + r * 0.3f}, r * 0.7f));
      // The puff spans 2.2 r to either side, 1.2 r above and r below `y`; these bounds leave room
      // around it for the shadow's offset and blur.
      Rect b{x - r * 3, y - r * 2, r * 6, r * 3.5f};
      c.shadow(puff, b, {0, r * 0.15f}, r * 0.3f, Color{0.55f, 0.6f, 0.85f, 0.25f});
      c.fill(puff, b, [&](Vec2 p) {
        return art::mixColor(Color::white(), Color{0.93f, 0.95f, 1, 1}, (p.y - y + r) / (2 * r));
      });
    }
    return c;
  });
}

std::shared_ptr<eng::Sprite> glossyBallSprite(eng::World& world, const std::string& name, Color color,
                                              float diameter) {
  const int n = 128;
  // The 128 pixel canvas is made to span `diameter` units, so a diameter of 0.5 gives 256 pixels a
  // unit. `diameter` divides here and must be above zero. The circle's radius is 47% of the
  // canvas, which leaves a thin clear margin for its smooth edge.
  return paintedSprite(world, name, float(n) / diameter, [color] {
    Canvas c(n, n);
    float s = float(n);
    glossy(c, art::circle({s / 2, s / 2}, s * 0.47f), {0, 0, s, s}, color);
    return c;
  });
}

std::shared_ptr<eng::Sprite> glossyBarSprite(eng::World& world, const std::string& name, Color color, float w,
                                             float h, float radius) {
  const float ppu = 128;
  return paintedSprite(world, name, ppu, [=] {
    // At least 8 pixels a side, so a very thin bar still has room for a rim and a face.
    int pw = std::max(8, int(w * ppu)), ph = std::max(8, int(h * ppu));
    Canvas c(pw, ph);
    Rect b{0, 0, float(pw), float(ph)};
    // The box is inset by a pixel on each side, and the radius is capped at half its inner height:
    // a bar 0.5 units high is 64 pixels, so the cap is 31.
    glossy(c,
           art::roundedBox({1, 1, float(pw) - 2, float(ph) - 2}, std::min(radius * ppu, float(ph) / 2 - 1)),
           b, color);
    return c;
  });
}

// The names are fixed and the pictures white, so each kind is painted once and serves every
// colour. At 64 pixels a unit each picture is 1 unit across.
std::shared_ptr<eng::Sprite> particleSprite(eng::World& world, ParticleArt kind) {
  const int n = 64;
  const float s = float(n);
  const Rect b{0, 0, s, s};
  switch (kind) {
    case ParticleArt::Dot:
      return paintedSprite(world, "arcade/particle_dot", s, [=] { return softDisc(n, Color::white()); });
    case ParticleArt::Twinkle:
      return paintedSprite(world, "arcade/particle_twinkle", s, [=] {
        Canvas c(n, n);
        c.shadow(art::circle({s / 2, s / 2}, s * 0.12f), b, {0, 0}, s * 0.2f, Color{1, 1, 1, 0.6f});
        c.fill(art::star({s / 2, s / 2}, s * 0.48f, s * 0.09f, 4), b, Color::white());
        return c;
      });
    case ParticleArt::Shard:
      return paintedSprite(world, "arcade/particle_shard", s, [=] {
        Canvas c(n, n);
        c.fill(art::roundedBox({s * 0.2f, s * 0.32f, s * 0.6f, s * 0.36f}, s * 0.1f), b, Color::white());
        return c;
      });
  }
  // Reached only by a value outside the enum.
  return nullptr;
}

// Every offset and size is a share of `w`, so the face scales as a whole: at 100 pixels wide the
// eyes sit 26 pixels either side of `m` and 6 above it. The smile is a ring with everything above
// m.y + 0.06 w cut away by a box that starts at the canvas's top edge.
void paintFace(Canvas& c, Vec2 m, float w, Color ink) {
  const Rect b{0, 0, float(c.width()), float(c.height())};
  for (float side : {-1.0f, 1.0f}) {
    Vec2 eye{m.x + side * w * 0.26f, m.y - w * 0.06f};
    c.fill(art::ellipse(eye, {w * 0.075f, w * 0.095f}), b, ink);
    // The highlight is moved up and left in both eyes, not mirrored, so the light seems to come
    // from one side.
    c.fill(art::circle({eye.x - w * 0.025f, eye.y - w * 0.035f}, w * 0.028f), b, Color::white());
    c.fill(art::ellipse({m.x + side * w * 0.4f, m.y + w * 0.08f}, {w * 0.08f, w * 0.045f}), b,
           Color{1, 0.45f, 0.6f, 0.45f});
  }
  // The smile: the lower part of a ring.
  c.fill(art::subtract(art::ring({m.x, m.y + w * 0.02f}, w * 0.12f, w * 0.028f),
                       art::roundedBox({0, 0, float(c.width()), m.y + w * 0.06f}, 0)),
         b, ink);
}

std::shared_ptr<eng::Sprite> faceSprite(eng::World& world, const std::string& name, Color ink) {
  const int n = 128;
  return paintedSprite(world, name, float(n), [ink] {
    Canvas c(n, n);
    // The face may use the full canvas width because its outermost parts, the cheeks, end at 0.48
    // of the width from the middle.
    paintFace(c, {n * 0.5f, n * 0.5f}, float(n), ink);
    return c;
  });
}

Canvas softDisc(int n, Color color) {
  Canvas c(n, n);
  const float s = float(n);
  c.shade([&](Vec2 p, Color) {
    float d = std::hypot(p.x - s / 2, p.y - s / 2) / (s / 2);
    // Squaring the falloff makes the edge soft: halfway out, a quarter of the alpha is left. The
    // corners lie beyond the radius, where the clamp holds alpha at 0.
    float a = eng::clamp01(1 - d);
    return Color{color.r, color.g, color.b, color.a * a * a};
  });
  return c;
}

std::shared_ptr<eng::Sprite> shadowSprite(eng::World& world) {
  return paintedSprite(world, "arcade/shadow", 64, [] {
    // The alpha is 0.45 in the middle and about 0.11 halfway out.
    return softDisc(64, Color{0.25f, 0.15f, 0.35f, 0.45f});
  });
}

}  // namespace content::minigames
