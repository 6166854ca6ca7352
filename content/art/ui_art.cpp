// Interface pictures: coin, gem, buttons, panels, icons, tabs, badges, particles.
#include <cmath>
#include <functional>
#include <map>

#include "content/art/art.h"
#include "content/art/art_internal.h"

namespace content::art {

namespace {

constexpr float kTau = 6.2831853f;

// Layers go back to front: a later fill covers the earlier ones, so the order of the calls
// matters. Every length is a fraction of n, which keeps the proportions the same at any size. y
// grows downward, so the shine at 0.3 sits near the top.
Canvas coin(int n) {
  Canvas c(n, n);
  float s = float(n);
  Vec2 m{s / 2, s / 2};
  Rect b{0, 0, s, s};
  // The shadow disc is smaller than the coin (0.42 against 0.44) but sits 0.03 lower, so its lower
  // edge reaches 0.95 while the coin ends at 0.94. Before softening it shows only at the bottom.
  c.shadow(circle(m, s * 0.42f), b, {0, s * 0.03f}, s * 0.04f, Color{0.4f, 0.25f, 0, 0.35f});
  c.fill(circle(m, s * 0.44f), b, hex(0xd99a1e));
  // The gradient spans exactly this disc: its top is at 0.5 - 0.4 = 0.1 and its height is 0.8. At
  // n = 128 it runs from y = 12.8 to y = 115.2.
  c.fill(circle(m, s * 0.4f), b,
         [&](Vec2 p) { return mixColor(hex(0xffe27a), hex(0xf5b82e), (p.y - s * 0.1f) / (s * 0.8f)); });
  c.fill(ring(m, s * 0.31f, s * 0.025f), b, hex(0xe0a227));
  // The darker star goes first and 0.01 lower, so the pale star on top leaves a thin edge of it
  // visible below, like relief.
  c.fill(star(m + Vec2{0, s * 0.01f}, s * 0.2f, s * 0.09f), b, hex(0xe9a91f));
  c.fill(star(m, s * 0.2f, s * 0.09f), b, hex(0xfff4c2));
  c.fill(ellipse({s * 0.36f, s * 0.3f}, {s * 0.1f, s * 0.05f}), b, Color{1, 1, 1, 0.6f});
  return c;
}

Canvas gem(int n) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  // The outline is tl, tr, mr, bot, ml. The points t1, t2, c1 and c2 are shared by neighbouring
  // facets, so the six facets tile the outline without gaps; moving one point reshapes the facets
  // that use it.
  Vec2 tl{s * 0.22f, s * 0.3f}, tr{s * 0.78f, s * 0.3f}, ml{s * 0.1f, s * 0.42f}, mr{s * 0.9f, s * 0.42f},
      bot{s * 0.5f, s * 0.9f}, t1{s * 0.38f, s * 0.3f}, t2{s * 0.62f, s * 0.3f}, c1{s * 0.34f, s * 0.42f},
      c2{s * 0.66f, s * 0.42f};
  c.shadow(polygon({tl, tr, mr, bot, ml}), b, {0, s * 0.03f}, s * 0.04f, Color{0.3f, 0, 0.3f, 0.3f});
  // The facets cover the outline itself, so what stays visible of this slightly larger shape is a
  // dark rim 0.02 wide.
  c.fill(inflate(polygon({tl, tr, mr, bot, ml}), s * 0.02f), b, hex(0xa02a8a));
  const std::pair<std::vector<Vec2>, uint32_t> facets[] = {
      {{tl, t1, c1, ml}, 0xff8fd8}, {{t1, t2, c2, c1}, 0xffc2ee}, {{t2, tr, mr, c2}, 0xff7ccd},
      {{ml, c1, bot}, 0xe04fb5},    {{c1, c2, bot}, 0xff6ec7},    {{c2, mr, bot}, 0xc93a9e}};
  for (auto& [pts, col] : facets) c.fill(polygon(pts), b, hex(col));
  c.fill(star({s * 0.36f, s * 0.36f}, s * 0.08f, s * 0.015f, 4), b, Color::white());
  return c;
}

// A glossy pill button in `color`: lighter on top, a darker lip below, a shine.
Canvas button(Color color, int w = 256, int h = 112) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  Rect b{0, 0, fw, fh};
  float r = fh * 0.42f;
  // The lip spans 0.1 to 0.96 of the height and the face drawn over it 0.04 to 0.84, so a strip of
  // 0.12 stays visible below. At h = 112 that is about 13 pixels.
  c.fill(roundedBox({fw * 0.03f, fh * 0.1f, fw * 0.94f, fh * 0.86f}, r), b, shadeBy(color, 0.72f));
  c.fill(roundedBox({fw * 0.03f, fh * 0.04f, fw * 0.94f, fh * 0.8f}, r), b,
         [&](Vec2 p) { return mixColor(shadeBy(color, 1.25f), color, (p.y - fh * 0.04f) / (fh * 0.8f)); });
  c.fill(roundedBox({fw * 0.1f, fh * 0.12f, fw * 0.8f, fh * 0.2f}, fh * 0.1f), b, Color{1, 1, 1, 0.45f});
  return c;
}

