// Every painted picture of the game on one sheet, for a look: art_sheet FILE.png
// Sprites first (at most 128 px each), then textures, on a checked background so transparent
// parts show.
#include <algorithm>
#include <cstdio>

#include "content/art/art.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/scene/scene.h"

namespace {
// Lays pictures out in a grid, each scaled down to fit and blended over whatever the sheet already
// holds. The main function registers the art, sizes and paints the sheet, then adds sprites and
// textures in name order before writing the PNG. The put method doesn't check the sheet's bounds,
// so the image must be sized for every picture first.
struct Sheet {
  int cell = 136, columns = 10, count = 0;
  eng::sdl::Image img;
  void put(const eng::Texture& t) {
    // Cells fill left to right, then down: count 13 gives column 3, row 1, so the picture starts
    // at (412, 140) inside a 4-pixel margin.
    int col = count % columns, row = count / columns;
    ++count;
    int ox = col * cell + 4, oy = row * cell + 4;
    float k = float(std::max(t.width, t.height)) / 128.0f;
    // Small pictures keep their size; a 256-pixel one gets k = 2 and shows every second pixel.
    if (k < 1) k = 1;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        int sx = int(float(x) * k), sy = int(float(y) * k);
        if (sx >= t.width || sy >= t.height) continue;
        // Texture rows run bottom-up, so the row is flipped here.
        const uint8_t* s = &t.rgba[(size_t(t.height - 1 - sy) * size_t(t.width) + size_t(sx)) * 4];
        uint8_t* d = &img.rgba[(size_t(oy + y) * size_t(img.width) + size_t(ox + x)) * 4];
        float a = s[3] / 255.0f;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(float(s[c]) * a + float(d[c]) * (1 - a));
      }
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_sheet FILE.png\n");
    return 2;
  }
  eng::World world;
  content::registerArt(world);
  auto sprites = world.resources().names<eng::Sprite>();
  auto textures = world.resources().names<eng::Texture>();
  std::sort(sprites.begin(), sprites.end());
  std::sort(textures.begin(), textures.end());
  Sheet sheet;
  int n = int(sprites.size() + textures.size());
  // Rounds up, so 21 pictures take 3 rows.
  int rows = (n + sheet.columns - 1) / sheet.columns;
  sheet.img.width = sheet.cell * sheet.columns;
  sheet.img.height = sheet.cell * rows;
  sheet.img.rgba.resize(size_t(sheet.img.width) * size_t(sheet.img.height) * 4);
  for (int y = 0; y < sheet.img.height; ++y)
    for (int x = 0; x < sheet.img.width; ++x) {
      uint8_t v = ((x / 12 + y / 12) % 2) ? 200 : 235;
      uint8_t* d = &sheet.img.rgba[(size_t(y) * size_t(sheet.img.width) + size_t(x)) * 4];
      d[0] = d[1] = d[2] = v;
      d[3] = 255;
    }
  for (auto& name : sprites) {
    auto s = world.resources().get<eng::Sprite>(name);
    if (s && s->texture) sheet.put(*s->texture);
  }
  for (auto& name : textures) sheet.put(*world.resources().get<eng::Texture>(name));
  for (size_t i = 0; i < sprites.size(); ++i) std::printf("%zu sprite %s\n", i, sprites[i].c_str());
  for (size_t i = 0; i < textures.size(); ++i)
    std::printf("%zu texture %s\n", sprites.size() + i, textures[i].c_str());
  std::string error;
  if (!eng::sdl::writePng(argv[1], sheet.img, &error)) {
    std::fprintf(stderr, "art_sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
