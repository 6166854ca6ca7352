#pragma once
// The headless backend: no window and no sound device. Frames advance on a fixed 1/60 s clock
// so every run with the same seed and script is the same. Input comes from whoever queues it on
// world.input() (the script driver, a test); audio keeps its play state in the engine and mixes
// nothing.
#include <cstdint>

#include "platform/scene/world.h"

namespace eng::headless {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 2220;

class HeadlessPlatform {
 public:
  // Sets the world's screen to width x height pixels.
  explicit HeadlessPlatform(World& world, int width = kDefaultWidth, int height = kDefaultHeight);

  // One frame of exactly kFrameSeconds.
  void step();
  // Up to n frames; stops early once the game asked to quit.
  void stepFrames(int n);
  // The number of whole frames nearest to s seconds (at least one for any s > 0).
  static int framesFor(double seconds);
  void stepSeconds(double s) { stepFrames(framesFor(s)); }

  uint64_t framesRun() const { return frames_; }

 private:
  World& world_;
  uint64_t frames_ = 0;
};

}  // namespace eng::headless
