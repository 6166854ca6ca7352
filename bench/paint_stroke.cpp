// What the surface painter costs on a 1024 x 1024 paint texture.
//   BM_Stamp/0          - one soft round stamp of the default radius (0.06: ~123 x 123 pixels)
//   BM_Stamp/1          - the same with a 128 x 128 picture with transparency as the stamp
//   BM_TextureSetUp     - adding a PaintableTexture: a 1024 x 1024 texture filled from a 256 x 256
//                         main texture at scale 3,3 (bilinear, wrapped)
//   BM_Snapshot         - paintSnapshot of it (a 4 MB copy)
//   BM_StrokeFrame      - a whole headless frame while a finger drags over a 10,000-vertex
//                         sphere at 30 pixels a frame (540 x 1110 screen): the touch ray, the
//                         extra rays between frames and the stamps along the way
//   BM_PaintUpload/0    - a rendered window frame (software OpenGL) after a stroke frame's
//                         worth of rows changed, the whole texture sent again
//   BM_PaintUpload/1    - the same frame sending only the changed rows
//   BM_PaintUpload/2    - the same frame with nothing painted (nothing sent)
//   BM_PaintUpload/3    - rows only, but with a mipmap chain rebuilt after each upload
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend/sdl/sdl_platform.h"
#include "platform/engine/engine_systems.h"
#include "platform/paint/paint.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"

namespace {

using namespace eng;

std::shared_ptr<Texture> starPicture() {
  auto t = Texture::make("Star", 128, 128, Color::clear());
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float dx = (float(x) - 63.5f) / 64, dy = (float(y) - 63.5f) / 64;
      float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      if (r < 0.55f + 0.4f * std::cos(5 * a)) t->setPixel(x, y, Color{1, 0.9f, 0.5f, 1});
    }
  return t;
}

void BM_Stamp(benchmark::State& state) {
  auto target = Texture::make("Paint", 1024, 1024);
  DecalPainter brush;
  if (state.range(0) == 1) brush.texture = starPicture();
  int begin = 0, end = 0;
  float u = 0;
  for (auto _ : state) {
    u += 0.013f;
    brush.stamp(*target, {u, 0.5f}, Color{1, 0.3f, 0.6f, 1}, &begin, &end);
    benchmark::DoNotOptimize(target->rgba.data());
  }
}
BENCHMARK(BM_Stamp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The creator's model: a slime-sized sphere seen by the main camera, paintable.
GameObject& buildModel(World& world) {
  GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 0, -6};
  cam.addComponent<Camera>();
  GameObject& slime = world.createObject("Slime");
  auto mesh = shapes::sphere(1.6f, 140, 70);
  slime.addComponent<MeshFilter>(mesh);
  auto mat = std::make_shared<Material>();
  mat->mainTexture = Texture::make("Base", 256, 256, Color{1, 0.8f, 0.9f, 1});
  mat->textureScale = {3, 3};
  slime.addComponent<MeshRenderer>(mat);
  slime.addComponent<MeshCollider>().mesh = mesh;
  slime.addComponent<Paintable>().activated = true;
  slime.addComponent<PaintableTexture>().size = 1024;
  auto& brush = world.createObject("Brush").addComponent<DecalPainter>();
  brush.gradient = Gradient({1, 0.3f, 0.6f, 1}, {0.3f, 0.6f, 1, 1});
  return slime;
}

void BM_TextureSetUp(benchmark::State& state) {
  World world;
  GameObject& o = world.createObject("Slime");
  o.addComponent<MeshFilter>(shapes::sphere());
  auto mat = std::make_shared<Material>();
  mat->mainTexture = Texture::make("Base", 256, 256, Color{1, 0.8f, 0.9f, 1});
  mat->textureScale = {3, 3};
  o.addComponent<MeshRenderer>(mat);
  for (auto _ : state) {
    auto& part = o.addComponent<PaintableTexture>();
    benchmark::DoNotOptimize(part.current()->rgba.data());
    world.destroyImmediate(part);
  }
}
BENCHMARK(BM_TextureSetUp)->Unit(benchmark::kMillisecond);

void BM_Snapshot(benchmark::State& state) {
  World world;
  GameObject& o = world.createObject("Slime");
  o.addComponent<MeshFilter>(shapes::sphere());
  o.addComponent<MeshRenderer>(std::make_shared<Material>());
  auto& part = o.addComponent<PaintableTexture>();
  for (auto _ : state) benchmark::DoNotOptimize(paintSnapshot(part));
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

// A finger circling over the front of the slime, 30 pixels a frame.
Vec2 fingerAt(int frame) {
  float a = float(frame) * 30.0f / 250.0f;
  return {270 + 250 * std::cos(a), 555 + 250 * std::sin(a)};
}

void BM_StrokeFrame(benchmark::State& state) {
  World world;
  world.screen().resize(540, 1110);
  installEngineSystems(world);
  GameObject& slime = buildModel(world);
  int frame = 0;
  world.input().queuePointerDown(0, fingerAt(frame));
  world.runFrame(1.0 / 60);
  const Texture& paint = *slime.getComponent<PaintableTexture>()->current();
  uint64_t rows = 0, uploads = 0;
  for (auto _ : state) {
    world.input().queuePointerMove(0, fingerAt(++frame));
    uint64_t v = paint.version;
    world.runFrame(1.0 / 60);
    if (paint.version != v) {
      ++uploads;
      rows += uint64_t(paint.dirtyRowsEnd - paint.dirtyRowsBegin);
    }
  }
  state.counters["rows_per_frame"] = uploads ? double(rows) / double(uploads) : 0;
}
BENCHMARK(BM_StrokeFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintUpload(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  World world;
  sdl::PlatformSettings settings;
  settings.window.vsync = false;
  settings.window.videoDriver = "offscreen";
  settings.audio = false;
  std::string error;
  auto platform = sdl::SdlPlatform::create(world, settings, &error);
  if (!platform) return state.SkipWithError(("no OpenGL window: " + error).c_str());
  GameObject& slime = buildModel(world);
  for (int i = 0; i < 5; ++i) platform->frame(1.0 / 60);
  Texture& paint = *slime.getComponent<PaintableTexture>()->current();
  const int mode = int(state.range(0));
  if (mode == 3) paint.mipmaps = true;  // what the frame cost before paint textures left them out
  int y = 0;
  for (auto _ : state) {
    // A stroke frame's worth: 160 rows changed (a stamp's height and a bit of travel).
    y = (y + 37) % (1024 - 160);
    paint.rgba[size_t(y) * 1024 * 4] ^= 1;
    if (mode == 1 || mode == 3)
      paint.markRowsDirty(y, y + 160);
    else if (mode == 0)
      paint.markDirty();
    platform->frame(1.0 / 60);
    glFinish();
  }
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_PaintUpload)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
