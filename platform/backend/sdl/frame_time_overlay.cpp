/*
 * Measures three lines of text, then draws them over a dark translucent panel at the top left. The
 * panel and the glyphs go into one quad batch, uploaded once and drawn in two parts because each
 * needs its own texture. Coordinates are pixels with y upward, as beginScreenSpace() sets them.
 */
#include "platform/backend/sdl/frame_time_overlay.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/math/mat4.h"

namespace eng::sdl {

void FrameTimeOverlay::draw(GlFrame& frame) {
  if (!shown_ || frame.width <= 0 || frame.height <= 0) return;
  GlyphCache& glyphs = frame.renderer.glyphs();
  // Text grows with the window: 1080 high gives 18 pixels, and 720 or less gives 12.
  const float pixels = std::max(12.0f, float(frame.height) / 60.0f);
  auto face = glyphs.face(pixels, true, false);
  if (!face) return;

  const FrameSummary s = stats_.summary(kFrames);
  const RenderQuality& q = frame.renderer.quality();
  char buf[3][128];
  std::snprintf(buf[0], sizeof buf[0], "%.0f fps  %.2f ms  p95 %.2f", stats_.fps(kFrames), s.medianMs,
                s.p95Ms);
  std::snprintf(buf[1], sizeof buf[1], "game %.2f  render %.2f  gpu %.2f  swap %.2f", s.medianParts.gameMs,
                s.medianParts.renderMs, s.medianParts.gpuMs, s.medianParts.swapMs);
  std::snprintf(buf[2], sizeof buf[2], "%s quality, %dx MSAA", q.name(), q.msaaSamples);

  const float k = face->scale, line = face->lineSkip * k, margin = pixels * 0.5f;
  // The panel lies behind the text and is added first, so the widest line must be known
  // beforehand.
  float width = 0;
  for (const char* text : buf) {
    float w = 0;
    for (const char* c = text; *c; ++c) w += glyphs.glyph(*face, char32_t(*c)).advance * k;
    width = std::max(width, w);
  }
  quads_.clear();
  const float top = float(frame.height) - margin;
  const float panelH = line * 3 + margin * 2;
  auto rect = [&](float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1, Color c) {
    const Vec3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    quads_.add(corners, uvs, c);
  };
  rect(margin * 0.5f, top - panelH, margin * 1.5f + width + margin, top, {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
  // Marks where the panel ends and the glyphs begin in the batch.
  const int panelQuads = quads_.quadCount();
  for (int li = 0; li < 3; ++li) {
    float pen = margin * 1.5f;
    // Whole-pixel positions keep the small glyphs sharp.
    const float lineTop = std::round(top - margin - float(li) * line);
    for (const char* c = buf[li]; *c; ++c) {
      const Glyph& g = glyphs.glyph(*face, char32_t(*c));
      if (g.drawn) {
        float x0 = std::round(pen + g.offset.x * k), y1 = lineTop - g.offset.y * k;
        // uv0.y belongs to the glyph's top edge, so the v values are swapped for y upward.
        rect(x0, y1 - g.size.y * k, x0 + g.size.x * k, y1, {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv0.y},
             {1, 1, 1, 1});
      }
      pen += g.advance * k;
    }
  }
  quads_.upload();
  frame.renderer.beginScreenSpace(frame.width, frame.height);
  // A white texture leaves the panel's own colour unchanged.
  glBindTexture(GL_TEXTURE_2D, frame.renderer.textures().white());
  quads_.draw(0, panelQuads);
  glBindTexture(GL_TEXTURE_2D, glyphs.texture());
  quads_.draw(panelQuads, quads_.quadCount() - panelQuads);
  // beginScreenSpace() turned blending on.
  glDisable(GL_BLEND);
}

}  // namespace eng::sdl
