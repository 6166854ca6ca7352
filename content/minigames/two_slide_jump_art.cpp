// The two-lane jump game's pictures.
#include "content/minigames/two_slide_jump_art.h"

#include "content/minigames/arcade/arcade_ui.h"

namespace content::minigames::two_lane {

namespace {
using art::Canvas;
using art::Color;
using art::Rect;
using art::Vec2;

const Color kRunner = palette::kPinkDeep;
const Color kSpike = Color::rgb255(232, 70, 110);

// Paints in layers from back to front: a darker silhouette, the lighter body, a highlight and the
// face. Sizes come from the rectangle's width alone, so pass a square.
void paintRunner(Canvas& c, Rect at) {
  const float s = at.w;
  const Rect b{0, 0, float(c.width()), float(c.height())};
  // A slime: a round-topped blob with a flat, slightly wider base.
  art::Sdf blob =
      art::unite(art::ellipse({at.x + s * 0.5f, at.y + s * 0.56f}, {s * 0.44f, s * 0.4f}),
                 art::roundedBox({at.x + s * 0.08f, at.y + s * 0.58f, s * 0.84f, s * 0.36f}, s * 0.16f));
  c.fill(blob, b, art::shadeBy(kRunner, 0.75f));
  // The body is the same blob drawn in by 4% of its size, about 5 pixels at 128, and the darker
  // fill left around it reads as an outline. The colour runs from the lightened pink at the top to
  // the plain one at the bottom.
  c.fill(art::inflate(blob, -s * 0.04f), b, [&](Vec2 p) {
    return art::mixColor(art::mixColor(kRunner, Color::white(), 0.45f), kRunner, (p.y - at.y) / s);
  });
  c.fill(art::ellipse({at.x + s * 0.34f, at.y + s * 0.3f}, {s * 0.14f, s * 0.07f}), b, Color{1, 1, 1, 0.7f});
  paintFace(c, {at.x + s * 0.56f, at.y + s * 0.62f}, s * 0.62f, palette::kInk);
}

// Side positions and rounding scale with the width, the base and the gradient with the height, so
// the rectangle need not be square. At 80 pixels wide the outline grows by 4.8 while the base sits
// 2 above the bottom edge, so it reaches past that edge and a canvas of the same size cuts it
// flat.
void paintSpike(Canvas& c, Rect at) {
  const Rect b{0, 0, float(c.width()), float(c.height())};
  art::Sdf spike = art::inflate(art::polygon({{at.x + at.w * 0.5f, at.y + at.w * 0.12f},
                                              {at.x + at.w * 0.92f, at.y + at.h - 2},
                                              {at.x + at.w * 0.08f, at.y + at.h - 2}}),
                                at.w * 0.06f);
  c.fill(spike, b, art::shadeBy(kSpike, 0.7f));
  c.fill(art::inflate(spike, -at.w * 0.07f), b, [&](Vec2 p) {
    return art::mixColor(art::mixColor(kSpike, Color::white(), 0.35f), kSpike, (p.y - at.y) / at.h);
  });
  c.fill(art::capsule({at.x + at.w * 0.44f, at.y + at.h * 0.3f}, {at.x + at.w * 0.32f, at.y + at.h * 0.75f},
                      at.w * 0.05f),
         b, Color{1, 1, 1, 0.6f});
}
}  // namespace

std::shared_ptr<eng::Sprite> runnerSprite(eng::World& world, float size) {
  const int n = 128;
  // Pixels per unit come from the wanted size, so the 128 pixels span `size` units: at 0.75 that
  // is about 171 a unit.
  return paintedSprite(world, "twolane/runner", float(n) / size, [] {
    Canvas c(n, n);
    paintRunner(c, {0, 0, float(n), float(n)});
    return c;
  });
}

std::shared_ptr<eng::Sprite> stripSprite(eng::World& world, float w, float h) {
  const float ppu = 64;
  return paintedSprite(world, "twolane/strip", ppu, [=] {
    const int pw = int(w * ppu), ph = int(h * ppu);
    Canvas c(pw, ph);
    const float fw = float(pw), fh = float(ph);
    // A dash and its space take an eighth of the width. A 12-unit piece is 768 pixels, giving 48
    // on and 48 off, and eight whole periods end where the next piece starts again.
    c.shade([&](Vec2 p, Color) {
      float t = p.y / fh;
      Color base = art::mixColor(Color::white(), palette::kCream, t);
      // Soft dashes along the middle, spaced to repeat from piece to piece.
      float dash = std::fmod(p.x, fw / 8) < fw / 16 ? 0.06f : 0;
      // The tint is strongest on the middle line and fades to nothing at a quarter and three
      // quarters of the height.
      return art::mixColor(base, palette::kLilac, dash * (1 - std::fabs(t - 0.5f) * 4));
    });
    // The lanes' edges: mint on top, pink underneath, each with a light line.
    c.fill(art::roundedBox({-4, 0, fw + 8, fh * 0.2f}, 0), {0, 0, fw, fh}, palette::kMintDeep);
    // The bands start 4 pixels outside the canvas and end 4 beyond it, so their own side edges are
    // cut off and the pieces join without a seam.
    c.fill(art::roundedBox({-4, fh * 0.05f, fw + 8, fh * 0.05f}, 0), {0, 0, fw, fh}, Color{1, 1, 1, 0.45f});
    c.fill(art::roundedBox({-4, fh * 0.8f, fw + 8, fh * 0.2f}, 0), {0, 0, fw, fh}, palette::kPinkDeep);
    c.fill(art::roundedBox({-4, fh * 0.84f, fw + 8, fh * 0.04f}, 0), {0, 0, fw, fh}, Color{1, 1, 1, 0.35f});
    return c;
  });
}

std::shared_ptr<eng::Sprite> spikeSprite(eng::World& world, float w, float h) {
  const float ppu = 160;
  return paintedSprite(world, "twolane/spike", ppu, [=] {
    const int pw = int(w * ppu), ph = int(h * ppu);
    Canvas c(pw, ph);
    paintSpike(c, {0, 0, float(pw), float(ph)});
    return c;
  });
}

std::shared_ptr<eng::Sprite> menuPicture(eng::World& world) {
  // 800 by 480 pixels has the same 5:3 shape as the 1200 by 720 box the menu shows it in, so it is
  // not stretched.
  return paintedSprite(world, "twolane/menu", 400, [] {
    const int w = 800, h = 480;
    Canvas c(w, h);
    const Rect b{0, 0, float(w), float(h)};
    art::Sdf strip = art::roundedBox({40, 300, 720, 70}, 30);
    c.shadow(strip, b, {0, 10}, 14, Color{0.3f, 0.2f, 0.4f, 0.25f});
    c.fill(strip, b, palette::kCream);
    c.fill(art::roundedBox({40, 300, 720, 16}, 8), b, palette::kMintDeep);
    c.fill(art::roundedBox({40, 354, 720, 16}, 8), b, palette::kPinkDeep);
    // Painted after the strip and reaching down to 306, just past the strip's top at 300, so the
    // spike stands on it without a slit.
    paintSpike(c, {470, 196, 90, 110});
    // The runner in mid-leap, with a few motion puffs behind it.
    for (int i = 0; i < 3; ++i)
      c.fill(art::circle({170.0f + 40 * float(i), 250.0f - 28 * float(i)}, 10.0f + 4 * float(i)), b,
             Color{1, 1, 1, 0.7f});
    paintRunner(c, {270, 70, 170, 170});
    return c;
  });
}

}  // namespace content::minigames::two_lane