Canvas panel(Color fill, Color border, int n = 256) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  c.shadow(roundedBox({s * 0.05f, s * 0.05f, s * 0.9f, s * 0.9f}, s * 0.14f), b, {0, s * 0.02f}, s * 0.03f,
           Color{0.35f, 0.2f, 0.35f, 0.25f});
  // The border box exceeds the fill box by 0.03 on each side, and its corner radius is larger by
  // the same 0.03. Both corners then share a centre (0.04 + 0.15 = 0.07 + 0.12 = 0.19), which
  // keeps the border equally wide around the bends. Change the insets and radii together.
  c.fill(roundedBox({s * 0.04f, s * 0.04f, s * 0.92f, s * 0.9f}, s * 0.15f), b, border);
  c.fill(roundedBox({s * 0.07f, s * 0.07f, s * 0.86f, s * 0.84f}, s * 0.12f), b, fill);
  return c;
}

// White icons on transparent (tinted where they are used), with a soft shadow.
Canvas icon(const std::function<Sdf(float)>& make, int n = 128) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  // `make` gets the side length in pixels and returns the shape in the same units. The one shape
  // serves both the shadow and the fill, so the two match.
  Sdf shape = make(s);
  c.shadow(shape, b, {0, s * 0.025f}, s * 0.03f, Color{0, 0, 0, 0.25f});
  c.fill(shape, b, Color::white());
  return c;
}

Sdf gear(float s) {
  Vec2 m{s / 2, s / 2};
  Sdf g = circle(m, s * 0.28f);
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * kTau / 8;
    Vec2 d{std::cos(a), std::sin(a)};
    // A tooth starts at 0.22, inside the disc of radius 0.28, so the union has no seam. The eight
    // teeth stand an eighth of a turn apart.
    g = unite(g, capsule(m + d * (s * 0.22f), m + d * (s * 0.34f), s * 0.06f));
  }
  // The hole is cut after the teeth are joined, so nothing united earlier can fill it again.
  return subtract(g, circle(m, s * 0.12f));
}

Sdf house(float s) {
  Sdf roof = polygon({{s * 0.5f, s * 0.14f}, {s * 0.88f, s * 0.48f}, {s * 0.12f, s * 0.48f}});
  Sdf body = roundedBox({s * 0.22f, s * 0.44f, s * 0.56f, s * 0.42f}, s * 0.04f);
  // The roof's base at 0.48 overlaps the body's top at 0.44, which joins the two. The door reaches
  // down to 0.88, past the body's end at 0.86, so the cut opens at the bottom instead of leaving a
  // sill.
  return subtract(unite(inflate(roof, s * 0.03f), body),
                  roundedBox({s * 0.43f, s * 0.62f, s * 0.14f, s * 0.26f}, s * 0.03f));
}

