/*
 * Keeps one picture in an offscreen framebuffer and copies it into whichever framebuffer is bound
 * at the time. begin() redirects drawing there, the caller draws, and end() restores the earlier
 * binding and stores the key that holds() compares. valid_ is false from begin() until end(), so a
 * picture half drawn is not copied. The GL objects are kept while the size stays the same and are
 * rebuilt when it changes.
 */
#include "platform/backend/sdl/backdrop_cache.h"

#include <utility>

namespace eng::sdl {

// release() calls glDelete functions, so the GL context must still be current here.
BackdropCache::~BackdropCache() {
  release();
}

// Zeroing the size makes the next begin() allocate again. unsupported_ and blitFailed_ are left
// alone, so a refusal by this GL outlasts a resize.
void BackdropCache::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  valid_ = false;
}

bool BackdropCache::begin(int width, int height, const float clear[4]) {
  if (unsupported_ || width <= 0 || height <= 0) return false;
  valid_ = false;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  if (width != width_ || height != height_) {
    release();
    // The screen's depth format, so the depth can be copied with the picture.
    GLint depthBits = 0, stencilBits = 0;
    // GL_DEPTH and GL_STENCIL name attachments of the default framebuffer. With another one bound
    // both counts stay 0, and the depth is then not copied.
    if (previous_ == 0) {
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                            &depthBits);
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                            GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    }
    // A 24/8 or 24/0 screen matches. A 16/0 screen does not: the picture still gets 24-bit depth
    // for its own drawing, but blit() copies colour alone.
    depthMatches_ = depthBits == 24 && (stencilBits == 0 || stencilBits == 8);
    const bool withStencil = depthMatches_ && stencilBits == 8;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Copied pixel for pixel onto a screen of the same size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width,
                          height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_));
      release();
      unsupported_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor and the write masks, so all are opened before it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(clear[0], clear[1], clear[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

BackdropCache::Blit BackdropCache::blit(int x, int y) {
  if (blitFailed_ || !valid_) return Blit::None;
  GLint draw = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &draw);
  // Drops errors left by earlier calls, so the check below speaks for this copy alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
  const GLbitfield what = GL_COLOR_BUFFER_BIT | (depthMatches_ ? GL_DEPTH_BUFFER_BIT : 0);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, what, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(draw));
  if (glGetError() != GL_NO_ERROR) {
    // A copy this GL refuses (formats it will not convert): draw the picture from now on.
    blitFailed_ = true;
    return Blit::None;
  }
  return depthMatches_ ? Blit::ColorAndDepth : Blit::Color;
}

void BackdropCache::end(Key key) {
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous_));
  key_ = std::move(key);
  valid_ = true;
}

}  // namespace eng::sdl
