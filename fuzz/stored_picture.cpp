// A created slime's stored picture (a JPEG file in the data folder): any bytes either decode
// to a texture whose pixel buffer fits its size, or are refused with a reason.
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/image/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto texture = eng::decodeJpeg(std::span<const uint8_t>(data, size), "DIY_0", &why);
  if (!texture) {
    fuzz::check(!why.empty(), "a refused picture says why");
    return 0;
  }
  fuzz::check(texture->width > 0 && texture->height > 0, "a decoded picture has pixels");
  fuzz::check(texture->rgba.size() == size_t(texture->width) * size_t(texture->height) * 4,
              "the pixel buffer fits the picture's size");
  return 0;
}
