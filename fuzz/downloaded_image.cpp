// A downloaded picture: any bytes, under the limits the icon download uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/remote/image_download.h"

// Decoding must give a texture with sides of 1 to 512 and four bytes per pixel, so 2 by 3 pixels
// take 24 bytes, or fail with an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ImageLimits limits;
  limits.maxWidth = 512;
  limits.maxHeight = 512;
  auto r = eng::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), limits, "fuzz");
  if (r.ok()) {
    const auto& t = *r.texture;
    // The sign checks run first, so no negative side reaches the size_t casts.
    if (t.width <= 0 || t.height <= 0 || t.width > 512 || t.height > 512 ||
        t.rgba.size() != size_t(t.width) * size_t(t.height) * 4)
      __builtin_trap();
  } else if (r.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
