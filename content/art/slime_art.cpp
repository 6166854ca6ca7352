// Slime textures and slime pictures.
#include <cmath>

#include "content/art/art.h"
#include "content/art/art_internal.h"
#include "content/art/painter.h"

namespace content::art {

namespace {

constexpr int kTex = 256;
constexpr float kTau = 6.2831853f;

// Eases from 0 at e0 to 1 at e1 and stays flat outside. e0 and e1 must differ, as their difference
// is the divisor.
float smooth(float e0, float e1, float x) {
  float t = eng::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

Color grey(float v, float a = 1) {
  return {v, v, v, a};
}

// Scattered small shapes that wrap across the edges.
template <class F>
void scatter(uint32_t seed, int count, F&& draw) {
  for (int i = 0; i < count; ++i) {
    // Each item uses four hash indices of its own, so position and the two extra numbers never
    // share a value. Shapes may cross the border, because the tiling canvas wraps them.
    Vec2 at{hash01(seed, i * 4) * kTex, hash01(seed, i * 4 + 1) * kTex};
    draw(at, hash01(seed, i * 4 + 2), hash01(seed, i * 4 + 3), i);
  }
}

Color pastel(float h) {
  // A bright, soft hue around the colour wheel.
  float r = 0.5f + 0.5f * std::cos(kTau * (h + 0.0f));
  // The three cosines sit about a third of a turn apart, and each channel stays between 0.55 and
  // 1. Hue repeats every 1, so callers may pass values such as h * 3.
  float g = 0.5f + 0.5f * std::cos(kTau * (h + 0.33f));
  float b = 0.5f + 0.5f * std::cos(kTau * (h + 0.67f));
  return {0.55f + 0.45f * r, 0.55f + 0.45f * g, 0.55f + 0.45f * b, 1};
}

void sparkle(Canvas& c, Vec2 at, float r, Color col) {
  c.fill(star(at, r, r * 0.22f, 4), {at.x - r, at.y - r, 2 * r, 2 * r}, col);
}

}  // namespace

// Matching is case-sensitive and by substring, and the first table entry found wins: "marble
// glitter" gives Marble. A name with none of the words gives Plain.
SlimePattern patternOf(const std::string& name) {
  const std::pair<const char*, SlimePattern> words[] = {
      {"marble", SlimePattern::Marble},     {"glitter", SlimePattern::Glitter},
      {"galaxy", SlimePattern::Galaxy},     {"stripes", SlimePattern::Stripes},
      {"speckles", SlimePattern::Speckles}, {"clouds", SlimePattern::Clouds},
      {"cloud", SlimePattern::Clouds},      {"clear", SlimePattern::Clear},
      {"jelly", SlimePattern::Jelly}};
  for (auto& [w, p] : words)
    if (name.find(w) != std::string::npos) return p;
  return SlimePattern::Plain;
}

// Near-white patterns: the tint (a material's colour) gives the colour; the pattern gives the
// light and dark of it, so one texture serves every colour of slime.
Canvas paintPattern(SlimePattern pattern) {
  // Each pattern gets its own seed, so their noise fields differ, while repeated calls paint the
  // same picture.
  const uint32_t seed = 1000u + uint32_t(pattern) * 7919u;
  Canvas c(kTex, kTex, Color::white(), true);
  // In every case shade comes first, because it overwrites the whole canvas and would erase shapes
  // scattered before it.
  switch (pattern) {
    case SlimePattern::Plain:
      c.shade([&](Vec2 p, Color) { return grey(0.94f + 0.06f * fbm(seed, p, 64, 3, kTex)); });
      break;
    case SlimePattern::Marble:
      c.shade([&](Vec2 p, Color) {
        float w = fbm(seed, p, 64, 5, kTex);
        // Moving 256 pixels along x or y adds exactly two full turns, so the sine meets itself at
        // the border. The noise shifts the phase by up to 9 radians, which bends the straight
        // diagonals.
        float v = std::sin((p.x + p.y) * kTau * 2 / kTex + w * 9.0f);
        // Veins lie where the sine crosses zero. The fifth power keeps them thin: at |v| = 0.5
        // only about 0.03 is left.
        float vein = std::pow(1 - std::abs(v), 5.0f);
        float soft = fbm(seed + 9, p, 32, 3, kTex);
        float k = 0.98f - 0.34f * vein - 0.08f * soft;
        return Color{k, k * 0.98f, std::min(1.0f, k * 1.02f), 1};
      });
      break;
    case SlimePattern::Clouds:
      c.shade([&](Vec2 p, Color) {
        float n = fbm(seed, p, 128, 5, kTex);
        // Noise below 0.38 gives the full blue-grey and above 0.62 pure white, so the clouds get
        // clear shapes instead of an even haze.
        float puff = smooth(0.38f, 0.62f, n);
        return mixColor(Color{0.74f, 0.78f, 0.88f, 1}, Color::white(), puff);
      });
      break;
    case SlimePattern::Galaxy:
      c.shade([&](Vec2 p, Color) {
        float n = fbm(seed, p, 128, 5, kTex);
        // Another seed, a shift and a smaller cell keep the blue areas from following the nebula.
        // Blue is mixed in last, at 60% at most, so the colours beneath still show.
        float m = fbm(seed + 5, p + Vec2{40, 17}, 64, 4, kTex);
        Color deep{0.18f, 0.16f, 0.32f, 1};
        Color nebula{0.85f, 0.62f, 0.95f, 1};
        Color blue{0.45f, 0.7f, 1.0f, 1};
        Color col = mixColor(deep, nebula, smooth(0.45f, 0.8f, n));
        return mixColor(col, blue, smooth(0.55f, 0.85f, m) * 0.6f);
      });
      scatter(seed + 1, 260, [&](Vec2 at, float s, float, int) {
        // Squaring s favours small stars: radii run from 0.6 to 1.8, but s = 0.5 gives only 0.9.
        float r = 0.6f + 1.2f * s * s;
        c.fill(circle(at, r), {at.x - r, at.y - r, 2 * r, 2 * r}, Color::white());
      });
      scatter(seed + 2, 14, [&](Vec2 at, float s, float, int) { sparkle(c, at, 4 + 5 * s, Color::white()); });
      break;
    case SlimePattern::Glitter:
      c.shade([&](Vec2 p, Color) { return grey(0.8f + 0.14f * fbm(seed, p, 32, 3, kTex)); });
      scatter(seed + 1, 2200, [&](Vec2 at, float s, float h, int) {
        float r = 0.5f + 1.1f * s;
        // About three grains in four are white. The rest have h from 0.75 to 1, so h * 3 spans
        // three quarters of the colour wheel.
        Color col = h < 0.75f ? Color::white() : mixColor(pastel(h * 3), Color::white(), 0.4f);
        c.fill(circle(at, r), {at.x - r, at.y - r, 2 * r, 2 * r}, col);
      });
      scatter(seed + 2, 60, [&](Vec2 at, float s, float, int) { sparkle(c, at, 3 + 4 * s, Color::white()); });
      break;
    case SlimePattern::Stripes:
      c.shade([&](Vec2 p, Color) {
        float t = std::fmod(p.x + p.y, 64.0f) / 64.0f;  // 256 is four periods: seamless
        // One step up minus one step down makes a dark band with soft edges, covering roughly
        // pixels 1 to 31 of each 64.
        float band = smooth(0.02f, 0.06f, t) * (1 - smooth(0.44f, 0.48f, t));
        float line = std::exp(-std::pow((t - 0.74f) * 40, 2.0f));
        float k = 1.0f - 0.32f * band;
        return grey(std::min(1.0f, k + 0.1f * line));
      });
      break;
    case SlimePattern::Speckles:
      c.shade([&](Vec2 p, Color) { return grey(0.96f + 0.04f * fbm(seed, p, 64, 3, kTex)); });
      scatter(seed + 1, 340, [&](Vec2 at, float s, float h, int) {
        float r = 1.2f + 2.2f * s;
        float a = h * kTau;
        // d is half the speck's centre line. With the cap of 0.55r it reaches 1.15r from the
        // centre, well inside the box of 2r. h sets both the direction and the colour choice
        // below.
        Vec2 d{std::cos(a) * r * 0.6f, std::sin(a) * r * 0.6f};
        Color col = h < 0.7f ? grey(0.45f + 0.25f * s) : pastel(h * 5);
        c.fill(capsule(at - d, at + d, r * 0.55f), {at.x - 2 * r, at.y - 2 * r, 4 * r, 4 * r}, col);
      });
      break;
    case SlimePattern::Clear:
      c.shade([&](Vec2 p, Color) { return grey(0.97f + 0.03f * fbm(seed, p, 128, 3, kTex)); });
      scatter(seed + 1, 50, [&](Vec2 at, float s, float, int) {
        float r = 3 + 9 * s * s;
        // Half the ring's thickness lies outside r, so the box is 2 pixels wider on each side. At
        // the largest r, 12, the overhang is about 1.1.
        c.fill(ring(at, r, std::max(1.0f, r * 0.18f)), {at.x - r - 2, at.y - r - 2, 2 * r + 4, 2 * r + 4},
               grey(0.8f));
        Vec2 hl{at.x - r * 0.35f, at.y - r * 0.35f};
        c.fill(circle(hl, r * 0.22f), {hl.x - r, hl.y - r, 2 * r, 2 * r}, Color::white());
      });
      break;
    case SlimePattern::Jelly:
      c.shade([&](Vec2 p, Color) {
        float n = fbm(seed, p, 64, 4, kTex);
        // Folding the noise through a sine draws dark lines wherever n * 18 is a multiple of pi,
        // like contour lines around the cells.
        float cells = std::abs(std::sin(n * 18));
        return grey(0.86f + 0.14f * smooth(0.2f, 0.9f, cells));
      });
      break;
  }
  return c;
}

std::shared_ptr<eng::Texture> slimeTexture(const std::string& name, Color tint) {
  const Canvas& pattern = patternCanvas(patternOf(name));
  // The tint is applied to a copy, so the canvas that patternCanvas refers to keeps its untinted
  // values for other slimes.
  Canvas c = pattern;
  // Multiplying keeps the light and dark of the pattern: white becomes the tint itself. Alpha is
  // taken from the tint alone.
  c.shade([&](Vec2, Color col) { return Color{col.r * tint.r, col.g * tint.g, col.b * tint.b, tint.a}; });
  return c.toTexture(name, true);
}

// A slime blob: a soft dome of the slime's colour and pattern, a glossy highlight, a little
// face, on a transparent square.
std::shared_ptr<eng::Texture> slimePicture(const std::string& name, SlimePattern pattern, Color color,
                                           int size) {
  const Canvas& tex = patternCanvas(pattern);
  Canvas c(size, size);
  const float s = float(size);
  Vec2 centre{s * 0.5f, s * 0.56f};
  // An ellipse forms the dome and a rounded box the flat foot. At size 100 the dome spans y 26 to
  // 86 and the foot 55 to 85; the foot's radius is half its height, so its ends are half circles.
  Sdf body = unite(ellipse(centre, {s * 0.42f, s * 0.3f}),
                   roundedBox({s * 0.08f, s * 0.55f, s * 0.84f, s * 0.3f}, s * 0.15f));
  Rect box{0, 0, s, s};
  // The shadow is painted first so that all later layers cover it.
  c.shadow(ellipse({centre.x, s * 0.86f}, {s * 0.38f, s * 0.05f}), box, {0, 0}, s * 0.04f,
           Color{0, 0, 0, 0.22f});
  Color rim = shadeBy(color, 0.72f);
  // A darker body, grown by 1.5% of the size, goes under the real one and leaves a rim. Alpha is
  // forced to 1, so a translucent colour still gives a solid slime.
  c.fill(inflate(body, s * 0.015f), box, Color{rim.r, rim.g, rim.b, 1});
  c.fill(body, box, [&](Vec2 p) {
    // The pattern is repeated 1.2 times across the picture. At size 128, p.x = 120.5 gives 289,
    // which wraps to 33. The wrap is required because Canvas::at does not check its indices.
    int tx = (int(p.x * 256 / s * 1.2f) % 256 + 256) % 256,
        ty = (int(p.y * 256 / s * 1.2f) % 256 + 256) % 256;
    Color t = tex.at(tx, ty);
    // Brightness falls from 1.08 at 30% of the height to 0.78 at 85%. Channels may pass 1 here;
    // toTexture clamps them.
    float shadeY = 1.08f - 0.3f * eng::clamp01((p.y - s * 0.3f) / (s * 0.55f));
    Color base{color.r * t.r * shadeY, color.g * t.g * shadeY, color.b * t.b * shadeY, 1};
    float edge = eng::clamp01(1 + body(p) / (s * 0.08f));  // 1 at the edge, 0 inside
    // Squaring edge keeps the pale rim light close to the outline: halfway through the fade only
    // 7% white remains.
    return mixColor(base, Color::white(), 0.28f * edge * edge);
  });
  // Gloss: a big soft highlight and a small sharp one.
  c.fill(ellipse({s * 0.36f, s * 0.38f}, {s * 0.12f, s * 0.06f}), box, Color{1, 1, 1, 0.55f});
  c.fill(circle({s * 0.28f, s * 0.42f}, s * 0.025f), box, Color{1, 1, 1, 0.9f});
  // Face.
  Color ink{0.22f, 0.15f, 0.25f, 1};
  float eyeY = s * 0.58f;
  // Each glint is painted after its eye and shifted to the upper left, the side where the gloss
  // lies.
  for (float ex : {s * 0.4f, s * 0.6f}) {
    c.fill(ellipse({ex, eyeY}, {s * 0.035f, s * 0.05f}), box, ink);
    c.fill(circle({ex - s * 0.01f, eyeY - s * 0.02f}, s * 0.012f), box, Color::white());
  }
  // The mouth is a disc with a slightly larger disc cut from its top. At size 100 a smile remains,
  // from y 66.5 to 70 at its middle.
  c.fill(subtract(circle({s * 0.5f, s * 0.64f}, s * 0.06f), circle({s * 0.5f, s * 0.6f}, s * 0.065f)), box,
         ink);
  // The cheeks are translucent, so the body's pattern and shading show through.
  c.fill(ellipse({s * 0.33f, s * 0.67f}, {s * 0.05f, s * 0.025f}), box, Color{1, 0.45f, 0.55f, 0.45f});
  c.fill(ellipse({s * 0.67f, s * 0.67f}, {s * 0.05f, s * 0.025f}), box, Color{1, 0.45f, 0.55f, 0.45f});
  return c.toTexture(name);
}

}  // namespace content::art