Sdf arrowBack(float s) {
  float t = s * 0.07f;
  // The shaft and both head strokes start at the same point, (0.28, 0.5), so the round ends
  // coincide and form one clean tip.
  return unite(capsule({s * 0.28f, s * 0.5f}, {s * 0.74f, s * 0.5f}, t),
               unite(capsule({s * 0.28f, s * 0.5f}, {s * 0.5f, s * 0.28f}, t),
                     capsule({s * 0.28f, s * 0.5f}, {s * 0.5f, s * 0.72f}, t)));
}

Sdf cross(float s) {
  float t = s * 0.08f;
  return unite(capsule({s * 0.28f, s * 0.28f}, {s * 0.72f, s * 0.72f}, t),
               capsule({s * 0.72f, s * 0.28f}, {s * 0.28f, s * 0.72f}, t));
}

Sdf check(float s) {
  float t = s * 0.08f;
  // The end of the short stroke is the start of the long one, which makes the corner a single
  // round joint.
  return unite(capsule({s * 0.24f, s * 0.52f}, {s * 0.42f, s * 0.7f}, t),
               capsule({s * 0.42f, s * 0.7f}, {s * 0.78f, s * 0.3f}, t));
}

Sdf plus(float s) {
  float t = s * 0.08f;
  return unite(capsule({s * 0.5f, s * 0.24f}, {s * 0.5f, s * 0.76f}, t),
               capsule({s * 0.24f, s * 0.5f}, {s * 0.76f, s * 0.5f}, t));
}

Sdf play(float s) {
  // Inflating the triangle rounds its corners. Its centroid lies at x = (0.36 + 0.76 + 0.36) / 3 =
  // 0.49, close to the middle of the picture, although its bounding box is centred at 0.56.
  return inflate(polygon({{s * 0.36f, s * 0.26f}, {s * 0.76f, s * 0.5f}, {s * 0.36f, s * 0.74f}}), s * 0.04f);
}

Sdf lock(float s) {
  Sdf body = roundedBox({s * 0.24f, s * 0.44f, s * 0.52f, s * 0.42f}, s * 0.07f);
  Sdf shackle =
      subtract(ring({s * 0.5f, s * 0.42f}, s * 0.16f, s * 0.08f), roundedBox({0, s * 0.44f, s, s}, 0));
  // The legs stand at 0.34 and 0.66, which is 0.5 plus and minus the ring's radius of 0.16. They
  // run from the ring's centre height down to 0.5, inside the body that begins at 0.44, and so tie
  // the arch to it.
  Sdf legs = unite(capsule({s * 0.34f, s * 0.42f}, {s * 0.34f, s * 0.5f}, s * 0.04f),
                   capsule({s * 0.66f, s * 0.42f}, {s * 0.66f, s * 0.5f}, s * 0.04f));
  // The keyhole is subtracted from the finished union; cutting it from one part earlier could let
  // another part cover it.
  return subtract(unite(unite(body, shackle), legs),
                  unite(circle({s * 0.5f, s * 0.6f}, s * 0.05f),
                        capsule({s * 0.5f, s * 0.6f}, {s * 0.5f, s * 0.72f}, s * 0.025f)));
}

Sdf video(float s) {
  Sdf body = roundedBox({s * 0.14f, s * 0.3f, s * 0.5f, s * 0.4f}, s * 0.07f);
  Sdf lens = polygon(
      {{s * 0.62f, s * 0.45f}, {s * 0.86f, s * 0.32f}, {s * 0.86f, s * 0.68f}, {s * 0.62f, s * 0.55f}});
  // The lens starts at 0.62 and the body ends at 0.64, so they overlap and read as one shape.
  return unite(body, inflate(lens, s * 0.02f));
}

Sdf bag(float s) {
  Sdf body = roundedBox({s * 0.2f, s * 0.36f, s * 0.6f, s * 0.5f}, s * 0.08f);
  Sdf handle =
      subtract(ring({s * 0.5f, s * 0.36f}, s * 0.15f, s * 0.06f), roundedBox({0, s * 0.36f, s, s}, 0));
  // The ring is centred on the body's top edge, so its upper half stands out as the handle.
  return unite(body, handle);
}

