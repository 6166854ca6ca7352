/*
 * Draws the home screen's pictures in code and hands them out as sprites by name. A shape is a
 * function giving a pixel's signed distance to its edge; cover() turns that into coverage, and
 * paint() blends the colour over what the texture already holds, so later shapes lie on top of
 * earlier ones. roundedRect() writes its pixels directly instead. homeTextures() draws the whole
 * set on its first call and keeps it for the process, registerHomeArt() adds it to one world's
 * resources, and sprite() does that registration on demand before looking a name up.
 */
#include "content/home/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/log/log.h"

namespace content::home {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a pixel by a shape from its signed distance (negative inside), 1 px feather.
float cover(float d) {
  // A pixel centre on the edge gets half coverage: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5
  // gives 0. Distances therefore have to be in pixels, or the feather changes width.
  return clamp01(0.5f - d);
}

// `half` reaches to the outer edge, corners included, so r must not exceed its smaller side. With
// half 127 and r 48, the point (127, 0) gives qx = 48 and qy = -79, hence 48 + 0 - 48 = 0, exactly
// on the edge.
float sdRoundBox(Vec2 p, Vec2 half, float r) {
  float qx = std::fabs(p.x) - half.x + r;
  float qy = std::fabs(p.y) - half.y + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdCircle(Vec2 p, Vec2 c, float r) {
  float dx = p.x - c.x, dy = p.y - c.y;
  return std::sqrt(dx * dx + dy * dy) - r;
}

// A line with round ends, r being half its thickness. h is the nearest point along a-b, held to
// 0..1 so it stays between the ends; the 1e-6 floor avoids dividing by zero when a equals b.
float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
  float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  float h = clamp01((pax * bax + pay * bay) / std::max(1e-6f, bax * bax + bay * bay));
  float dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy) - r;
}

// Distance to a convex or concave polygon (even-odd inside test).
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last vertex, so the outline closes without repeating its first
  // point. An empty outline skips the loop and leaves 1e9, which paints nothing.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, sdSegment(p, v[j], v[i], 0));
    // An edge counts when its ends lie on opposite sides of p's row, which also rules out a zero
    // divisor below. Each such crossing to the right of p flips `inside`.
    if (((v[i].y > p.y) != (v[j].y > p.y)) &&
        (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
      inside = !inside;
  }
  return inside ? -d : d;
}

// Alternates outer and inner vertices, starting straight up when turn is 0. Five points make 10
// vertices 36 degrees apart.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float turn = 0) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = turn + kPi / 2 + float(i) * kPi / float(points);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Draws c over the pixel with straight (not premultiplied) alpha. Dividing by outA keeps the
// colour pure on clear ground: half coverage over alpha 0 stores c itself with alpha 0.5, so edges
// get no dark fringe.
void blend(eng::Texture& t, int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  Color under = t.pixel(x, y);
  float outA = a + under.a * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float src, float dst) { return (src * a + dst * under.a * (1 - a)) / outA; };
  t.setPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA});
}

// Paints one shape: `dist` gives the signed distance of a pixel centre in pixel coordinates.
void paint(eng::Texture& t, Color c, const std::function<float(Vec2)>& dist) {
  // Visits the whole texture for each shape, however small the shape is, so the cost grows with
  // shapes times pixels.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) blend(t, x, y, c, cover(dist({float(x) + 0.5f, float(y) + 0.5f})));
}

Color lighter(Color c, float by) {
  return eng::lerp(c, Color::white(), by);
}
// The target takes c's own alpha, so darkening does not alter transparency.
Color darker(Color c, float by) {
  return eng::lerp(c, Color{0.2f, 0.15f, 0.25f, c.a}, by);
}

}  // namespace

