/*
 * Paints seven 128 x 128 pictures out of simple shapes and puts each into a world's resources as a
 * texture and a sprite of the same name. Each painter fills its shapes from back to front on its
 * own canvas and turns that into a named texture. The textures are made once and shared, while the
 * sprites are made anew for each world.
 */
#include "content/creator/creator_art.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art/painter.h"
#include "content/home/ui_art.h"

namespace content::creator {

namespace {

using art::Canvas;
using eng::Color;
using eng::Rect;
using eng::Vec2;
namespace palette = home::palette;

constexpr int kSize = 128;
constexpr Rect kAll{0, 0, float(kSize), float(kSize)};

std::shared_ptr<eng::Texture> hand() {
  Canvas c(kSize, kSize);
  // The finger points up and a little left, at the slime above it.
  art::Sdf shape = art::unite(art::roundedBox({34, 62, 62, 52}, 20), art::capsule({48, 20}, {48, 70}, 12));
  shape = art::unite(shape, art::capsule({66, 56}, {66, 72}, 11));
  shape = art::unite(shape, art::capsule({82, 60}, {82, 76}, 10));
  shape = art::unite(shape, art::capsule({30, 86}, {18, 70}, 10));  // the thumb
  c.shadow(shape, kAll, {3, 5}, 6, Color{0.2f, 0.1f, 0.25f, 0.35f});
  // Filling the shape grown by 4 and then the plain shape in white leaves an ink outline around
  // the whole hand, with no lines where the fingers join.
  c.fill(art::inflate(shape, 4), kAll, palette::kInk);
  c.fill(shape, kAll, Color::white());
  c.fill(art::capsule({44, 26}, {44, 38}, 3), kAll, Color{1, 0.85f, 0.9f, 1});  // the nail's shine
  return c.toTexture("ui/creator_hand");
}

std::shared_ptr<eng::Texture> tick() {
  Canvas c(kSize, kSize);
  const Vec2 mid{64, 64};
  c.fill(art::circle(mid, 60), kAll, palette::kMintDeep);
  // The blend follows the height on the canvas, not on the disc: this disc spans y 12 to 116, so
  // the mix runs from about 0.09 to 0.91 and reaches neither pure colour.
  c.fill(art::circle(mid, 52), kAll,
         [](Vec2 p) { return art::mixColor(palette::kMint, palette::kMintDeep, p.y / kSize); });
  c.fill(art::unite(art::capsule({38, 66}, {56, 84}, 8), art::capsule({56, 84}, {92, 44}, 8)), kAll,
         Color::white());
  return c.toTexture("ui/creator_tick");
}

std::shared_ptr<eng::Texture> slot() {
  Canvas c(kSize, kSize);
  c.fill(art::circle({64, 64}, 60), kAll, Color{1, 1, 1, 0.55f});
  c.fill(art::ring({64, 64}, 56, 5), kAll, palette::kMintDeep);
  return c.toTexture("ui/creator_slot");
}

std::shared_ptr<eng::Texture> swatch() {
  Canvas c(kSize, kSize);
  art::Sdf blob = art::unite(art::ellipse({64, 72}, {54, 44}), art::circle({64, 56}, 38));
  // Kept between white and light grey so that the item's tint sets the colour and only the shading
  // comes from here.
  c.fill(blob, kAll, [](Vec2 p) {
    return art::mixColor(Color::white(), Color{0.86f, 0.86f, 0.88f, 1}, p.y / kSize);
  });
  return c.toTexture("ui/creator_swatch");
}

std::shared_ptr<eng::Texture> gloss() {
  Canvas c(kSize, kSize);
  c.fill(art::ellipse({44, 46}, {14, 9}), kAll, Color{1, 1, 1, 0.85f});
  c.fill(art::circle({70, 38}, 5), kAll, Color{1, 1, 1, 0.7f});
  return c.toTexture("ui/creator_gloss");
}

std::shared_ptr<eng::Texture> none() {
  Canvas c(kSize, kSize);
  const Color grey{0.72f, 0.68f, 0.76f, 1};
  c.fill(art::ring({64, 64}, 46, 7), kAll, grey);
  c.fill(art::capsule({34, 94}, {94, 34}, 7), kAll, grey);
  return c.toTexture("ui/creator_none");
}

std::shared_ptr<eng::Texture> knob() {
  Canvas c(kSize, kSize);
  const Vec2 mid{64, 64};
  c.shadow(art::circle(mid, 52), kAll, {0, 5}, 6, Color{0.2f, 0.1f, 0.25f, 0.3f});
  c.fill(art::circle(mid, 56), kAll, palette::kLemonDeep);
  c.fill(art::circle(mid, 49), kAll,
         [](Vec2 p) { return art::mixColor(palette::kLemon, palette::kLemonDeep, p.y / kSize); });
  return c.toTexture("ui/creator_knob");
}

const std::vector<std::shared_ptr<eng::Texture>>& textures() {
  static const std::vector<std::shared_ptr<eng::Texture>> all{hand(),  tick(), slot(), swatch(),
                                                              gloss(), none(), knob()};
  return all;
}

}  // namespace

void registerCreatorArt(eng::Resources& res) {
  home::registerHomeArt(res);
  // The hand is the first entry of the list, so finding its sprite is taken to mean that the loop
  // below has already run for this world. registerHomeArt is called each time, ahead of this
  // check.
  if (res.get<eng::Sprite>("ui/creator_hand")) return;
  for (const auto& tex : textures()) {
    res.add<eng::Texture>(tex->name, tex);
    res.add<eng::Sprite>(tex->name, eng::Sprite::fromTexture(tex->name, tex));
  }
}

}  // namespace content::creator