Sdf speaker(float s, bool on) {
  Sdf box = polygon({{s * 0.16f, s * 0.4f},
                     {s * 0.3f, s * 0.4f},
                     {s * 0.5f, s * 0.22f},
                     {s * 0.5f, s * 0.78f},
                     {s * 0.3f, s * 0.6f},
                     {s * 0.16f, s * 0.6f}});
  Sdf out = inflate(box, s * 0.02f);
  if (on) {
    // Both rings are centred on the cone's wide edge. The box removes everything left of 0.56,
    // leaving arcs on the right with a gap to the cone, which ends at 0.52 after inflation.
    Sdf waves = subtract(unite(ring({s * 0.5f, s * 0.5f}, s * 0.16f, s * 0.05f),
                               ring({s * 0.5f, s * 0.5f}, s * 0.3f, s * 0.05f)),
                         roundedBox({0, 0, s * 0.56f, s}, 0));
    return unite(out, waves);
  }
  return unite(out, unite(capsule({s * 0.62f, s * 0.38f}, {s * 0.84f, s * 0.62f}, s * 0.045f),
                          capsule({s * 0.84f, s * 0.38f}, {s * 0.62f, s * 0.62f}, s * 0.045f)));
}

Canvas badgeDot(int n) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  // The white disc is larger than the red one by 0.09 of the size, which leaves a white ring of
  // about 6 pixels at n = 64.
  c.fill(circle({s / 2, s / 2}, s * 0.45f), b, Color::white());
  c.fill(circle({s / 2, s / 2}, s * 0.36f), b, hex(0xff4f6d));
  c.fill(ellipse({s * 0.42f, s * 0.36f}, {s * 0.12f, s * 0.07f}), b, Color{1, 1, 1, 0.5f});
  return c;
}

Canvas badgeNew(int n) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  c.fill(star({s / 2, s / 2}, s * 0.48f, s * 0.38f, 12), b, hex(0xff6fa8));
  c.fill(star({s / 2, s / 2}, s * 0.42f, s * 0.33f, 12), b, hex(0xffd84d));
  return c;
}

Canvas rosette(int n) {
  Canvas c(n, n);
  float s = float(n);
  Rect b{0, 0, s, s};
  for (float side : {-1.0f, 1.0f}) {
    // `side` mirrors the ribbon about the middle. For -1 the top centre is x = 0.42 and the end
    // centre x = 0.26, so the ribbon slants outward. The middle point of the lower edge is raised
    // by 0.08, from 0.95 to 0.87, which cuts the notch.
    Vec2 top{s * 0.5f + side * s * 0.08f, s * 0.5f};
    Vec2 end{s * 0.5f + side * s * 0.24f, s * 0.95f};
    c.fill(polygon({top + Vec2{-s * 0.08f, 0}, top + Vec2{s * 0.08f, 0}, end + Vec2{s * 0.09f, 0},
                    end + Vec2{0, -s * 0.08f}, end + Vec2{-s * 0.09f, 0}}),
           b, side < 0 ? hex(0xff5c8a) : hex(0xe0406e));
  }
  // The star is painted after the ribbons because it has to hide their flat upper ends at y = 0.5.
  c.fill(star({s / 2, s * 0.42f}, s * 0.4f, s * 0.34f, 14), b, hex(0xf5b82e));
  c.fill(circle({s / 2, s * 0.42f}, s * 0.29f), b, hex(0xffe27a));
  c.fill(star({s / 2, s * 0.42f}, s * 0.17f, s * 0.075f), b, Color::white());
  return c;
}

