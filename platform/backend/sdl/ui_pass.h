#pragma once
// The UI, drawn over the 3D scene: every graphic of ui::buildDrawList, canvas by canvas, in
// screen pixels at the rectangles the layout gives (the canvases already scale the 1440 x 2960
// reference layout to the window, inside the safe area).
//
//   Image     the sprite's part of its texture times the graphic's colour; preserveAspect fits
//             the picture inside the rectangle; filled images show fillAmount of the picture
//             (horizontal, vertical or radial from the fill origin); Sliced keeps the
//             sprite's border margins at their size (a sprite without borders draws whole).
//             No sprite: a plain rectangle of the colour.
//   RawImage  the texture through uvRect.
//   trails    a TrailRenderer on a UI object: a ribbon through its points (screen pixels),
//             startWidth to endWidth canvas units wide, coloured along its age, alpha or
//             additive, under the object's graphics.
//   Text      DejaVu Sans (bold when asked) from the glyph atlas, aligned and wrapped in the
//             rectangle, lines lineSpacing apart.
// Colours are color x stateTint with the fade groups' alpha; a graphic under a RectMask (a
// scroll view's viewport) is cut to the mask with the scissor, and a quad reaching into a
// rounded mask's corner is cut along its arcs on the CPU; rotation about Z of the object and of
// its parents turns the quads about their pivots.
#include <memory>
#include <vector>

#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/glyph_cache.h"
#include "platform/ui/draw_list.h"

namespace eng {
class Text;
class Image;
class TrailRenderer;
}  // namespace eng

namespace eng::sdl {

struct UiStats {
  int graphics = 0;  // draw-list items drawn
  int quads = 0;
  int drawCalls = 0;
};

class UiPass : public OverlayPass {
 public:
  UiPass();
  void draw(GlFrame& frame) override;
  const UiStats& lastStats() const { return stats_; }

 private:
  struct Command {
    GLuint texture = 0;
    bool additive = false;
    bool clipped = false;
    Rect clip{};
    int first = 0;
    int count = 0;
  };
  struct Turn {
    Vec2 pivot;
    float cos, sin;
  };
  void addQuad(GLuint texture, const ui::DrawItem& item, Vec2 corners[4], const Vec2 uvs[4], Color color);
  void addQuad(GLuint texture, const ui::DrawItem& item, Vec2 corners[4], const Vec2 uvs[4],
               const Color colors[4], bool additive);
  // Into the batch as it is (after turns and rounded clipping).
  void pushQuad(GLuint texture, const ui::DrawItem& item, const Vec2 corners[4], const Vec2 uvs[4],
                const Color colors[4], bool additive);
  static bool reachesRoundedCorner(const Vec2 corners[4], Rect clip, Vec2 radius, uint8_t rounded);
  void addRoundClipped(GLuint texture, const ui::DrawItem& item, const Vec2 corners[4], const Vec2 uvs[4],
                       const Color colors[4], bool additive);
  void addRect(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, Color color);
  void drawImage(GlFrame& frame, const ui::DrawItem& item, const Image& image, Color color);
  void drawSliced(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, const Sprite& sprite,
                  Color color);
  void drawRadial(GLuint texture, const ui::DrawItem& item, Rect r, Rect uv, const Image& image, Color color);
  void drawTrail(GlFrame& frame, const ui::DrawItem& item, const TrailRenderer& trail);
  void drawText(GlyphCache& glyphs, const ui::DrawItem& item, const Text& text, Color color);
  void collectTurns(const ui::DrawItem& item);

  std::vector<Command> commands_;
  std::vector<Turn> turns_;
  std::vector<Vec2> trailPoints_;
  std::vector<Vec2> clipPoly_, clipNext_;  // rounded clipping's scratch polygons
  QuadBatch* quads_ = nullptr;             // while draw runs
  UiStats stats_;
};

}  // namespace eng::sdl
