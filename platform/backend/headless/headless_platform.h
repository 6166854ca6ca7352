#pragma once
// The headless backend: no window and no sound device. Frames advance on a fixed 1/60 s clock
// so every run with the same seed and script is the same.
#include "platform/scene/world.h"

namespace eng::headless {

constexpr double kFrameSeconds = 1.0 / 60.0;

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(World& world, int width = 1080, int height = 2220);
  void step() { world_.runFrame(kFrameSeconds); }
  void stepFrames(int n) {
    for (int i = 0; i < n && !world_.quitRequested(); ++i) step();
  }
  void stepSeconds(double s) { stepFrames(int(s / kFrameSeconds + 0.5)); }

 private:
  World& world_;
};

}  // namespace eng::headless
