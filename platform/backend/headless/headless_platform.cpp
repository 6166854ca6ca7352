#include "platform/backend/headless/headless_platform.h"

#include <cmath>

namespace eng::headless {

HeadlessPlatform::HeadlessPlatform(World& world, int width, int height) : world_(world) {
  world_.screen().resize(width, height);
}

void HeadlessPlatform::step() {
  world_.runFrame(kFrameSeconds);
  ++frames_;
}

void HeadlessPlatform::stepFrames(int n) {
  for (int i = 0; i < n && !world_.quitRequested(); ++i) step();
}

int HeadlessPlatform::framesFor(double seconds) {
  if (!(seconds > 0)) return 0;
  double frames = std::round(seconds / kFrameSeconds);
  if (frames < 1) return 1;
  return frames > 1e9 ? 1000000000 : int(frames);
}

}  // namespace eng::headless
