#pragma once
// The frame-time display (F3 in the window): frames per second and what the latest frames
// spent their time on (game, render submit, GPU wait, swap), with the drawing quality the
// window chose, in a small panel at the top left over everything else. Drawn only while shown.
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/time/frame_stats.h"

namespace eng::sdl {

class FrameTimeOverlay : public OverlayPass {
 public:
  static constexpr size_t kFrames = 60;  // the panel's figures are over this many frames

  explicit FrameTimeOverlay(const FrameStats& stats) : stats_(stats) {}
  void setShown(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }
  void draw(GlFrame& frame) override;

 private:
  const FrameStats& stats_;
  bool shown_ = false;
  QuadBatch quads_;
};

}  // namespace eng::sdl