Canvas tab(bool highlight, int w = 256, int h = 128) {
  Canvas c(w, h);
  float fw = float(w), fh = float(h);
  Rect b{0, 0, fw, fh};
  if (highlight) {
    c.shadow(roundedBox({fw * 0.04f, fh * 0.08f, fw * 0.92f, fh * 1.2f}, fh * 0.3f), b, {0, 0}, fh * 0.06f,
             Color{1, 0.85f, 0.3f, 0.6f});
    // The box is 1.2 times the canvas height, so its lower rounded corners fall off the canvas and
    // the tab meets the bottom edge squarely. The plain tab below does the same but starts at 0.16
    // instead of 0.08, so it looks lower.
    c.fill(roundedBox({fw * 0.04f, fh * 0.08f, fw * 0.92f, fh * 1.2f}, fh * 0.3f), b, Color::white());
    c.fill(roundedBox({fw * 0.3f, fh * 0.8f, fw * 0.4f, fh * 0.1f}, fh * 0.05f), b, hex(0xffc94d));
  } else {
    c.fill(roundedBox({fw * 0.04f, fh * 0.16f, fw * 0.92f, fh * 1.2f}, fh * 0.3f), b, Color{1, 1, 1, 0.55f});
  }
  return c;
}

Canvas softDot(int n) {
  Canvas c(n, n);
  float s = float(n);
  c.shade([&](Vec2 p, Color) {
    // The distance is measured in half-widths: 0 at the centre, 1 at the middle of an edge, about
    // 1.41 in a corner. Clamping turns the corners into alpha 0, and squaring makes the falloff
    // soft: halfway out the alpha is 0.25.
    float d = std::sqrt((p.x - s / 2) * (p.x - s / 2) + (p.y - s / 2) * (p.y - s / 2)) / (s / 2);
    float a = eng::clamp01(1 - d);
    return Color{1, 1, 1, a * a};
  });
  return c;
}

Canvas sparkleParticle(int n) {
  Canvas c = softDot(n);
  float s = float(n);
  // This pass reads the glow already on the canvas and halves its alpha, from 1 to 0.5 at the
  // centre. The star must come after it, or it would be dimmed too.
  c.shade([](Vec2, Color col) { return Color{1, 1, 1, col.a * 0.5f}; });
  c.fill(star({s / 2, s / 2}, s * 0.48f, s * 0.08f, 4), {0, 0, s, s}, Color::white());
  return c;
}

Canvas confettiPiece(int n) {
  Canvas c(n, n);
  float s = float(n);
  c.fill(roundedBox({s * 0.1f, s * 0.25f, s * 0.8f, s * 0.5f}, s * 0.06f), {0, 0, s, s}, Color::white());
  return c;
}

// The table holds functions, not pictures: building it on the first call draws nothing, and
// calling an entry paints a new canvas. The keys also matter outside the table, since
// interfaceBorder picks borders by the prefixes "button_", "panel" and "tab".
const std::map<std::string, std::function<Canvas()>>& makers() {
  static const std::map<std::string, std::function<Canvas()>> m = {
      {"coin", [] { return coin(128); }},
      {"gem", [] { return gem(128); }},
      {"button_green", [] { return button(hex(0x5fd38a)); }},
      {"button_pink", [] { return button(hex(0xff7eb6)); }},
      {"button_blue", [] { return button(hex(0x5cb8ff)); }},
      {"button_yellow", [] { return button(hex(0xffc83d)); }},
      {"button_purple", [] { return button(hex(0xa98bff)); }},
      {"button_grey", [] { return button(hex(0xb8b8c4)); }},
      {"button_white", [] { return button(Color::white()); }},
      {"button_round", [] { return button(hex(0xff7eb6), 128, 128); }},
      {"panel", [] { return panel(hex(0xfffaf6), hex(0xffd3e6)); }},
      {"panel_white", [] { return panel(Color::white(), Color::white()); }},
      {"panel_blue", [] { return panel(hex(0xf2f8ff), hex(0xbfe0ff)); }},
      {"icon_home", [] { return icon(house); }},
      {"icon_back", [] { return icon(arrowBack); }},
      {"icon_close", [] { return icon(cross); }},
      {"icon_check", [] { return icon(check); }},
      {"icon_plus", [] { return icon(plus); }},
      {"icon_play", [] { return icon(play); }},
      {"icon_settings", [] { return icon(gear); }},
      {"icon_lock", [] { return icon(lock); }},
      {"icon_video", [] { return icon(video); }},
      {"icon_shop", [] { return icon(bag); }},
      {"icon_sound_on", [] { return icon([](float s) { return speaker(s, true); }); }},
      {"icon_sound_off", [] { return icon([](float s) { return speaker(s, false); }); }},
      {"icon_star",
       [] { return icon([](float s) {
              return star({s / 2, s * 0.52f}, s * 0.4f, s * 0.18f);
            }); }},
      {"icon_heart", [] { return icon([](float s) {
                            return heart({s / 2, s / 2}, s * 0.8f);
                          }); }},
      {"tab", [] { return tab(false); }},
      {"tab_highlight", [] { return tab(true); }},
      {"badge", [] { return badgeDot(64); }},
      {"badge_new", [] { return badgeNew(128); }},
      {"badge_reward", [] { return rosette(192); }},
      {"particle_dot", [] { return softDot(64); }},
      {"particle_sparkle", [] { return sparkleParticle(64); }},
      {"particle_confetti", [] { return confettiPiece(32); }},
  };
  return m;
}

}  // namespace

