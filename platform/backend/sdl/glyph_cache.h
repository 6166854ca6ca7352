#pragma once
// Text for the UI: DejaVu Sans (regular and bold) through SDL2_ttf, with every glyph drawn once
// into one atlas texture and reused from there.
//
// Sizes are kept on a ladder (every pixel up to 24 px, then steps of about 8 %): a label that
// grows in a tween is drawn from the nearest rung, scaled, instead of filling the atlas with a
// new font size each frame. When the atlas is full it is emptied at the start of the next
// frame and refilled with what is shown; a glyph that did not fit is left out for one frame.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/gl_api.h"
#include "platform/math/vec.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// Where to find the game's font: the usual Debian paths of fonts-dejavu-core, then a search of
// the system font folders for the file name. Empty when it is nowhere.
std::string findFontFile(const std::string& fileName);

struct Glyph {
  bool drawn = false;  // false: blank (a space) or not in the atlas
  float advance = 0;   // pen advance in font pixels
  Vec2 offset{};       // top-left of the picture from the pen at the line's top, y down
  Vec2 size{};         // picture size in font pixels
  Vec2 uv0{}, uv1{};   // atlas coordinates of the picture's top-left and bottom-right
};

class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // False when no font file could be opened (text is then not drawn; logged once).
  bool ok() const { return !regularPath_.empty(); }
  // Call once per frame before asking for glyphs.
  void beginFrame();

  // A font at the rung nearest `pixels`; `scale` turns its metrics into the pixels asked for.
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool bold = false;
    bool italic = false;
    float scale = 1;
    float lineSkip = 0;  // font pixels
    float ascent = 0;
    float height = 0;
  };
  std::optional<Face> face(float pixels, bool bold, bool italic);
  const Glyph& glyph(const Face& face, char32_t c);
  float kerning(const Face& face, char32_t prev, char32_t c);

  GLuint texture() const { return texture_; }
  int atlasSize() const { return kAtlas; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  static constexpr int kAtlas = 1024;
  struct FontKey {
    int size;
    bool bold, italic;
    bool operator<(const FontKey& o) const {
      return std::tie(size, bold, italic) < std::tie(o.size, o.bold, o.italic);
    }
  };
  bool place(int w, int h, int& x, int& y);
  void clearAtlas();

  std::string regularPath_, boldPath_;
  bool ttfStarted_ = false;
  std::map<FontKey, TTF_Font*> fonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool full_ = false;
  std::vector<uint8_t> scratch_;
};

}  // namespace eng::sdl
