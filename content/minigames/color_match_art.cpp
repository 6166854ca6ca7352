// The colour match game's pictures: the block (a glossy cream slime with a face), its four
// coloured edges, the falling balls and the start panel's picture of the block.
#include "content/minigames/color_match_art.h"

#include "content/minigames/arcade/arcade_ui.h"

namespace content::minigames::color_match {

namespace {
using art::Canvas;
using art::Color;
using art::Rect;
using art::Vec2;

const Color kBlockFill = Color::rgb255(255, 250, 246);

// The cream body with its face, `s` pixels square, drawn inside `inset` pixels of margin.
void paintBody(Canvas& c, float s, float inset) {
  Rect b{0, 0, s, s};
  art::Sdf body = art::roundedBox({inset, inset, s - 2 * inset, s - 2 * inset}, s * 0.2f);
  c.shadow(body, b, {0, s * 0.02f}, s * 0.03f, Color{0.35f, 0.2f, 0.45f, 0.3f});
  c.fill(body, b, art::shadeBy(kBlockFill, 0.88f));
  c.fill(art::inflate(body, -s * 0.025f), b,
         [&](Vec2 p) { return art::mixColor(Color::white(), kBlockFill, (p.y - inset) / (s - 2 * inset)); });
  c.fill(art::ellipse({s * 0.38f, inset + s * 0.14f}, {s * 0.2f, s * 0.06f}), b, Color{1, 1, 1, 0.8f});
  paintFace(c, {s * 0.5f, s * 0.54f}, s * 0.6f, palette::kInk);
}
}  // namespace

std::shared_ptr<eng::Sprite> blockSprite(eng::World& world, float size) {
  const int n = 256;
  return paintedSprite(world, "colormatch/block", float(n) / size, [] {
    Canvas c(n, n);
    paintBody(c, float(n), n * 0.04f);
    return c;
  });
}

std::shared_ptr<eng::Sprite> edgeSprite(eng::World& world, const std::string& tag, Color color, float length,
                                        float thickness) {
  return glossyBarSprite(world, "colormatch/edge_" + tag, color, length, thickness, thickness * 0.5f);
}

std::shared_ptr<eng::Sprite> ballSprite(eng::World& world, const std::string& tag, Color color,
                                        float diameter) {
  return glossyBallSprite(world, "colormatch/ball_" + tag, color, diameter);
}

std::shared_ptr<eng::Sprite> previewSprite(eng::World& world, const Color (&faces)[4]) {
  const int n = 320;
  std::array<Color, 4> f{faces[0], faces[1], faces[2], faces[3]};
  return paintedSprite(world, "colormatch/preview", float(n), [f] {
    Canvas c(n, n);
    const float s = float(n), e = s * 0.09f;  // edge thickness
    const Rect b{0, 0, s, s};
    paintBody(c, s, e * 0.6f);
    // Top, right, bottom, left (y down on the canvas).
    const Rect edges[4] = {
        {e, 0, s - 2 * e, e}, {s - e, e, e, s - 2 * e}, {e, s - e, s - 2 * e, e}, {0, e, e, s - 2 * e}};
    for (int i = 0; i < 4; ++i) {
      art::Sdf bar = art::roundedBox(edges[i], e * 0.5f);
      c.fill(bar, b, art::shadeBy(f[size_t(i)], 0.75f));
      c.fill(art::inflate(bar, -2.5f), b, f[size_t(i)]);
    }
    return c;
  });
}

}  // namespace content::minigames::color_match