std::shared_ptr<eng::Texture> interfacePicture(const std::string& name) {
  auto it = makers().find(name);
  // An unknown name gives null. A known one is drawn again on each call, as no result is kept
  // here.
  if (it == makers().end()) return nullptr;
  return it->second().toTexture(name);
}

void interfaceBorder(const std::string& name, eng::Sprite& sprite) {
  auto set = [&](float l, float b, float r, float t) {
    sprite.borderLeft = l;
    sprite.borderBottom = b;
    sprite.borderRight = r;
    sprite.borderTop = t;
  };
  // Names that match no branch keep the borders the sprite already has, and button_round is left
  // out on purpose of the test. The borders must leave a middle to stretch: a 256 by 112 button
  // keeps 152 by 12, a 256 by 256 panel 128 by 128. Note the argument order: left, bottom, right,
  // top.
  if (name.starts_with("button_") && name != "button_round")
    set(52, 50, 52, 50);
  else if (name.starts_with("panel"))
    set(64, 64, 64, 64);
  else if (name.starts_with("tab"))
    set(48, 8, 48, 48);
}

std::shared_ptr<eng::Texture> appIcon(int size) {
  Canvas c(size, size);
  float s = float(size);
  Rect b{0, 0, s, s};
  c.fill(roundedBox({s * 0.02f, s * 0.02f, s * 0.96f, s * 0.96f}, s * 0.22f), b,
         [&](Vec2 p) { return mixColor(hex(0xbfe9ff), hex(0xffd6ec), (p.x + p.y) / (2 * s)); });
  auto slime = slimePicture("icon", SlimePattern::Glitter, hex(0xff8fc8), size);
  // Copy the slime picture over the background (its rows are bottom-up).
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The canvas counts rows from the top, so y = 0 reads the last stored row, size - 1. The
      // index assumes the slime picture is exactly size by size with four bytes a pixel.
      const uint8_t* p = &slime->rgba[(size_t(size - 1 - y) * size_t(size) + size_t(x)) * 4];
      // The pixel's alpha is passed as the blend amount while the colour itself is opaque, so
      // clear parts of the slime picture leave the background showing.
      c.blend(x, y, Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, p[3] / 255.0f);
    }
  for (auto [at, r] :
       {std::pair{Vec2{s * 0.8f, s * 0.2f}, s * 0.08f}, {Vec2{s * 0.17f, s * 0.3f}, s * 0.05f}})
    c.fill(star(at, r, r * 0.2f, 4), b, Color::white());
  return c.toTexture("slimetoy");
}

}  // namespace content::art

namespace content {

const std::vector<std::string>& interfaceSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // The names come from the map, so they are in sorted order, and a picture added to makers()
    // appears here without further work.
    for (auto& [n, f] : art::makers()) out.push_back(n);
    return out;
  }();
  return names;
}

}  // namespace content