std::shared_ptr<eng::Texture> roundedRect(const std::string& name, int w, int h, float r, Color top,
                                          Color bottom) {
  auto t = eng::Texture::make(name, w, h, Color::clear());
  const Vec2 c{w * 0.5f, h * 0.5f};
  // Inset by one pixel to leave room for the feather. At w = 256, half is 127: the outermost pixel
  // centre, 127.5 from the middle, has d = 0.5 and stays clear, while the next one in is fully
  // covered.
  const Vec2 half{w * 0.5f - 1, h * 0.5f - 1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Vec2 p{float(x) + 0.5f - c.x, float(y) + 0.5f - c.y};
      float d = sdRoundBox(p, half, r);
      float k = cover(d);
      if (k <= 0) continue;
      // Gradient top to bottom (y up: row h-1 is the top), a lighter rim inside the edge and a
      // gloss band across the upper third.
      Color fill = eng::lerp(bottom, top, float(y) / float(std::max(1, h - 1)));
      // The rim is strongest 3 px inside the edge and fades to nothing at 0.5 px and 5.5 px. At
      // its peak it moves the fill 0.55 * 0.6 = 33% of the way to white.
      float rim = clamp01(1 - std::fabs(d + 3) / 2.5f);
      fill = eng::lerp(fill, lighter(fill, 0.55f), rim * 0.6f);
      // The gloss adds 0.5 * 0.25 = 12.5% towards white. For a 96 px high button it covers rows 60
      // to 82.
      if (float(y) > h * 0.62f && float(y) < h * 0.86f) fill = eng::lerp(fill, lighter(fill, 0.5f), 0.25f);
      // Written without blend(): the texture starts clear and a pixel is set at most once, so
      // coverage can simply scale the alpha.
      t->setPixel(x, y, {fill.r, fill.g, fill.b, fill.a * k});
    }
  }
  return t;
}

