/*
 * Draws characters into one shared texture on first request and answers the font metrics needed to
 * lay them out. A caller gets a Face for a pixel size, then passes it to glyph() and kerning(). A
 * new glyph is rasterised, cropped to its inked pixels, packed by place(), uploaded and remembered
 * under its key. A non-empty regularPath_ is the sign that text works, so the constructor empties
 * it when SDL2_ttf fails and face() then returns nothing. Running out of room only sets full_; the
 * wipe waits for beginFrame(), so atlas coordinates handed out during a frame stay good until the
 * next.
 */
#include "platform/backend/sdl/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace eng::sdl {

namespace {

constexpr int kPad = 1;  // transparent border around each glyph so filtering never bleeds

// The rung of the size ladder nearest `pixels`.
int rungFor(float pixels) {
  if (pixels <= 24) return std::max(4, int(std::lround(pixels)));
  // Above 24 px the rungs are 24 * 1.08^n, rounded and capped at 400. For 40 px,
  // log(40/24)/log(1.08) is about 6.6, so n is 7 and the rung is 41; face() then reports a scale
  // of 40/41.
  float steps = std::round(std::log(pixels / 24.0f) / std::log(1.08f));
  return std::min(400, int(std::lround(24.0f * std::pow(1.08f, steps))));
}

// Packs the key without overlap: italic in bit 0, bold in bit 1, size from bit 2 and the character
// from bit 12. Size has ten bits, enough for the largest rung of 400.
uint64_t glyphKey(int size, bool bold, bool italic, char32_t c) {
  return (uint64_t(c) << 12) | (uint64_t(size) << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
}

}  // namespace

std::string findFontFile(const std::string& fileName) {
  const char* folders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                           "/usr/share/fonts/dejavu", "/usr/local/share/fonts", "/usr/share/fonts"};
  // Passing an error code keeps missing or unreadable folders from throwing; they just count as no
  // match.
  std::error_code ec;
  for (const char* f : folders) {
    std::filesystem::path p = std::filesystem::path(f) / fileName;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  // Anywhere under the system font folders (other distributions file it elsewhere).
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!std::filesystem::is_directory(root, ec)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    }
  }
  return {};
}

GlyphCache::GlyphCache() {
  regularPath_ = findFontFile("DejaVuSans.ttf");
  boldPath_ = findFontFile("DejaVuSans-Bold.ttf");
  // A lone bold file also serves as the regular face, so ok() still holds.
  if (regularPath_.empty() && !boldPath_.empty()) regularPath_ = boldPath_;
  if (regularPath_.empty()) {
    log::error(
        "no DejaVuSans.ttf in the system font folders (install fonts-dejavu-core); texts are not drawn");
    return;
  }
  if (boldPath_.empty())
    log::warning("no DejaVuSans-Bold.ttf next to " + regularPath_ +
                 "; bold texts use a drawn-over regular face");
  if (TTF_Init() != 0) {
    log::error(std::string("SDL2_ttf could not start: ") + TTF_GetError() + "; texts are not drawn");
    // Makes ok() false, which stops face() from opening fonts in a library that never started.
    regularPath_.clear();
    return;
  }
  ttfStarted_ = true;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  clearAtlas();
}

GlyphCache::~GlyphCache() {
  // Fonts must be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  if (texture_) glDeleteTextures(1, &texture_);
  if (ttfStarted_) TTF_Quit();
}

void GlyphCache::clearAtlas() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfH_ = 0;
  full_ = false;
  // Transparent white: glyphs are white with their coverage in alpha, tinted when drawn.
  std::vector<uint8_t> blank(size_t(kAtlas) * kAtlas * 4, 0);
  // Linear filtering blends the colour of neighbouring texels too, so white under zero alpha keeps
  // glyph edges from darkening.
  for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Clearing also destroys the stored glyphs, so references returned by glyph() must not be kept
// across this call.
void GlyphCache::beginFrame() {
  if (full_) clearAtlas();
}

