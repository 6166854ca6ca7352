// The play screen's set: the table the slime sits on, the wall behind it and the soft shadow
// under it. The table and the wall are light and nearly neutral: the set's lighting (the play
// stage's vertex colours) gives them their pool of light and their hue.
#include <algorithm>
#include <cmath>

#include "content/art/art_internal.h"

namespace content::art {

namespace {

float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Pale birch planks running along v (away from the viewer on the table): four planks across,
// each its own tone, long soft grain, a thin seam between planks. Seamless both ways.
Canvas table(int n) {
  Canvas c(n, n, Color::white(), true);
  const float plank = float(n) / 4;
  const Color wood = hex(0xf6e6dc), grainDark = hex(0xe6cdbf), seam = hex(0xd9b9ab);
  c.shade([&](Vec2 p, Color) {
    int index = int(p.x / plank);
    float across = (p.x - float(index) * plank) / plank;  // 0..1 over one plank
    float tone = (hash01(7, index) - 0.5f) * 0.05f;
    // Grain: noise stretched four times along the plank (its period a quarter of the picture,
    // so it still repeats), bent a little by a slower noise; thin rings across it.
    const int period = n / 4;
    float bend = fbm(11, {p.x * 0.25f, p.y * 0.25f}, 16, 2, period) * 8;
    float g = fbm(23 + uint32_t(index), {(p.x + bend) * 2.0f, p.y * 0.25f}, 12, 3, period);
    float lines = std::pow(std::abs(std::sin((p.x + bend) * 0.55f + g * 7)), 10.0f);
    Color col = mixColor(wood, grainDark, std::clamp(g * 0.35f + lines * 0.25f, 0.0f, 1.0f));
    col = shadeBy(col, 1 + tone);
    // The seam: dark at the plank's edges, with a faint light bevel beside it.
    float edge = std::min(across, 1 - across) * plank;  // pixels to the nearest seam
    col = mixColor(col, seam, 1 - smooth(0.0f, 1.6f, edge));
    col = mixColor(col, Color::white(), 0.25f * (smooth(1.4f, 2.4f, edge) - smooth(2.4f, 4.5f, edge)));
    return col;
  });
  return c;
}

// A soft wallpaper: faint lighter dots in a diagonal lattice over a fine paper grain, so the
// wall's lean shows in the dots drawing closer together further up.
Canvas wall(int n) {
  Canvas c(n, n, Color::white(), true);
  const float step = float(n) / 4;
  c.shade([&](Vec2 p, Color) {
    float grain = fbm(41, p, 6, 3, n) - 0.5f;
    Color col = shadeBy(hex(0xf4eefa), 1 + grain * 0.05f);
    // Dots on two offset grids (a diagonal lattice).
    float best = 1e9f;
    for (int k = 0; k < 2; ++k) {
      float ox = k * step * 0.5f, oy = k * step * 0.5f;
      float gx = std::fmod(p.x + ox, step) - step * 0.5f, gy = std::fmod(p.y + oy, step) - step * 0.5f;
      best = std::min(best, std::sqrt(gx * gx + gy * gy));
    }
    float dot = 1 - smooth(step * 0.09f, step * 0.14f, best);
    return mixColor(col, Color::white(), dot * 0.8f);
  });
  return c;
}

// The shadow: white, with the opacity of a soft contact shadow: dense over the middle (where
// the slime rests), fading over the outer third to nothing at the square's edge. The scene
// tints it.
Canvas shadow(int n) {
  Canvas c(n, n, Color::clear());
  c.shade([&](Vec2 p, Color) {
    float dx = (p.x / float(n)) * 2 - 1, dy = (p.y / float(n)) * 2 - 1;
    float r = std::sqrt(dx * dx + dy * dy);
    float a = 1 - smooth(0.45f, 1.0f, r);
    return Color{1, 1, 1, a * a};
  });
  return c;
}

}  // namespace

const std::vector<std::string>& stageTextureNames() {
  static const std::vector<std::string> names = {"stage/table", "stage/wall", "stage/shadow"};
  return names;
}

std::shared_ptr<eng::Texture> stagePicture(const std::string& name) {
  if (name == "stage/table") return table(256).toTexture(name, true);
  if (name == "stage/wall") return wall(256).toTexture(name, true);
  return shadow(128).toTexture(name);
}

}  // namespace content::art
