#pragma once
// How long frames take, and what they spent it on: the world's own work (game), handing the
// frame to OpenGL (render submit), waiting for the driver to finish drawing (GPU wait) and the
// buffer swap. A backend records one FrameParts per frame; the frame-time display (F3) reads
// the latest frames, --stats prints summary() at exit.
//
// Every frame is kept (4 floats a frame: an hour at 60 fps is about 3.5 MB), so the summary is
// the exact median and 95th percentile of the whole run, not of a recent window.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FrameParts {
  double gameMs = 0;    // the world's frame without its drawing
  double renderMs = 0;  // the renderer's CPU side: collecting, uploads, GL calls
  double gpuMs = 0;     // waiting for the driver to finish the frame (glFinish)
  double swapMs = 0;    // the buffer swap (with vsync, the wait for the display)
  double totalMs() const { return gameMs + renderMs + gpuMs + swapMs; }
};

struct FrameSummary {
  size_t frames = 0;
  double medianMs = 0, p95Ms = 0, maxMs = 0;  // of the whole frame
  FrameParts medianParts;                     // the median of each part on its own
};

class FrameStats {
 public:
  void add(const FrameParts& parts);
  size_t size() const { return samples_.size(); }
  void clear() { samples_.clear(); }
  // The last `count` frames (fewer when fewer were recorded), or the whole run with count 0.
  FrameSummary summary(size_t count = 0) const;
  // Frames per second over the last `count` frames' own time (work time, not the display's
  // pace); 0 with no frames.
  double fps(size_t count) const;
  std::optional<FrameParts> last() const;

 private:
  struct Sample {
    float game, render, gpu, swap;
    FrameParts parts() const;
  };
  std::vector<Sample> samples_;
};

// One line: "frames 600: median 9.84 ms, p95 11.20 ms, max 15.03 ms (medians: game 0.31,
// render 1.20, gpu wait 8.10, swap 0.05 ms)".
std::string formatSummary(const FrameSummary& s);

}  // namespace eng