std::optional<GlyphCache::Face> GlyphCache::face(float pixels, bool bold, bool italic) {
  // Written as a negated comparison so that NaN is refused along with sizes below 1.
  if (!ok() || !(pixels >= 1)) return std::nullopt;
  int size = rungFor(pixels);
  FontKey key{size, bold, italic};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
      log::error("font " + path + " could not be opened: " + TTF_GetError());
      return std::nullopt;
    }
    // The bold style is synthesised only when no bold file was found; otherwise the face would be
    // thickened twice.
    int style = (bold && boldPath_.empty() ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Opened fonts stay in the map until destruction; emptying the atlas does not close them.
    it = fonts_.emplace(key, f).first;
  }
  Face face;
  face.font = it->second;
  face.size = size;
  face.bold = bold;
  face.italic = italic;
  face.scale = pixels / float(size);
  face.lineSkip = float(TTF_FontLineSkip(face.font));
  face.ascent = float(TTF_FontAscent(face.font));
  face.height = float(TTF_FontHeight(face.font));
  return face;
}

// The result is in font pixels, so it needs the face's scale like the other metrics. A prev of 0
// means there is no character before this one.
float GlyphCache::kerning(const Face& face, char32_t prev, char32_t c) {
  if (!face.font || !prev) return 0;
  return float(TTF_GetFontKerningSizeGlyphs32(face.font, Uint32(prev), Uint32(c)));
}

// Fills the atlas in shelves, left to right, each as tall as its tallest cell. A 10x12 picture
// takes a 12x14 cell: on an empty atlas it lands at (1, 1) and the next one starts at x = 13. On
// false, x and y are left untouched.
bool GlyphCache::place(int w, int h, int& x, int& y) {
  if (w + 2 * kPad > kAtlas || h + 2 * kPad > kAtlas) return false;
  if (shelfX_ + w + 2 * kPad > kAtlas) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 2 * kPad > kAtlas) return false;
  x = shelfX_ + kPad;
  y = shelfY_ + kPad;
  shelfX_ += w + 2 * kPad;
  shelfH_ = std::max(shelfH_, h + 2 * kPad);
  return true;
}

const Glyph& GlyphCache::glyph(const Face& face, char32_t c) {
  static const Glyph kNone{};
  if (!face.font) return kNone;
  // The key is built before c may be replaced below, so a character the font lacks is cached under
  // its own code.
  uint64_t key = glyphKey(face.size, face.bold, face.italic, c);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph g;
  // U+FFFD is the Unicode replacement character.
  if (!TTF_GlyphIsProvided32(face.font, Uint32(c))) c = 0xFFFD;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = float(advance);
  SDL_Surface* rendered = nullptr;
  // Blanks have no ink to rasterise but are still cached for their advance.
  if (c != ' ' && c != '\t' && c != 0xA0)
    rendered = TTF_RenderGlyph32_Blended(face.font, Uint32(c), SDL_Color{255, 255, 255, 255});
  // On little-endian machines this format lies in memory as R, G, B, A, which matches the GL_RGBA
  // upload and puts alpha at byte 3.
  SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (s) {
    // The surface is a whole line cell with the pen at its left; keep only the inked part.
    SDL_LockSurface(s);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    // The box starts inside out, so a picture without ink leaves x1 at -1 and skips both branches
    // below.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (px[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3]) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    int ax = 0, ay = 0;
    if (x1 >= x0 && y1 >= y0 && place(x1 - x0 + 1, y1 - y0 + 1, ax, ay)) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      // Colour is white throughout and only alpha is copied. Rows are packed tightly here, while
      // the surface's rows are pitch bytes apart.
      scratch_.assign(size_t(w) * size_t(h) * 4, 255);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          scratch_[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] =
              px[size_t(y0 + y) * size_t(s->pitch) + size_t(x0 + x) * 4 + 3];
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
      glBindTexture(GL_TEXTURE_2D, 0);
      g.drawn = true;
      // A glyph reaching left of the pen (minx < 0) is drawn shifted right in its cell.
      g.offset = {float(x0 + std::min(0, minx)), float(y0)};
      g.size = {float(w), float(h)};
      // Atlas row ay holds the picture's top row.
      g.uv0 = {float(ax) / kAtlas, float(ay) / kAtlas};
      g.uv1 = {float(ax + w) / kAtlas, float(ay + h) / kAtlas};
    } else if (x1 >= x0) {
      full_ = true;  // emptied next frame; this glyph stays out until then
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
      // Nothing is cached here, so the glyph is tried again on its next request.
      return kNone;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  // References into an unordered_map survive later insertions, so glyphs fetched earlier in the
  // frame remain usable.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng::sdl
