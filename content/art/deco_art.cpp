// Decoration pictures and their seamless textures.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "content/art/art_internal.h"

namespace content::art {

namespace {

// One full turn in radians. The motif code divides it by 5 for petals and by 6 for orange
// segments.
constexpr float kTau = 6.2831853f;

enum class Motif {
  None,
  Stars,
  Hearts,
  Sprinkles,
  Confetti,
  Bubbles,
  Flowers,
  Dots,
  Moons,
  Fruit,
  Candy,
  Sparkles,
  Butterflies
};

// Takes the name by value because it is lower-cased in place. Matching is by substring, so "Pink
// Hearts" gives Hearts; a name with no known word, or an empty one, gives None.
Motif motifOf(std::string name) {
  // std::tolower is undefined for negative values, so each char passes through unsigned char
  // first.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char ch) { return char(std::tolower(ch)); });
  // The first match in table order wins: "star fruit" gives Stars. The words are lower-case stems,
  // so singular and plural both match; "butterfl" covers butterfly and butterflies.
  const std::pair<const char*, Motif> words[] = {
      {"star", Motif::Stars},        {"heart", Motif::Hearts},     {"sprinkle", Motif::Sprinkles},
      {"confetti", Motif::Confetti}, {"bubble", Motif::Bubbles},   {"flower", Motif::Flowers},
      {"dot", Motif::Dots},          {"moon", Motif::Moons},       {"fruit", Motif::Fruit},
      {"candy", Motif::Candy},       {"sparkle", Motif::Sparkles}, {"butterfl", Motif::Butterflies}};
  for (auto& [w, m] : words)
    if (name.find(w) != std::string::npos) return m;
  return Motif::None;
}

// drawMotif scales pick to an index for exactly these six entries, so a change in their number
// needs a change to its factor.
const Color kRainbow[] = {hex(0xff6b8b), hex(0xffb34d), hex(0xffe066),
                          hex(0x6fdc8c), hex(0x5cc8ff), hex(0xb18cff)};

Vec2 rotate(Vec2 v, float a) {
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// The argument is half the side of the square. drawMotif passes the motif's full size, so its box
// is twice as wide as the motif, leaving room for outlines and turned corners.
Rect around(Vec2 c, float r) {
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// One white shape with a thin soft grey edge: it reads on white and takes any colour.
void whiteShape(Canvas& c, const Sdf& s, Rect b) {
  // The larger grey shape goes first; the white one then covers all but a rim of 1.2 pixels. In
  // the other order the grey would hide the white.
  c.fill(inflate(s, 1.2f), b, Color{0.8f, 0.8f, 0.8f, 1});
  c.fill(s, b, Color::white());
}

// Same layering as whiteShape, but the rim is a darker version of the fill. With white set, col is
// ignored.
void shape(Canvas& c, const Sdf& s, Rect b, Color col, bool white) {
  if (white) return whiteShape(c, s, b);
  c.fill(inflate(s, 1.2f), b, shadeBy(col, 0.7f));
  c.fill(s, b, col);
}

// A motif centred at `at`, about `size` pixels across, turned by `angle`; `pick` chooses among
// a motif's variants and colours.
void drawMotif(Canvas& c, Motif m, Vec2 at, float size, float angle, Color col, bool white, float pick) {
  const float r = size * 0.5f;
  const Rect b = around(at, size);
  // pick must lie in 0 to 1. The factor 5.999 keeps the index at 5 even when pick is exactly 1,
  // which hash01 can return.
  Color rainbow = kRainbow[int(pick * 5.999f)];
  switch (m) {
    case Motif::None:
      break;
    case Motif::Stars:
      shape(c, star(at, r, r * 0.45f, 5, angle * 0.3f), b, col, white);
      break;
    case Motif::Hearts:
      shape(c, heart(at, size), b, col, white);
      break;
    case Motif::Sprinkles: {
      // d is half the centre line. For size 40, r is 20, d is 14 long and the caps add 4 at each
      // end, so the sprinkle is 36 long.
      Vec2 d = rotate({r * 0.7f, 0}, angle);
      c.fill(capsule(at - d, at + d, r * 0.2f), b, white ? Color::white() : rainbow);
      break;
    }
    case Motif::Confetti: {
      // The corners must follow the outline in order, or polygon would describe a crossed shape.
      // Each offset is turned before `at` is added, so the piece spins about its own centre.
      std::vector<Vec2> q = {
          at + rotate({-r * 0.55f, -r * 0.35f}, angle), at + rotate({r * 0.55f, -r * 0.35f}, angle),
          at + rotate({r * 0.55f, r * 0.35f}, angle), at + rotate({-r * 0.55f, r * 0.35f}, angle)};
      c.fill(polygon(q), b, white ? Color::white() : mixColor(rainbow, col, 0.2f));
      break;
    }
    case Motif::Bubbles: {
      Color edge = white ? Color{0.82f, 0.82f, 0.82f, 1} : shadeBy(col, 0.75f);
      // Body, rim, highlight, in that order. The body is translucent and the ring straddles its
      // edge; the 1.5 pixel minimum keeps the rim visible on small bubbles.
      c.fill(circle(at, r * 0.9f), b, white ? Color{1, 1, 1, 0.55f} : Color{col.r, col.g, col.b, 0.45f});
      c.fill(ring(at, r * 0.9f, std::max(1.5f, r * 0.12f)), b, edge);
      // This offset is not turned by angle, so every bubble is lit from the upper left.
      Vec2 hl = at + Vec2{-r * 0.35f, -r * 0.35f};
      c.fill(ellipse(hl, {r * 0.22f, r * 0.14f}), b, Color::white());
      break;
    }
    case Motif::Flowers: {
      // The first petal starts the union and the loop adds four more at 72 degree steps. Joining
      // them before drawing puts one outline round the whole flower instead of a rim across each
      // overlap.
      Sdf petals = circle(at + rotate({r * 0.5f, 0}, angle), r * 0.38f);
      for (int i = 1; i < 5; ++i)
        petals = unite(petals, circle(at + rotate({r * 0.5f, 0}, angle + float(i) * kTau / 5), r * 0.38f));
      shape(c, petals, b, col, white);
      // Covers the small gap the petals leave in the middle, so it has to come after them.
      c.fill(circle(at, r * 0.3f), b, white ? Color{0.92f, 0.92f, 0.92f, 1} : hex(0xffd84d));
      break;
    }
    case Motif::Dots:
      shape(c, circle(at, r * 0.6f), b, col, white);
      break;
    case Motif::Moons: {
      // The cutting disc sits about 0.45r off centre with radius 0.62r. It breaks through one side
      // and leaves a crescent reaching from about 0.17r to 0.75r on the other.
      Vec2 off = rotate({r * 0.4f, -r * 0.2f}, angle);
      shape(c, subtract(circle(at, r * 0.75f), circle(at + off, r * 0.62f)), b, col, white);
      break;
    }
    case Motif::Fruit: {
      // Here pick only chooses the kind of fruit. decorationPicture passes 0.1, 0.55 and 0.8, so
      // it shows one large strawberry and two small orange slices.
      if (pick < 0.5f) {  // a strawberry
        Sdf berry = unite(circle(at + Vec2{0, -r * 0.1f}, r * 0.55f),
                          polygon({at + Vec2{-r * 0.55f, -r * 0.1f}, at + Vec2{r * 0.55f, -r * 0.1f},
                                   at + Vec2{0, r * 0.8f}}));
        shape(c, berry, b, white ? col : hex(0xff4f6d), white);
        for (int i = 0; i < 6; ++i) {
          // The seeds 7 and 9 are fixed, so every strawberry has the same speckle layout, scaled
          // by r.
          Vec2 s = at + Vec2{(hash01(7, i) - 0.5f) * r * 0.7f, (hash01(9, i) - 0.3f) * r * 0.7f};
          c.fill(ellipse(s, {r * 0.05f, r * 0.08f}), b,
                 white ? Color{0.86f, 0.86f, 0.86f, 1} : hex(0xffe58a));
        }
        c.fill(star(at + Vec2{0, -r * 0.62f}, r * 0.4f, r * 0.15f, 5), b,
               white ? Color{0.9f, 0.9f, 0.9f, 1} : hex(0x4cc26a));
      } else {  // an orange slice
        shape(c, circle(at, r * 0.75f), b, white ? col : hex(0xffa53d), white);
        c.fill(circle(at, r * 0.6f), b, white ? Color{0.93f, 0.93f, 0.93f, 1} : hex(0xffd27a));
        for (int i = 0; i < 6; ++i) {
          Vec2 d = rotate({r * 0.55f, 0}, angle + float(i) * kTau / 6);
          c.fill(capsule(at, at + d, r * 0.025f), b, white ? Color{0.84f, 0.84f, 0.84f, 1} : hex(0xfff1c9));
        }
      }
      break;
    }
    case Motif::Candy: {
      Vec2 d = rotate({r * 0.72f, 0}, angle), n = rotate({0, r * 0.35f}, angle);
      Color body = white ? Color::white() : rainbow;
      Color wrap = white ? Color{0.9f, 0.9f, 0.9f, 1} : shadeBy(rainbow, 1.4f);
      // The wrapper ends go under the body. Their inner tips lie 0.324r from the centre, inside
      // the body's smaller radius of 0.33r, so no gap shows at any angle.
      c.fill(polygon({at + d * 0.45f, at + d + n, at + d - n}), b, wrap);
      c.fill(polygon({at - d * 0.45f, at - d - n, at - d + n}), b, wrap);
      shape(c, ellipse(at, {r * 0.45f, r * 0.33f}), b, body, white);
      if (!white)
        for (float t : {-0.2f, 0.15f})
          c.fill(capsule(at + d * t - n * 0.7f, at + d * (t + 0.12f) + n * 0.7f, r * 0.05f), b,
                 Color{1, 1, 1, 0.8f});
      break;
    }
    case Motif::Sparkles:
      shape(c, star(at, r, r * 0.18f, 4, angle * 0.2f), b, col, white);
      break;
    case Motif::Butterflies: {
      Color wing = white ? Color::white() : col;
      Color wing2 = white ? Color{0.94f, 0.94f, 0.94f, 1} : shadeBy(col, 1.35f);
      // sx mirrors the wings left and right. Their offsets turn with angle; the body, drawn
      // afterwards, covers the seam between the two sides.
      for (float sx : {-1.0f, 1.0f}) {
        shape(c, ellipse(at + rotate({sx * r * 0.38f, -r * 0.22f}, angle), {r * 0.36f, r * 0.3f}), b, wing,
              white);
        shape(c, ellipse(at + rotate({sx * r * 0.3f, r * 0.28f}, angle), {r * 0.25f, r * 0.22f}), b, wing2,
              white);
      }
      Vec2 up = rotate({0, -r * 0.45f}, angle);
      c.fill(capsule(at - up, at + up, r * 0.07f), b, white ? Color{0.72f, 0.72f, 0.72f, 1} : hex(0x4a3a5a));
      break;
    }
  }
}

}  // namespace

std::shared_ptr<eng::Texture> decorationPicture(const std::string& name, const std::string& motifName,
                                                Color color, bool white, int size) {
  Motif m = motifOf(motifName);
  Canvas c(size, size);
  const float s = float(size);
  // A fully transparent colour would make the sign invisible, so grey replaces it.
  if (m == Motif::None) {
    // "No decoration": an empty circle, struck through.
    Color g = color.a > 0 ? color : Color{0.8f, 0.8f, 0.8f, 1};
    c.fill(ring({s / 2, s / 2}, s * 0.33f, s * 0.07f), {0, 0, s, s}, g);
    c.fill(capsule({s * 0.28f, s * 0.72f}, {s * 0.72f, s * 0.28f}, s * 0.035f), {0, 0, s, s}, g);
    return c.toTexture(name);
  }
  // One big motif and two small companions.
  drawMotif(c, m, {s * 0.46f, s * 0.52f}, s * 0.56f, 0.2f, color, white, 0.1f);
  // The fixed picks 0.1, 0.55 and 0.8 select rainbow entries 0, 3 and 4, so motifs that use the
  // rainbow show three different colours.
  drawMotif(c, m, {s * 0.8f, s * 0.22f}, s * 0.24f, 1.1f, color, white, 0.55f);
  drawMotif(c, m, {s * 0.18f, s * 0.18f}, s * 0.18f, 2.3f, color, white, 0.8f);
  return c.toTexture(name);
}

// With Motif::None the canvas stays fully transparent. The seed is constant, so the same arguments
// give the same layout each time.
std::shared_ptr<eng::Texture> decorationTexture(const std::string& name, const std::string& motifName,
                                                Color color, bool white) {
  Motif m = motifOf(motifName);
  Canvas c(256, 256, Color::clear(), true);
  if (m != Motif::None) {
    // A jittered grid so the motifs spread evenly and the texture tiles.
    const int cells = m == Motif::Sprinkles || m == Motif::Confetti || m == Motif::Dots ? 7 : 5;
    const float cell = 256.0f / float(cells);
    uint32_t seed = 4242;
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        int k = j * cells + i;
        // The jitter keeps each centre in the middle half of its cell. With 5 cells of 51.2
        // pixels, column 2 gives x from 115.2 to 140.8.
        Vec2 at{(float(i) + 0.25f + 0.5f * hash01(seed, k * 3)) * cell,
                (float(j) + 0.25f + 0.5f * hash01(seed, k * 3 + 1)) * cell};
        // Sizes run from 0.45 to 0.75 of a cell. Separate seeds keep size, angle and pick
        // unrelated to each other and to the position.
        float size = cell * (0.45f + 0.3f * hash01(seed + 1, k));
        drawMotif(c, m, at, size, hash01(seed + 2, k) * kTau, color, white, hash01(seed + 3, k));
      }
  }
  return c.toTexture(name, true);
}

}  // namespace content::art
