// Paints the game's icon: slimetoy_icon FILE.png [SIZE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/art.h"
#include "platform/backend/sdl/screenshot.h"

// Paints the icon at the requested size, flips its rows and writes it as a PNG, returning 2 for a
// missing file name and 1 for a failed write.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: slimetoy_icon FILE.png [SIZE]\n");
    return 2;
  }
  int size = argc > 2 ? std::atoi(argv[2]) : 256;
  // Text that isn't a number becomes 0 in atoi, so it falls back to 256 like any size outside 16
  // to 1024.
  if (size < 16 || size > 1024) size = 256;
  auto tex = content::art::appIcon(size);
  eng::sdl::Image img;
  img.width = img.height = size;
  img.rgba.resize(tex->rgba.size());
  // The engine's rows run bottom-up; a PNG's top-down.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size * 4; ++x)
      img.rgba[size_t(y) * size_t(size) * 4 + size_t(x)] =
          tex->rgba[size_t(size - 1 - y) * size_t(size) * 4 + size_t(x)];
  std::string error;
  if (!eng::sdl::writePng(argv[1], img, &error)) {
    std::fprintf(stderr, "slimetoy_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
