/*
 * Moves pictures between the GL back buffer, memory and PNG files. Pixels are held as tightly
 * packed RGBA with the top row first, so the read-back flips GL's rows, and writing drops the
 * alpha byte of each pixel.
 */
#include "platform/backend/sdl/screenshot.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/backend/sdl/gl_api.h"

namespace eng::sdl {

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Image readBackBuffer(int x, int y, int width, int height) {
  Image img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
  // The read binding stays at framebuffer 0 afterwards.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Keeps GL from padding rows, since the flip below counts on exactly width * 4 bytes each.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads bottom row first; images are stored top row first.
  img.rgba.resize(bottomUp.size());
  const size_t row = size_t(width) * 4;
  for (int r = 0; r < height; ++r)
    std::memcpy(&img.rgba[size_t(r) * row], &bottomUp[size_t(height - 1 - r) * row], row);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool writePng(const std::string& path, const Image& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "nothing to write: the image is empty";
    return false;
  }
  std::vector<uint8_t> rgb(size_t(image.width) * size_t(image.height) * 3);
  // Steps four bytes in and three out, so rgba must hold exactly width * height * 4 bytes or rgb
  // overruns.
  for (size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) {
    rgb[j] = image.rgba[i];
    rgb[j + 1] = image.rgba[i + 1];
    rgb[j + 2] = image.rgba[i + 2];
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
    if (error) *error = "could not write '" + path + "' (does its folder exist and is it writable?)";
    return false;
  }
  return true;
}

std::optional<Image> readPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand any file to RGBA; n only receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace eng::sdl
