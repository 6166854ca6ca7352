#include "platform/backend/headless/headless_platform.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"

namespace eng::headless {

HeadlessPlatform::HeadlessPlatform(World& world, int width, int height) : world_(world) {
  world_.screen().resize(width, height);
  // The same engine state as the window: sound positions advance, renderers have screen
  // rectangles; only the drawing and the mixing are missing.
  installAudio(world_);
  installRenderInspector(world_);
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
