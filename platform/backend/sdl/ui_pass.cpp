/*
 * Turns the world's UI draw list into textured quads and draws them as a flat layer over the
 * frame. draw() walks the list in order and hands each item to the routine for its kind, and these
 * build rectangles, strips or triangles that end in pushQuad. On the way addQuad applies the
 * rotations held in turns_ and cuts quads that reach a rounded corner of their clip. pushQuad
 * appends to the shared batch and notes a command, merging it with the previous one when texture,
 * blending and clip agree. Only once all quads are collected is the batch uploaded and the
 * commands replayed with their scissor and blend state. quads_ is set only while collecting, so
 * the quad routines must run inside draw().
 */
#include "platform/backend/sdl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mat4.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"

namespace eng::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rectangles that do not meet give a size of 0, not a negative one: x spans 0..10 and 20..30 give
// x = 20, w = max(0, 10 - 20) = 0.
Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool overlaps(Rect a, Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Two unclipped quads match whatever their rectangles hold. Corner radii need no comparing, as
// rounding is already cut into the quads and the scissor only needs the rectangle.
bool sameClip(bool ca, Rect a, bool cb, Rect b) {
  return ca == cb && (!ca || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
}

// The largest rectangle of the picture's proportions inside `r`, centred.
Rect fitAspect(Rect r, float aspect) {
  // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
  if (!(aspect > 0) || r.w <= 0 || r.h <= 0) return r;
  // A 200 x 100 rectangle with aspect 1 is too wide (2 > 1), so the width becomes 100 and x moves
  // in by 50.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// Newlines are not listed here because drawText ends lines at them separately.
bool isBreakable(char32_t c) {
  return c == ' ' || c == '\t';
}

}  // namespace

UiPass::UiPass() = default;

// Gathers the in-plane rotations from the item's object up to and including its canvas, or up to
// the root without one. The order matters: addQuad applies the object's own turn first and its
// ancestors' after it, and turns about different pivots give another result when swapped.
void UiPass::collectTurns(const ui::DrawItem& item) {
  turns_.clear();
  GameObject* canvasObject = item.canvas ? &item.canvas->gameObject() : nullptr;
  for (GameObject* o = item.object; o; o = o->parent()) {
    const Quat& q = o->transform().localRotation;
    // A vector part near zero means no rotation, whichever sign w has, so the trigonometry is
    // skipped for the common case.
    if (std::abs(q.x) + std::abs(q.y) + std::abs(q.z) > 1e-6f) {
      Vec3 x = q * Vec3{1, 0, 0};
      // The angle is read from where the x axis lands on the screen plane. A tilt about x leaves
      // that axis in place, gives 0 and adds no turn.
      float angle = std::atan2(x.y, x.x);
      if (std::abs(angle) > 1e-5f) {
        // An ancestor turns about its own pivot; one without a UI frame falls back to the item's
        // pivot.
        Vec2 pivot = item.frame.pivotScreen;
        if (o != item.object) {
          auto f = ui::frameOf(*o);
          if (f) pivot = f->pivotScreen;
        }
        turns_.push_back({pivot, std::cos(angle), std::sin(angle)});
      }
    }
    if (o == canvasObject) break;
  }
}

void UiPass::addQuad(GLuint texture, const ui::DrawItem& item, Vec2 corners[4], const Vec2 uvs[4],
                     Color color) {
  const Color colors[4] = {color, color, color, color};
  addQuad(texture, item, corners, uvs, colors, false);
}

// Turns `corners` in place, so callers pass an array they no longer need afterwards.
void UiPass::addQuad(GLuint texture, const ui::DrawItem& item, Vec2 corners[4], const Vec2 uvs[4],
                     const Color colors[4], bool additive) {
  for (const Turn& t : turns_)
    for (int i = 0; i < 4; ++i) {
      // With the pivot at (10, 10) and a quarter turn (cos 0, sin 1), the corner (15, 10) has d =
      // (5, 0) and moves to (10, 15).
      Vec2 d = corners[i] - t.pivot;
      corners[i] = {t.pivot.x + d.x * t.cos - d.y * t.sin, t.pivot.y + d.x * t.sin + d.y * t.cos};
    }
  // Tested after the turns, because the turned corners decide what is reached. Other quads stay
  // whole and leave the straight clip edges to the scissor.
  if (item.clipped && reachesRoundedCorner(corners, item.clip, item.clipCorner, item.clipCorners))
    return addRoundClipped(texture, item, corners, uvs, colors, additive);
  pushQuad(texture, item, corners, uvs, colors, additive);
}

// The arcs of a rounded clip, corner by corner, as the straight pieces of the polygon that
// follows them anticlockwise: corner k spans angles k * 90 + 180 degrees onwards (lower-left,
// lower-right, upper-right, upper-left).
namespace {
constexpr int kArcSteps = 16;  // pieces per quarter: under half a pixel off at a 200-pixel radius

// The centre lies one radius inwards from both sides: for a 100 x 50 rectangle at the origin with
// radius 10, corner 2 gives (90, 40).
Vec2 arcCentre(Rect r, Vec2 radius, int corner) {
  const bool right = corner == 1 || corner == 2, top = corner >= 2;
  return {right ? r.x + r.w - radius.x : r.x + radius.x, top ? r.y + r.h - radius.y : r.y + radius.y};
}

// Which corner boxes (bit k: corner k) the box [lo, hi] reaches into.
int cornersReached(Vec2 lo, Vec2 hi, Rect r, Vec2 radius) {
  int bits = 0;
  for (int k = 0; k < 4; ++k) {
    const bool right = k == 1 || k == 2, top = k >= 2;
    const float x0 = right ? r.x + r.w - radius.x : r.x, y0 = top ? r.y + r.h - radius.y : r.y;
    // The test uses bounds, so a turned quad may be reported for a corner it misses. That only
    // costs clipping that removes nothing.
    if (lo.x < x0 + radius.x && hi.x > x0 && lo.y < y0 + radius.y && hi.y > y0) bits |= 1 << k;
  }
  return bits;
}

void quadBounds(const Vec2 corners[4], Vec2& lo, Vec2& hi) {
  lo = hi = corners[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
    hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
  }
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of a -> b, zero on the
// line. For a = (0, 0), b = (1, 0), p = (0, 1) it is 1. The clipping uses the sign, the
// interpolation the ratios.
float cross(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Sutherland-Hodgman: the part of the convex polygon `in` left of a -> b.
void clipToLeftOf(const std::vector<Vec2>& in, Vec2 a, Vec2 b, std::vector<Vec2>& out) {
  // `out` is emptied before `in` is read, so the two must be different vectors. The winding of
  // `in` does not matter, only the direction of a -> b.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec2 p = in[i], q = in[(i + 1) % in.size()];
    const float dp = cross(a, b, p), dq = cross(a, b, q);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      // The two ends lie on different sides, so dp - dq cannot be zero. With dp = 3 and dq = -1
      // the crossing is at t = 0.75 of the way from p to q.
      const float t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
}
}  // namespace

bool UiPass::reachesRoundedCorner(const Vec2 corners[4], Rect clip, Vec2 radius, uint8_t rounded) {
  // `rounded` has bit k set when corner k is rounded; a zero radius on either axis makes every
  // corner square.
  if (radius.x <= 0 || radius.y <= 0 || !rounded) return false;
  Vec2 lo, hi;
  quadBounds(corners, lo, hi);
  return (cornersReached(lo, hi, clip, radius) & rounded) != 0;
}

// Cuts the quad by the line through each arc piece of the corners it reaches. A rounded rectangle
// is convex, so it lies wholly on the left of each of those lines and cutting along the endless
// line loses nothing inside. `corners` stays untouched as the reference for interpolating texture
// coordinates and colours.
void UiPass::addRoundClipped(GLuint texture, const ui::DrawItem& item, const Vec2 corners[4],
                             const Vec2 uvs[4], const Color colors[4], bool additive) {
  Vec2 lo, hi;
  quadBounds(corners, lo, hi);
  const Rect r = item.clip;
  const Vec2 radius = item.clipCorner;
  const int reached = cornersReached(lo, hi, r, radius) & item.clipCorners;
  // Members are reused as scratch space to avoid allocating for each quad; both are overwritten
  // here before they are read.
  std::vector<Vec2>& poly = clipPoly_;
  std::vector<Vec2>& next = clipNext_;
  poly.assign(corners, corners + 4);
  constexpr float kQuarter = kPi / 2;
  for (int k = 0; k < 4 && poly.size() >= 3; ++k) {
    if (!(reached & (1 << k))) continue;
    const Vec2 c = arcCentre(r, radius, k);
    auto at = [&](int step) {
      // Corner 0 runs from 180 to 270 degrees, left side to bottom, in pieces of 90 / 16 = 5.625
      // degrees. Going anticlockwise keeps the inside on the left, as clipToLeftOf requires.
      const float a = kPi + float(k) * kQuarter + kQuarter * float(step) / kArcSteps;
      return Vec2{c.x + radius.x * std::cos(a), c.y + radius.y * std::sin(a)};
    };
    for (int step = 0; step < kArcSteps && poly.size() >= 3; ++step) {
      clipToLeftOf(poly, at(step), at(step + 1), next);
      poly.swap(next);
    }
  }
  // Fewer than three points means that the quad lay entirely in the part cut away.
  if (poly.size() < 3) return;

  // Texture coordinates and colours of a point: interpolated in whichever of the quad's two
  // triangles (as the batch draws them: 0 1 2 and 0 2 3) holds it.
  auto attributes = [&](Vec2 p, Vec2& uv, Color& color) {
    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    // These starting values take corner 0's attributes when both triangles have no area.
    float best = -1e30f, w[3] = {1, 0, 0};
    const int* chosen = tris[1];
    for (const auto& t : tris) {
      const Vec2 a = corners[t[0]], b = corners[t[1]], d = corners[t[2]];
      const float area = cross(a, b, d);
      // Avoids dividing by zero. This occurs in normal use: drawRadial doubles the first corner,
      // so triangle 0 1 2 is empty and 0 2 3 supplies the weights.
      if (std::abs(area) < 1e-6f) continue;
      // Each weight is the area opposite its corner over the whole area. The signs cancel, so
      // either winding works.
      const float wa = cross(b, d, p) / area, wb = cross(d, a, p) / area, wd = 1 - wa - wb;
      // Inside a triangle the smallest weight is at least 0. Taking the triangle where it is
      // largest still finds a match for a cut point that rounding has put slightly outside both.
      const float worst = std::min({wa, wb, wd});
      if (worst > best) {
        best = worst;
        chosen = t;
        w[0] = wa, w[1] = wb, w[2] = wd;
      }
    }
    uv = uvs[chosen[0]] * w[0] + uvs[chosen[1]] * w[1] + uvs[chosen[2]] * w[2];
    const Color& ca = colors[chosen[0]];
    const Color& cb = colors[chosen[1]];
    const Color& cd = colors[chosen[2]];
    color = {ca.r * w[0] + cb.r * w[1] + cd.r * w[2], ca.g * w[0] + cb.g * w[1] + cd.g * w[2],
             ca.b * w[0] + cb.b * w[1] + cd.b * w[2], ca.a * w[0] + cb.a * w[1] + cd.a * w[2]};
  };
  // The convex polygon as a fan from its first point, two triangles to a quad.
  for (size_t i = 1; i + 1 < poly.size(); i += 2) {
    // With an odd number of triangles the last point is doubled, leaving the second triangle
    // empty: five points give 0 1 2 3 and then 0 3 4 4.
    const size_t last = std::min(i + 2, poly.size() - 1);
    Vec2 piece[4] = {poly[0], poly[i], poly[i + 1], poly[last]};
    Vec2 pieceUvs[4];
    Color pieceColors[4];
    for (int j = 0; j < 4; ++j) attributes(piece[j], pieceUvs[j], pieceColors[j]);
    pushQuad(texture, item, piece, pieceUvs, pieceColors, additive);
  }
}

void UiPass::pushQuad(GLuint texture, const ui::DrawItem& item, const Vec2 corners[4], const Vec2 uvs[4],
                      const Color colors[4], bool additive) {
  Vec3 c3[4];
  for (int i = 0; i < 4; ++i) c3[i] = {corners[i].x, corners[i].y, 0};
  // Set by draw() for the time of collecting and null otherwise.
  QuadBatch* quads = quads_;
  int index = quads->add(c3, uvs, colors);
  ++stats_.quads;
  if (!commands_.empty()) {
    Command& last = commands_.back();
    // Only the latest command may grow, and only by the quad directly after its range. Joining an
    // earlier one would change what is painted over what.
    if (last.texture == texture && last.additive == additive && last.first + last.count == index &&
        sameClip(last.clipped, last.clip, item.clipped, item.clip)) {
      ++last.count;
      return;
    }
  }
  commands_.push_back({texture, additive, item.clipped, item.clip, index, 1});
}

// Draws the trail as a ribbon, one quad between each pair of neighbouring points. Both quads at a
// point use the same sideways offset and colour, so the pieces join without gaps. Points run from
// the oldest at index 0 to the newest.
void UiPass::drawTrail(GlFrame& frame, const ui::DrawItem& item, const TrailRenderer& trail) {
  const auto& pts = trail.points();
  const size_t n = pts.size();
  if (n < 2) return;
  // Points are world positions: screen pixels on an overlay canvas, or seen through the camera
  // of a camera canvas.
  const Camera* camera = item.canvas ? item.canvas->renderCamera() : nullptr;
  std::vector<Vec2>& at = trailPoints_;
  at.clear();
  for (const auto& p : pts) {
    Vec3 s = camera ? camera->worldToScreenPoint(p.position) : p.position;
    at.push_back({s.x, s.y});
  }
  const float unit = std::abs(item.frame.scale.y);  // screen pixels per canvas unit
  const double now = frame.world.time().time;
  auto ageAt = [&](size_t i) {
    // Age runs from 0 for a new point to 1 at the end of its life: 0.5 s into a 2 s trail is 0.25.
    // A trail time of 0 counts each point as fully aged and avoids the division.
    return trail.time > 0 ? clamp01(float(now - pts[i].time) / trail.time) : 1.0f;
  };
  auto sideAt = [&](size_t i) {
    // The direction spans both neighbours to smooth the bends; the two end points use their single
    // neighbour.
    Vec2 t = at[std::min(i + 1, n - 1)] - at[i == 0 ? 0 : i - 1];
    float len = std::sqrt(t.x * t.x + t.y * t.y);
    // Coinciding neighbours give no direction, so the ribbon narrows to nothing here instead of
    // dividing by zero.
    if (len < 1e-4f) return Vec2{};
    float half = trail.widthAt(ageAt(i)) * unit * 0.5f / len;
    return Vec2{-t.y * half, t.x * half};
  };
  auto colorAt = [&](size_t i) {
    Color c = trail.colorGradient.evaluate(ageAt(i));
    c.a *= item.alpha;
    return c;
  };
  const GLuint tex = frame.renderer.textures().get(
      trail.texture ? trail.texture : frame.renderer.ribbonTexture(), frame.renderer.uploadStats());
  const bool additive = trail.blend == ParticleBlend::Additive;
  turns_.clear();  // a trail follows its points, not the object's rotation
  Vec2 sideA = sideAt(n - 1);
  Color colorA = colorAt(n - 1);
  // From the head (newest, u = 0) back to the tail.
  for (size_t k = n - 1; k > 0; --k) {
    const size_t i = k, j = k - 1;
    Vec2 sideB = sideAt(j);
    Color colorB = colorAt(j);
    // Texture u follows the point index, not the distance: with five points the first quad spans 0
    // to 0.25. n - 1 is at least 1 after the check at the top.
    float u0 = float(n - 1 - i) / float(n - 1), u1 = float(n - 1 - j) / float(n - 1);
    Vec2 corners[4] = {at[i] - sideA, at[j] - sideB, at[j] + sideB, at[i] + sideA};
    const Vec2 uvs[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    const Color colors[4] = {colorA, colorB, colorB, colorA};
    addQuad(tex, item, corners, uvs, colors, additive);
    sideA = sideB;
    colorA = colorB;
  }
}

void UiPass::addRect(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, Color color) {
  // Lets callers pass empty strips, such as the missing borders of a sliced sprite. Only the
  // rectangle is checked: `uv` may have a negative height, which drawText uses.
  if (r.w <= 0 || r.h <= 0) return;
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  addQuad(texture, item, corners, uvs, color);
}

// Draws the filled sector as a fan of triangles from the centre to the rectangle's edge.
void UiPass::drawRadial(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, const Image& image,
                        Color color) {
  float fill = clamp01(image.fillAmount);
  if (fill <= 0 || r.w <= 0 || r.h <= 0) return;
  if (fill >= 1) return addRect(texture, item, r, uv, color);
  // The sweep starts at the origin's edge (0 bottom, 1 right, 2 top, 3 left) and turns
  // clockwise or not; pieces break at the rectangle's corners so every triangle's far edge
  // lies on one side of the rectangle.
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
  const float dir = image.fillClockwise ? -1.0f : 1.0f;
  const float total = fill * 2 * kPi;
  const Vec2 c = r.center();
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // Room for exactly the start, four corners and the end of the sweep.
  float breaks[6];
  int n = 0;
  breaks[n++] = 0;
  for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    // Turns a corner's angle into its distance along the sweep, in 0 to 2 pi; adding 4 pi keeps
    // fmod's argument positive. For a square filled a quarter anticlockwise from the bottom, the
    // lower-right corner lies at 45 degrees, within the 90 swept, so two triangles are drawn.
    float d = std::fmod((corner - start) * dir + 4 * kPi, 2 * kPi);
    if (d > 1e-5f && d < total) breaks[n++] = d;
  }
  // At most four corners to order: an insertion sort.
  for (int i = 2; i < n; ++i)
    for (int j = i; j > 1 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
  breaks[n++] = total;
  auto edgePoint = [&](float along) {
    float a = start + dir * along;
    float cx = std::cos(a), sy = std::sin(a);
    // The ray ends at whichever side it meets first. A ray parallel to a pair of sides never meets
    // them, so the huge value leaves the choice to the other pair.
    float t = std::min(std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f,
                       std::abs(sy) > 1e-6f ? hh / std::abs(sy) : 1e30f);
    return Vec2{c.x + cx * t, c.y + sy * t};
  };
  auto uvOf = [&](Vec2 p) { return Vec2{uv.x + (p.x - r.x) / r.w * uv.w, uv.y + (p.y - r.y) / r.h * uv.h}; };
  for (int i = 0; i + 1 < n; ++i) {
    Vec2 a = edgePoint(breaks[i]), b = edgePoint(breaks[i + 1]);
    // A triangle as a quad with its first corner doubled.
    Vec2 corners[4] = {c, c, a, b};
    const Vec2 uvs[4] = {uvOf(c), uvOf(c), uvOf(a), uvOf(b)};
    addQuad(texture, item, corners, uvs, color);
  }
}

void UiPass::drawSliced(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, const Sprite& sprite,
                        Color color) {
  // Border pixels are canvas units at 100 pixels per unit, turned into screen pixels by the
  // canvas scale; when the rectangle is smaller than two borders they shrink together.
  const Rect px = sprite.pixelRect();
  // At 200 pixels per unit this is 0.5, so a 10-pixel border under a canvas scale of 2 covers 10
  // screen pixels.
  const float unit = 100.0f / std::max(1e-3f, sprite.pixelsPerUnit);
  float sx = std::abs(item.frame.scale.x) * unit, sy = std::abs(item.frame.scale.y) * unit;
  float l = sprite.borderLeft * sx, rr = sprite.borderRight * sx, b = sprite.borderBottom * sy,
        t = sprite.borderTop * sy;
  if (l + rr > r.w && l + rr > 0) {
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, so they meet without
    // crossing.
    float k = r.w / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.h && b + t > 0) {
    float k = r.h / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
  const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  const float pw = std::max(1.0f, px.w), ph = std::max(1.0f, px.h);
  // The texture cuts use the sprite's own border sizes, so a shrunken border still shows its whole
  // picture, only smaller.
  const float us[4] = {uv.x, uv.x + uv.w * sprite.borderLeft / pw,
                       uv.x + uv.w * (1 - sprite.borderRight / pw), uv.x + uv.w};
  const float vs[4] = {uv.y, uv.y + uv.h * sprite.borderBottom / ph,
                       uv.y + uv.h * (1 - sprite.borderTop / ph), uv.y + uv.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      addRect(texture, item, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
              {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
}

void UiPass::drawImage(GlFrame& frame, const ui::DrawItem& item, const Image& image, Color color) {
  // Without a sprite texture the white texture leaves just the colour, giving a plain rectangle.
  GLuint tex = frame.renderer.textures().white();
  Rect uv{0, 0, 1, 1};
  float aspect = 0;
  if (image.sprite && image.sprite->texture) {
    const Texture& t = *image.sprite->texture;
    tex = frame.renderer.textures().get(image.sprite->texture, frame.renderer.uploadStats());
    Rect px = image.sprite->pixelRect();
    float tw = float(std::max(1, t.width)), th = float(std::max(1, t.height));
    uv = {px.x / tw, px.y / th, px.w / tw, px.h / th};
    aspect = px.h > 0 ? px.w / px.h : 0;
  }
  Rect r = item.rect;
  if (image.preserveAspect && aspect > 0) r = fitAspect(r, aspect);
  if (image.type == ImageType::Sliced && image.sprite && image.sprite->hasBorder() && !image.preserveAspect)
    return drawSliced(tex, item, r, uv, *image.sprite, color);
  // This also takes sliced images that have no border or that keep their proportions; they are
  // stretched as one quad.
  if (image.type != ImageType::Filled) return addRect(tex, item, r, uv, color);
  float fill = clamp01(image.fillAmount);
  switch (image.fillMethod) {
    case FillMethod::Horizontal: {
      // Rectangle and texture are cut by the same share, so the picture is uncovered, not
      // squeezed. A width of 200 filled to 0.25 from origin 1 draws the last 50 pixels with the
      // last quarter of the texture.
      float w = r.w * fill, uw = uv.w * fill;
      if (image.fillOrigin == 1)
        return addRect(tex, item, {r.x + r.w - w, r.y, w, r.h}, {uv.x + uv.w - uw, uv.y, uw, uv.h}, color);
      return addRect(tex, item, {r.x, r.y, w, r.h}, {uv.x, uv.y, uw, uv.h}, color);
    }
    case FillMethod::Vertical: {
      float h = r.h * fill, uh = uv.h * fill;
      if (image.fillOrigin == 1)
        return addRect(tex, item, {r.x, r.y + r.h - h, r.w, h}, {uv.x, uv.y + uv.h - uh, uv.w, uh}, color);
      return addRect(tex, item, {r.x, r.y, r.w, h}, {uv.x, uv.y, uv.w, uh}, color);
    }
    case FillMethod::Radial360:
      return drawRadial(tex, item, r, uv, image, color);
  }
}

// Works in two passes: first the characters are measured and split into lines, then each line is
// placed by the alignment and its glyphs are drawn. Both passes use the same advances, so the
// measured widths match what is drawn.
void UiPass::drawText(GlyphCache& glyphs, const ui::DrawItem& item, const Text& text, Color color) {
  if (text.text.empty() || text.fontSize <= 0) return;
  const float pixels = float(text.fontSize) * std::abs(item.frame.scale.y);
  auto face = glyphs.face(pixels, text.bold, text.italic);
  if (!face) return;
  // Glyph metrics from the face are multiplied by this to get screen pixels.
  const float k = face->scale;
  const std::u32string chars = utf8::decode(text.text);
  const Rect r = item.rect;
  const bool wrap = text.wrap && r.w > 0;

  // Lines: [begin, end) of `chars`, broken at newlines and, when wrapping, at the last space
  // that keeps the line inside the rectangle (or inside a word too long for any line).
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  std::vector<float> advance(chars.size(), 0);
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == '\n' || chars[i] == '\r') continue;
    char32_t prev = i > 0 && chars[i - 1] != '\n' ? chars[i - 1] : 0;
    // Kerning against the previous character is part of the advance; newline characters keep an
    // advance of 0.
    advance[i] = (glyphs.glyph(*face, chars[i]).advance + glyphs.kerning(*face, prev, chars[i])) * k;
  }
  auto widthOf = [&](size_t b, size_t e) {
    while (e > b && isBreakable(chars[e - 1])) --e;  // trailing spaces do not count
    float w = 0;
    for (size_t i = b; i < e; ++i) w += advance[i];
    return w;
  };
  // SIZE_MAX means that the current line has no space to break at yet.
  size_t begin = 0, lastBreak = SIZE_MAX;
  float width = 0;
  // Runs one step past the last character to close the final line. There is thus at least one
  // line, which keeps lines.size() - 1 below from wrapping round.
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i] == '\n') {
      size_t end = i;
      if (end > begin && chars[end - 1] == '\r') --end;
      lines.push_back({begin, end, widthOf(begin, end)});
      begin = i + 1;
      lastBreak = SIZE_MAX;
      width = 0;
      continue;
    }
    // Spaces may hang over the edge, and half a pixel of excess is tolerated. Requiring i > begin
    // puts at least one character on each line, so a very narrow rectangle cannot stall the loop.
    if (wrap && !isBreakable(chars[i]) && width + advance[i] > r.w + 0.5f && i > begin) {
      size_t end = lastBreak != SIZE_MAX ? lastBreak : i;
      lines.push_back({begin, end, widthOf(begin, end)});
      begin = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
      while (begin < i && isBreakable(chars[begin])) ++begin;
      lastBreak = SIZE_MAX;
      width = 0;
      // Characters already passed move to the new line and must be counted again. With 10-pixel
      // characters and a width of 40, "ab cd" overflows at d; the line ends before the space, c is
      // carried over with width 10, and d then makes it 20.
      for (size_t j = begin; j < i; ++j) width += advance[j];
    }
    if (isBreakable(chars[i])) lastBreak = i;
    width += advance[i];
  }

  const Vec2 align = alignmentFraction(text.alignment);
  const float lineStep = face->lineSkip * k * std::max(0.0f, text.lineSpacing);
  const float blockHeight = float(lines.size() - 1) * lineStep + face->height * k;
  // The vertical fraction counts from the top: 0 puts the block at the top edge, 1 at the bottom.
  // A 40-pixel block in a height of 100 at 0.5 starts 70 above the lower edge. A block that is too
  // tall makes the difference negative and spills out by the same rule.
  const float top = r.y + r.h - (r.h - blockHeight) * align.y;
  // Whole-pixel positions suit only glyphs shown at their own size and unturned; scaled or turned
  // text keeps its fractional positions.
  const bool snap = std::abs(k - 1) < 1e-3f && turns_.empty();
  const GLuint tex = glyphs.texture();
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float pen = r.x + (r.w - line.width) * align.x;
    float lineTop = top - float(li) * lineStep;
    if (snap) {
      pen = std::round(pen);
      lineTop = std::round(lineTop);
    }
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = glyphs.glyph(*face, chars[i]);
      if (g.drawn) {
        float x0 = pen + g.offset.x * k, y1 = lineTop - g.offset.y * k;
        if (snap) x0 = std::round(x0);
        Rect q{x0, y1 - g.size.y * k, g.size.x * k, g.size.y * k};
        // Glyph offsets count down from the line's top, and uv0 belongs to the top edge. The quad
        // starts at its lower edge, so v starts at uv1 and the height runs back to uv0.
        Rect uv{g.uv0.x, g.uv1.y, g.uv1.x - g.uv0.x, g.uv0.y - g.uv1.y};
        if (!item.clipped || overlaps(q, item.clip)) addRect(tex, item, q, uv, color);
      }
      // Advances for undrawn characters too, which is how spaces take up room.
      pen += advance[i];
    }
  }
}

void UiPass::draw(GlFrame& frame) {
  stats_ = {};
  commands_.clear();
  std::vector<ui::DrawItem> list = ui::buildDrawList(frame.world);
  if (list.empty()) return;
  QuadBatch& quads = frame.renderer.quads();
  quads.clear();
  quads_ = &quads;
  const Rect screen{0, 0, float(frame.width), float(frame.height)};
  for (const ui::DrawItem& item : list) {
    if (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0)) continue;
    if (item.trail) {
      // Comparing the quad count before and after counts only items that really produced
      // something.
      const int before = stats_.quads;
      drawTrail(frame, item, *item.trail);
      if (stats_.quads > before) ++stats_.graphics;
      continue;
    }
    if (!item.graphic || !item.object) continue;
    Color color = item.graphic->color * item.graphic->stateTint;
    color.a *= item.alpha;
    if (color.a <= 0.002f) continue;
    // Must come before the skip test and the drawing, which both read turns_. Text is exempt from
    // that test because its lines can run outside the item's rectangle.
    collectTurns(item);
    // Unturned things wholly off the screen or outside their mask are skipped.
    if (turns_.empty() &&
        (!overlaps(item.rect, screen) || (item.clipped && !overlaps(item.rect, item.clip))) &&
        !dynamic_cast<const Text*>(item.graphic))
      continue;
    const int before = stats_.quads;
    if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
      drawImage(frame, item, *image, color);
    } else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
      GLuint tex = frame.renderer.textures().get(raw->texture, frame.renderer.uploadStats());
      addRect(tex, item, item.rect, raw->uvRect, color);
    } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
      drawText(frame.renderer.glyphs(), item, *text, color);
    }
    if (stats_.quads > before) ++stats_.graphics;
  }
  quads_ = nullptr;
  if (commands_.empty()) return;
  // All quads go up in one upload, which has to follow the last add and precede the first draw.
  quads.upload();

  frame.renderer.beginScreenSpace(frame.width, frame.height);
  // These mirror the GL state so that it is changed only when a command differs. They assume that
  // drawing starts with the scissor off and ordinary alpha blending.
  bool scissor = false, additive = false;
  for (const Command& c : commands_) {
    if (c.clipped) {
      Rect s = intersect(c.clip, screen);
      // Rounds outwards so that partly covered edge pixels are kept: a clip from 10.3 to 20.6
      // becomes 10 to 21.
      int x0 = int(std::floor(s.x)), y0 = int(std::floor(s.y));
      int x1 = int(std::ceil(s.x + s.w)), y1 = int(std::ceil(s.y + s.h));
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // Clips are relative to the frame's area while glScissor takes window pixels, hence the
      // added frame origin.
      glScissor(frame.x + x0, frame.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (scissor) {
      frame.renderer.resetScissor();
      scissor = false;
    }
    // Additive quads add their colour to what is there and leave the target's alpha unchanged.
    if (c.additive != additive) {
      if (c.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      additive = c.additive;
    }
    glBindTexture(GL_TEXTURE_2D, c.texture);
    quads.draw(c.first, c.count);
    ++stats_.drawCalls;
  }
  // Undoes whatever the last command left set, so later drawing does not inherit a clip or
  // additive blending.
  if (scissor) frame.renderer.resetScissor();
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
}

}  // namespace eng::sdl
