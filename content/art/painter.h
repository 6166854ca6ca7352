#pragma once
// A small painter for the game's procedural art: soft-edged shapes from signed distances,
// layered "over" each other, on a float RGBA canvas that becomes an eng::Texture.
//
// Coordinates: pixels, x right, y DOWN from the top-left (as one draws); toTexture flips the
// rows into the engine's bottom-up order. A shape is a signed distance in pixels (negative
// inside); its edge is anti-aliased over about one pixel. In a tiling canvas every shape is
// also drawn across the opposite edges, so the texture repeats without seams.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/media.h"

namespace content::art {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using Sdf = std::function<float(Vec2)>;

class Canvas {
 public:
  Canvas(int w, int h, Color fill = Color::clear(), bool tiling = false);
  int width() const { return w_; }
  int height() const { return h_; }

  Color at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
  void set(int x, int y, Color c) { px_[size_t(y) * size_t(w_) + size_t(x)] = c; }
  void blend(int x, int y, Color c, float coverage);

  // Fills where sdf < 0 inside the box [x0, x1) x [y0, y1) (the shape's bounds).
  void fill(const Sdf& sdf, Rect bounds, Color color);
  // Fills with a colour per pixel (gradients, textured shapes).
  void fill(const Sdf& sdf, Rect bounds, const std::function<Color(Vec2)>& color);
  // A soft shadow: the shape blurred by `softness` pixels, offset.
  void shadow(const Sdf& sdf, Rect bounds, Vec2 offset, float softness, Color color);
  // Every pixel: colour = f(pixel centre, current colour).
  void shade(const std::function<Color(Vec2, Color)>& f);

  std::shared_ptr<eng::Texture> toTexture(const std::string& name, bool repeat = false) const;

 private:
  template <class F>
  void forBounds(Rect b, F&& f);
  int w_, h_;
  bool tiling_;
  std::vector<Color> px_;
};

// ---- shapes (signed distances, pixels) ----
Sdf circle(Vec2 c, float r);
Sdf ellipse(Vec2 c, Vec2 radii);
Sdf roundedBox(Rect r, float radius);
Sdf capsule(Vec2 a, Vec2 b, float r);
Sdf star(Vec2 c, float outer, float inner, int points = 5, float turn = 0);
Sdf heart(Vec2 c, float size);
Sdf polygon(std::vector<Vec2> points);
Sdf ring(Vec2 c, float r, float thickness);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf inflate(Sdf a, float by);  // grows the shape (negative: shrinks)

// ---- noise: repeats every `period` pixels when period > 0 ----
float valueNoise(uint32_t seed, Vec2 p, float cell, int period);
float fbm(uint32_t seed, Vec2 p, float cell, int octaves, int period);
float hash01(uint32_t seed, int i);

Color hex(uint32_t rgb, float a = 1);
Color mixColor(Color a, Color b, float t);
Color shadeBy(Color c, float k);  // k < 1 darker, > 1 lighter (towards white)

}  // namespace content::art