// Positions and sizes are fractions of `size` with y pointing up, so an icon keeps its look at
// other sizes. In the distance functions, min joins shapes, max(a, -b) cuts b out of a, and
// subtracting a constant swells a shape and rounds its corners. A kind without a case here would
// come back as a clear picture.
std::shared_ptr<eng::Texture> icon(const std::string& name, Icon kind, int size, Color color) {
  auto t = eng::Texture::make(name, size, size, Color::clear());
  const float s = float(size);
  const Vec2 c{s / 2, s / 2};
  const Color shade = darker(color, 0.35f);
  const Color light = lighter(color, 0.6f);
  switch (kind) {
    case Icon::Coin:
      paint(*t, shade, [&](Vec2 p) { return sdCircle(p, c, s * 0.46f); });
      // The smaller disc leaves a shaded ring 0.08 of the size wide, about 7.7 px at 96.
      paint(*t, color, [&](Vec2 p) { return sdCircle(p, c, s * 0.38f); });
      paint(*t, light, [&](Vec2 p) {
        return sdRoundBox({p.x - c.x, p.y - c.y}, {s * 0.06f, s * 0.2f}, s * 0.05f);
      });
      break;
    case Icon::Gem: {
      std::vector<Vec2> gem{{s * 0.5f, s * 0.08f},
                            {s * 0.94f, s * 0.6f},
                            {s * 0.76f, s * 0.86f},
                            {s * 0.24f, s * 0.86f},
                            {s * 0.06f, s * 0.6f}};
      paint(*t, shade, [&](Vec2 p) { return sdPolygon(p, gem); });
      std::vector<Vec2> face{{s * 0.5f, s * 0.16f}, {s * 0.8f, s * 0.6f}, {s * 0.2f, s * 0.6f}};
      paint(*t, color, [&](Vec2 p) { return sdPolygon(p, face); });
      std::vector<Vec2> top{
          {s * 0.28f, s * 0.8f}, {s * 0.72f, s * 0.8f}, {s * 0.6f, s * 0.66f}, {s * 0.4f, s * 0.66f}};
      paint(*t, light, [&](Vec2 p) { return sdPolygon(p, top); });
      break;
    }
    case Icon::Gear: {
      // Eight points give 16 vertices; the shallow step from 0.47 to 0.36 reads as teeth rather
      // than a star. The negated circle below punches the hole.
      auto teeth = starPoints(c, s * 0.47f, s * 0.36f, 8);
      paint(*t, color,
            [&](Vec2 p) { return std::max(sdPolygon(p, teeth) - s * 0.02f, -sdCircle(p, c, s * 0.15f)); });
      break;
    }
    case Icon::Wheel:
      paint(*t, shade, [&](Vec2 p) { return sdCircle(p, c, s * 0.46f); });
      // Eight 45-degree triangles around the centre, in alternating colours. Their outer sides are
      // straight, so they form an octagon whose flats lie 0.4 * cos(22.5°) = 0.37 of the size from
      // the centre, with the shaded disc showing beyond.
      for (int i = 0; i < 8; ++i) {
        float a0 = float(i) * kPi / 4, a1 = a0 + kPi / 4;
        Color wedge = i % 2 == 0 ? color : light;
        std::vector<Vec2> tri{c,
                              {c.x + s * 0.4f * std::cos(a0), c.y + s * 0.4f * std::sin(a0)},
                              {c.x + s * 0.4f * std::cos(a1), c.y + s * 0.4f * std::sin(a1)}};
        paint(*t, wedge, [&](Vec2 p) { return std::max(sdPolygon(p, tri), sdCircle(p, c, s * 0.4f)); });
      }
      paint(*t, Color::white(), [&](Vec2 p) { return sdCircle(p, c, s * 0.08f); });
      break;
    case Icon::Gallery:
      paint(*t, color, [&](Vec2 p) {
        return sdRoundBox({p.x - c.x, p.y - c.y}, {s * 0.42f, s * 0.34f}, s * 0.08f);
      });
      paint(*t, light, [&](Vec2 p) { return sdCircle(p, {s * 0.34f, s * 0.6f}, s * 0.08f); });
      paint(*t, shade, [&](Vec2 p) {
        return sdPolygon(p, {{s * 0.16f, s * 0.24f},
                             {s * 0.42f, s * 0.52f},
                             {s * 0.58f, s * 0.38f},
                             {s * 0.7f, s * 0.5f},
                             {s * 0.84f, s * 0.24f}});
      });
      break;
    case Icon::Brush:
      // The handle goes first: its lower end lies about 0.16 from the head's centre, within the
      // head's 0.17 radius, so the head covers the joint.
      paint(*t, shade, [&](Vec2 p) {
        return sdSegment(p, {s * 0.78f, s * 0.82f}, {s * 0.42f, s * 0.44f}, s * 0.07f);
      });
      paint(*t, color, [&](Vec2 p) { return sdCircle(p, {s * 0.32f, s * 0.32f}, s * 0.17f); });
      paint(*t, light, [&](Vec2 p) { return sdCircle(p, {s * 0.27f, s * 0.37f}, s * 0.05f); });
      break;
    case Icon::Bag:
      // A ring between radii 0.11 and 0.18. The body painted next reaches up to 0.7 and hides the
      // lower part, leaving an arch as the handle.
      paint(*t, shade, [&](Vec2 p) {
        return std::max(sdCircle(p, {c.x, s * 0.66f}, s * 0.18f) - s * 0.0f,
                        -sdCircle(p, {c.x, s * 0.66f}, s * 0.11f));
      });
      paint(*t, color, [&](Vec2 p) {
        return sdRoundBox({p.x - c.x, p.y - s * 0.4f}, {s * 0.36f, s * 0.3f}, s * 0.08f);
      });
      paint(*t, light, [&](Vec2 p) { return sdCircle(p, {c.x, s * 0.42f}, s * 0.06f); });
      break;
    case Icon::Trophy:
      paint(*t, shade, [&](Vec2 p) {
        return sdRoundBox({p.x - c.x, p.y - s * 0.12f}, {s * 0.24f, s * 0.06f}, s * 0.03f);
      });
      paint(*t, shade, [&](Vec2 p) {
        return sdRoundBox({p.x - c.x, p.y - s * 0.26f}, {s * 0.06f, s * 0.1f}, s * 0.02f);
      });
      // Handles, then the bowl: the lower half of a disc, flat at the rim.
      paint(*t, shade, [&](Vec2 p) {
        // fabs turns a disc into its outline, here a band 0.07 wide around radius 0.1. The bowl
        // painted afterwards covers the inner parts of both rings.
        return std::min(std::fabs(sdCircle(p, {s * 0.16f, s * 0.68f}, s * 0.1f)) - s * 0.035f,
                        std::fabs(sdCircle(p, {s * 0.84f, s * 0.68f}, s * 0.1f)) - s * 0.035f);
      });
      paint(*t, color, [&](Vec2 p) {
        return std::max(sdCircle(p, {c.x, s * 0.8f}, s * 0.38f), p.y - s * 0.8f);
      });
      paint(*t, light, [&](Vec2 p) { return sdCircle(p, {s * 0.4f, s * 0.68f}, s * 0.05f); });
      break;
    case Icon::Back:
      paint(*t, color, [&](Vec2 p) {
        return std::min({sdSegment(p, {s * 0.3f, c.y}, {s * 0.78f, c.y}, s * 0.08f),
                         sdSegment(p, {s * 0.28f, c.y}, {s * 0.52f, s * 0.76f}, s * 0.08f),
                         sdSegment(p, {s * 0.28f, c.y}, {s * 0.52f, s * 0.24f}, s * 0.08f)});
      });
      break;
    case Icon::Star: {
      auto star = starPoints(c, s * 0.47f, s * 0.2f, 5);
      paint(*t, color, [&](Vec2 p) { return sdPolygon(p, star) - s * 0.02f; });
      break;
    }
    case Icon::Grid:
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i < 2 the lower row, so i = 3, the lighter tile, is at the
        // top right. Centres 0.4 apart with half sides of 0.16 leave gaps of 0.08.
        Vec2 at{s * (i % 2 == 0 ? 0.3f : 0.7f), s * (i < 2 ? 0.3f : 0.7f)};
        paint(*t, i == 3 ? light : color, [&](Vec2 p) {
          return sdRoundBox({p.x - at.x, p.y - at.y}, {s * 0.16f, s * 0.16f}, s * 0.06f);
        });
      }
      break;
    case Icon::Play:
      paint(*t, color, [&](Vec2 p) {
        return sdPolygon(p, {{s * 0.3f, s * 0.18f}, {s * 0.84f, s * 0.5f}, {s * 0.3f, s * 0.82f}}) -
               s * 0.03f;
      });
      break;
    case Icon::Heart:
      paint(*t, color, [&](Vec2 p) {
        // Two discs form the lobes, and a triangle pointing down joins them to the tip.
        float d = std::min(sdCircle(p, {s * 0.34f, s * 0.6f}, s * 0.2f),
                           sdCircle(p, {s * 0.66f, s * 0.6f}, s * 0.2f));
        return std::min(
            d, sdPolygon(p, {{s * 0.15f, s * 0.56f}, {s * 0.85f, s * 0.56f}, {s * 0.5f, s * 0.14f}}));
      });
      break;
  }
  return t;
}

