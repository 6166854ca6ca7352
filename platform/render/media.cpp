/*
 * Creates and edits texture pixels in memory, and derives normals and bounds from mesh vertices.
 * Pixel access outside the texture is harmless: reads give the clear colour and writes are
 * dropped. Nothing here raises a version counter, so the caller marks a changed texture or mesh
 * dirty.
 */
#include "platform/render/media.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Texture> Texture::make(std::string name, int w, int h, Color fill) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = std::max(0, w);
  t->height = std::max(0, h);
  t->rgba.resize(size_t(t->width) * size_t(t->height) * 4);
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) t->setPixel(x, y, fill);
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps larger
  // values from overflowing the byte.
  auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = q(c.r);
  p[1] = q(c.g);
  p[2] = q(c.b);
  p[3] = q(c.a);
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::string name, std::shared_ptr<Texture> tex) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = std::move(tex);
  return s;
}

Rect Sprite::pixelRect() const {
  if (rect.w > 0 && rect.h > 0) return rect;
  return texture ? Rect{0, 0, float(texture->width), float(texture->height)} : Rect{};
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  // Writing the test as i + 2 < size skips an incomplete last triangle and avoids unsigned
  // wrap-around on an empty list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    Vec3 n = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);  // area-weighted
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.normalized();
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // Extents are half sizes: corners (0,0,0) and (2,4,6) give centre (1,2,3) and extents (1,2,3).
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace eng
