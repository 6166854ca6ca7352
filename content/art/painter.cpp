/*
 * Turns signed-distance shapes into pixels on a float RGBA buffer and packs that buffer into an
 * 8-bit texture. The shape functions return closures, and the combining ones wrap them in new
 * closures, so nothing is drawn until a fill or a shadow samples them. Those calls walk a box of
 * pixel centres, turn distance into coverage and pass each pixel to blend, so call order is layer
 * order. The noise functions hold no state: equal arguments give equal values.
 */
#include "content/art/painter.h"

#include <algorithm>
#include <cmath>

namespace content::art {

namespace {
constexpr float kPi = 3.14159265358979f;

// Each step is reversible, as the multipliers are odd, so different inputs never collide. Zero
// maps to zero.
uint32_t mixBits(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
float len(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot2(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
}  // namespace

// Both sizes must be positive; the product is taken in size_t so it cannot overflow int.
Canvas::Canvas(int w, int h, Color fill, bool tiling)
    : w_(w), h_(h), tiling_(tiling), px_(size_t(w) * size_t(h), fill) {}

void Canvas::blend(int x, int y, Color c, float coverage) {
  if (tiling_) {
    // C++ remainders keep the sign, hence the second step. On a width of 256, x = -3 gives -3,
    // then 253; x = 258 gives 2.
    x = ((x % w_) + w_) % w_;
    y = ((y % h_) + h_) % h_;
  } else if (x < 0 || y < 0 || x >= w_ || y >= h_) {
    return;
  }
  float a = eng::clamp01(c.a * coverage);
  if (a <= 0) return;
  Color& d = px_[size_t(y) * size_t(w_) + size_t(x)];
  float outA = a + d.a * (1 - a);
  if (outA <= 1e-6f) return;
  // Colours are stored without alpha multiplied in, so each side is weighted by its alpha and the
  // sum divided by outA. Over a clear pixel the result is exactly c's colour, with no fringe from
  // the hidden one.
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

template <class F>
void Canvas::forBounds(Rect b, F&& f) {
  // The extra pixel on each side leaves room for the soft edge. x1 and y1 are exclusive.
  int x0 = int(std::floor(b.x)) - 1, y0 = int(std::floor(b.y)) - 1;
  int x1 = int(std::ceil(b.x + b.w)) + 1, y1 = int(std::ceil(b.y + b.h)) + 1;
  // A tiling canvas keeps the box unclipped: f sees positions beyond the border, and blend wraps
  // the pixel to the opposite side.
  if (!tiling_) {
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w_, x1);
    y1 = std::min(h_, y1);
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f(x, y, Vec2{float(x) + 0.5f, float(y) + 0.5f});
}

void Canvas::fill(const Sdf& sdf, Rect bounds, Color color) {
  forBounds(bounds, [&](int x, int y, Vec2 p) {
    // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a pixel outside.
    float cover = eng::clamp01(0.5f - sdf(p));
    if (cover > 0) blend(x, y, color, cover);
  });
}

void Canvas::fill(const Sdf& sdf, Rect bounds, const std::function<Color(Vec2)>& color) {
  forBounds(bounds, [&](int x, int y, Vec2 p) {
    float cover = eng::clamp01(0.5f - sdf(p));
    if (cover > 0) blend(x, y, color(p), cover);
  });
}

void Canvas::shadow(const Sdf& sdf, Rect bounds, Vec2 offset, float softness, Color color) {
  Rect b{bounds.x + offset.x - softness, bounds.y + offset.y - softness, bounds.w + 2 * softness,
         bounds.h + 2 * softness};
  forBounds(b, [&](int x, int y, Vec2 p) {
    float d = sdf(p - offset);
    // With softness 10 the ramp runs from 1 at 5 pixels inside to 0 at 5 pixels outside. The
    // minimum of 1 prevents division by zero.
    float cover = eng::clamp01(0.5f - d / std::max(1.0f, softness));
    cover = cover * cover * (3 - 2 * cover);
    if (cover > 0) blend(x, y, color, cover);
  });
}

// Replaces each pixel, alpha included, without blending.
void Canvas::shade(const std::function<Color(Vec2, Color)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) set(x, y, f(Vec2{float(x) + 0.5f, float(y) + 0.5f}, at(x, y)));
}

std::shared_ptr<eng::Texture> Canvas::toTexture(const std::string& name, bool repeat) const {
  auto t = std::make_shared<eng::Texture>();
  t->name = name;
  t->width = w_;
  t->height = h_;
  t->repeat = repeat;
  t->rgba.resize(size_t(w_) * size_t(h_) * 4);
  // Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp comes first, so 1 gives 255 and does
  // not wrap.
  auto q = [](float v) { return uint8_t(eng::clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < h_; ++y) {
    int row = h_ - 1 - y;  // the engine's row 0 is the bottom
    for (int x = 0; x < w_; ++x) {
      const Color& c = px_[size_t(y) * size_t(w_) + size_t(x)];
      uint8_t* p = &t->rgba[(size_t(row) * size_t(w_) + size_t(x)) * 4];
      p[0] = q(c.r);
      p[1] = q(c.g);
      p[2] = q(c.b);
      p[3] = q(c.a);
    }
  }
  return t;
}

// ===== shapes ======================================================================

Sdf circle(Vec2 c, float r) {
  return [=](Vec2 p) { return len(p - c) - r; };
}

Sdf ellipse(Vec2 c, Vec2 radii) {
  // A good-enough distance: the scaled circle's, corrected by the gradient length.
  return [=](Vec2 p) {
    Vec2 d{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    float k = len(d);
    // At the centre the gradient vanishes, so the distance to the nearest edge is returned
    // directly.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    Vec2 g{d.x / radii.x, d.y / radii.y};
    return (k - 1) * k / std::max(1e-6f, len(g));
  };
}

Sdf roundedBox(Rect r, float radius) {
  Vec2 c = r.center();
  Vec2 half{r.w * 0.5f - radius, r.h * 0.5f - radius};
  return [=](Vec2 p) {
    // Taking absolute values folds the four quadrants into one. For a 20 by 10 box with radius 2,
    // a point 12 right of the centre gives q = (4, -3) and a distance of 2.
    Vec2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
    Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Sdf capsule(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    // h is the nearest point's place along the segment. The clamp makes the ends round, and the
    // floor turns a zero-length capsule into a circle.
    float h = eng::clamp01(dot2(pa, ba) / std::max(1e-6f, dot2(ba, ba)));
    return len(pa - ba * h) - r;
  };
}

// Needs at least one point, since v[0] is read at once. The outline closes itself because j starts
// at the last point.
Sdf polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    float d = dot2(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * eng::clamp01(dot2(w, e) / std::max(1e-9f, dot2(e, e)));
      d = std::min(d, dot2(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // Each edge crossed by a horizontal ray from p flips the sign, so an odd count means inside.
      // The half-open height test counts a shared corner once.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Sdf star(Vec2 c, float outer, float inner, int points, float turn) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starting at -pi/2 points the first tip up, as y runs down. Five points give ten corners, 36
    // degrees apart.
    float a = -kPi / 2 + turn + float(i) * kPi / float(points);
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return polygon(std::move(v));
}

Sdf heart(Vec2 c, float size) {
  // Two circles and a point below, joined: the classic sticker heart.
  float r = size * 0.3f;
  Sdf lobes = unite(circle({c.x - size * 0.24f, c.y - size * 0.12f}, r),
                    circle({c.x + size * 0.24f, c.y - size * 0.12f}, r));
  Sdf tip = polygon({{c.x - size * 0.5f, c.y - size * 0.02f},
                     {c.x + size * 0.5f, c.y - size * 0.02f},
                     {c.x, c.y + size * 0.48f}});
  return unite(lobes, inflate(tip, -0.0f));
}

Sdf ring(Vec2 c, float r, float thickness) {
  // r is the middle of the band: r 10 and thickness 4 cover 8 to 12.
  return [=](Vec2 p) { return std::abs(len(p - c) - r) - thickness * 0.5f; };
}

Sdf unite(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf inflate(Sdf a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}

// ===== noise =======================================================================

float hash01(uint32_t seed, int i) {
  // The 24-bit mask keeps the integer exact in a float. Both 0 and 1 can be returned.
  return float(mixBits(seed ^ mixBits(uint32_t(i) * 0x9e3779b9u)) & 0xffffff) / float(0xffffff);
}

float valueNoise(uint32_t seed, Vec2 p, float cell, int period) {
  float x = p.x / cell, y = p.y / cell;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  // Lattice indices wrap after this many cells: period 256 with cell 64 gives 4. For a seamless
  // repeat the period must be a whole multiple of cell.
  int cells = period > 0 ? std::max(1, int(std::lround(float(period) / cell))) : 0;
  auto at = [&](int i, int j) {
    if (cells) {
      i = ((i % cells) + cells) % cells;
      j = ((j % cells) + cells) % cells;
    }
    return hash01(seed, i * 7919 + j * 104729);
  };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = eng::lerp(at(x0, y0), at(x0 + 1, y0), sx);
  float b = eng::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return eng::lerp(a, b, sy);
}

float fbm(uint32_t seed, Vec2 p, float cell, int octaves, int period) {
  float sum = 0, amp = 0.5f, norm = 0;
  // Each octave halves cell and strength, stopping below one pixel. Dividing by norm keeps the
  // result in 0 to 1.
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += valueNoise(seed + uint32_t(o) * 131u, p, cell, period) * amp;
    norm += amp;
    amp *= 0.5f;
    cell *= 0.5f;
  }
  return norm > 0 ? sum / norm : 0;
}

Color hex(uint32_t rgb, float a) {
  return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
          a};
}

Color mixColor(Color a, Color b, float t) {
  return eng::lerp(a, b, eng::clamp01(t));
}

Color shadeBy(Color c, float k) {
  if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
  // For k = 1.4 a channel of 0.5 moves 40% towards white, to 0.7; from k = 2 up the result is
  // white.
  float t = eng::clamp01(k - 1);
  return {eng::lerp(c.r, 1.0f, t), eng::lerp(c.g, 1.0f, t), eng::lerp(c.b, 1.0f, t), c.a};
}

}  // namespace content::art