// h must be at least 2, since the gradient divides by h - 1.
std::shared_ptr<eng::Texture> splashSky(int w, int h) {
  auto t = eng::Texture::make("ui/splash", w, h, Color::clear());
  // Lilac at the foot to sky blue at the top, with two soft glows for depth.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel(x, y, eng::lerp(palette::kLilac, palette::kSky, float(y) / float(h - 1)));
  // Glow radii are shares of the width on both axes, so the glows are round in the texture's own
  // pixels: at w = 90 the first has radius 40.5.
  const float s = float(w);
  // (A lambda may not capture a structured binding in every compiler the game is built with.)
  for (const std::array<float, 3>& c : std::array<std::array<float, 3>, 2>{{{0.15f, 0.7f, 0.45f}, {0.9f, 0.3f, 0.4f}}})
    paint(*t, {1, 1, 1, 0.18f}, [&](Vec2 p) { return sdCircle(p, {s * c[0], h * c[1]}, s * c[2]); });
  return t;
}

std::shared_ptr<eng::Texture> splashSlime(int w, int h) {
  auto t = eng::Texture::make("ui/splash_slime", w, h, Color::clear());
  // A squashed glossy blob resting on its base, two eyes, a smile and pink cheeks.
  const float s = float(w);
  // The centre's height follows h while the shapes scale with w, so the base meets the lower edge
  // only near a 4:3 picture. At 320 x 240 the centre is at 88.8 and the half height is 0.34 * 320
  // / 1.25 = 87, which puts the base about 1.8 px up.
  const Vec2 body{s * 0.5f, h * 0.37f};
  // Scaling y by 1.25 before measuring flattens the box to 1 / 1.25 = 80% of its height. `grow`
  // changes the extents and the corner radius together, keeping the outline parallel.
  auto blob = [&](Vec2 p, float grow) {
    return sdRoundBox({p.x - body.x, (p.y - body.y) * 1.25f}, {s * (0.46f + grow), s * (0.34f + grow)},
                      s * (0.32f + grow));
  };
  paint(*t, palette::kPinkDeep, [&](Vec2 p) { return blob(p, 0); });
  // Slightly smaller and raised by 0.035 of the width, so the deeper pink shows as a shadow, about
  // 20 px thick at the base of a 320 x 240 picture.
  paint(*t, palette::kPink, [&](Vec2 p) { return blob({p.x, p.y - s * 0.035f}, -0.035f); });
  paint(*t, {1, 1, 1, 0.75f}, [&](Vec2 p) {
    return sdRoundBox({p.x - s * 0.3f, p.y - (body.y + s * 0.2f)}, {s * 0.09f, s * 0.045f}, s * 0.045f);
  });
  paint(*t, {1, 1, 1, 0.9f}, [&](Vec2 p) { return sdCircle(p, {s * 0.2f, body.y + s * 0.17f}, s * 0.025f); });
  // The eyes mirror each other about the middle, 0.5, but both glints shift to the right, as if
  // lit from one side.
  for (float ex : {0.39f, 0.61f}) {
    paint(*t, palette::kInk, [&](Vec2 p) { return sdCircle(p, {s * ex, body.y + s * 0.06f}, s * 0.05f); });
    paint(*t, Color::white(), [&](Vec2 p) {
      return sdCircle(p, {s * (ex + 0.015f), body.y + s * 0.08f}, s * 0.016f);
    });
  }
  for (float cx : {0.28f, 0.72f})
    paint(*t, {0.95f, 0.45f, 0.6f, 0.45f}, [&](Vec2 p) {
      return sdRoundBox({p.x - s * cx, p.y - (body.y - s * 0.01f)}, {s * 0.05f, s * 0.025f}, s * 0.025f);
    });
  // The smile is a circle's outline cut off above a line just below the body's centre, which
  // leaves the lower arc.
  paint(*t, palette::kInk, [&](Vec2 p) {
    const float d = sdCircle(p, {body.x, body.y - s * 0.0f}, s * 0.075f);
    return std::max(std::fabs(d) - s * 0.014f, p.y - (body.y - s * 0.025f));
  });
  return t;
}

