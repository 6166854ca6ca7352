#pragma once
// Reading what the window shows, and PNG files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace eng::sdl {

// RGBA pixels, top row first (as image files store them).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // x from the left, y from the TOP; clear outside the image.
  Color pixel(int x, int y) const;
};

// The current GL back buffer (after a frame is drawn, before the swap), alpha forced opaque:
// the rectangle at (x, y) from its lower-left corner.
Image readBackBuffer(int x, int y, int width, int height);
// Writes an RGB PNG; false (and the reason in `error`) when the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string* error = nullptr);
std::optional<Image> readPng(const std::string& path);

}  // namespace eng::sdl
