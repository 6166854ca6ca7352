#include "platform/backend/headless/headless_platform.h"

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

}  // namespace eng::headless
