#pragma once
// The light quality's kept backdrop: still scenery (MeshRenderer::backdrop) drawn once into a
// picture the size of the screen, which each frame then copies in place of drawing the scenery
// again. On a renderer that draws on the processor the scenery's pixels cost as much as the
// slime's, and a copy costs a fraction of that. The picture is drawn again whenever anything it
// shows may have changed: its key (made by the renderer) holds the camera, the light, the size
// and every piece's mesh, material and place.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/gl_api.h"

namespace eng::sdl {

class BackdropCache {
 public:
  using Key = std::vector<uint64_t>;

  BackdropCache() = default;
  ~BackdropCache();
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  // Whether the kept picture shows `key`.
  bool holds(const Key& key) const { return valid_ && key == key_; }
  // Starts a new picture of width x height: its framebuffer bound, cleared to `clear`, the
  // viewport on it and the scissor off. False (and nothing bound) when this GL cannot give one;
  // then the scenery is drawn as usual.
  bool begin(int width, int height, const float clear[4]);
  // Back to the framebuffer bound before begin(); the picture now shows `key`.
  void end(Key key);
  GLuint texture() const { return color_; }
  // Copies the picture, and its depth where the screen's depth has the same format, into the
  // framebuffer bound now at (x, y). Returns whether the depth came too (else the caller draws
  // it); false with nothing copied when this GL refused the copy (the caller draws the picture).
  enum class Blit { None, Color, ColorAndDepth };
  Blit blit(int x, int y);

 private:
  void release();

  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  GLint previous_ = 0;
  bool valid_ = false;
  bool unsupported_ = false;
  bool depthMatches_ = false;  // the picture's depth has the screen's format
  bool blitFailed_ = false;
  Key key_;
};

}  // namespace eng::sdl