namespace {

// Every texture of the home screen, drawn once per process: the pixels never change after
// this, so every world shares the same read-only textures (each gets its own sprites).
const std::vector<std::shared_ptr<eng::Texture>>& homeTextures() {
  // A function-local static: the drawing runs on the first call, and other threads calling
  // meanwhile wait for it. The textures are shared between worlds, so changing a pixel later would
  // show in all of them.
  static const std::vector<std::shared_ptr<eng::Texture>> textures = [] {
    std::vector<std::shared_ptr<eng::Texture>> out;
    auto add = [&](std::shared_ptr<eng::Texture> tex) { out.push_back(std::move(tex)); };
    // The radius, 0.1875 * 256 = 48, comes from the shared constants because fitListToPanel()
    // rounds its mask by the same fraction.
    add(roundedRect("ui/panel", kPanelPixels, kPanelPixels, kPanelCornerFraction * kPanelPixels,
                    palette::kCream, eng::Color::rgb255(255, 232, 240)));
    add(roundedRect("ui/panel_dark", 256, 256, 48, eng::Color::rgb255(120, 95, 140), palette::kInk));
    struct Named {
      const char* name;
      Color top, bottom;
    };
    // Radius 40 fits within the button's half height of 47 after the inset; a lower picture would
    // need a smaller radius.
    for (const Named& b :
         {Named{"pink", palette::kPink, palette::kPinkDeep},
          Named{"mint", palette::kMint, palette::kMintDeep}, Named{"sky", palette::kSky, palette::kSkyDeep},
          Named{"lemon", palette::kLemon, palette::kLemonDeep},
          Named{"lilac", palette::kLilac, palette::kLilacDeep},
          Named{"grey", eng::Color::rgb255(222, 218, 228), eng::Color::rgb255(188, 182, 196)}})
      add(roundedRect(std::string("ui/button_") + b.name, 192, 96, 40, b.top, b.bottom));
    add(roundedRect("ui/tab", 160, 160, 36, palette::kCream, palette::kCream));
    add(roundedRect("ui/tab_on", 160, 160, 36, palette::kPink, palette::kPinkDeep));
    auto dot = eng::Texture::make("ui/dot", 32, 32, Color::clear());
    paint(*dot, eng::Color::rgb255(255, 80, 90), [](Vec2 p) { return sdCircle(p, {16, 16}, 14); });
    add(dot);
    // Clear pixels are white too, so the filtered edge stays white (no grey ring).
    auto white = eng::Texture::make("ui/dot_white", 64, 64, Color{1, 1, 1, 0});
    // blend() skips pixels without coverage, so the clear white set above survives outside the
    // disc.
    paint(*white, Color::white(), [](Vec2 p) { return sdCircle(p, {32, 32}, 30); });
    add(white);
    struct NamedIcon {
      const char* name;
      Icon kind;
      Color color;
    };
    for (const NamedIcon& i :
         {NamedIcon{"coin", Icon::Coin, palette::kLemonDeep}, NamedIcon{"gem", Icon::Gem, palette::kSkyDeep},
          NamedIcon{"gear", Icon::Gear, palette::kLilacDeep},
          NamedIcon{"wheel", Icon::Wheel, palette::kPinkDeep},
          NamedIcon{"gallery", Icon::Gallery, Color::white()},
          NamedIcon{"brush", Icon::Brush, Color::white()}, NamedIcon{"bag", Icon::Bag, Color::white()},
          NamedIcon{"trophy", Icon::Trophy, Color::white()}, NamedIcon{"back", Icon::Back, palette::kInk},
          NamedIcon{"star", Icon::Star, palette::kLemonDeep}, NamedIcon{"grid", Icon::Grid, Color::white()},
          NamedIcon{"play", Icon::Play, Color::white()}, NamedIcon{"heart", Icon::Heart, palette::kPinkDeep}})
      add(icon(std::string("ui/icon_") + i.name, i.kind, 96, i.color));
    add(splashSky(90, 185));  // a smooth gradient: drawn stretched, it stays smooth
    add(splashSlime(320, 240));
    return out;
  }();
  return textures;
}

}  // namespace

void registerHomeArt(eng::Resources& res) {
  // "ui/panel" stands for the whole set: once it is present nothing more is added, so no other
  // code should register that name first. The check is per `res`, so each world gets its own
  // sprites.
  if (res.get<eng::Sprite>("ui/panel")) return;
  for (const auto& tex : homeTextures()) {
    res.add<eng::Texture>(tex->name, tex);
    res.add<eng::Sprite>(tex->name, eng::Sprite::fromTexture(tex->name, tex));
  }
}

// Registering first lets screens ask for art in any order. An unknown name logs a warning and
// returns null.
std::shared_ptr<eng::Sprite> sprite(eng::Resources& res, const std::string& name) {
  registerHomeArt(res);
  auto s = res.get<eng::Sprite>(name);
  if (!s) eng::log::warning("home art: no sprite \"" + name + "\"");
  return s;
}

}  // namespace content::home
