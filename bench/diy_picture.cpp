// Saving a created slime's picture (the paint snapshot of the creator's model, JPEG encode at
// quality 75 and the file write into the data folder) beside a bare tjCompress2 of the same
// 1024 x 1024 pixels, in the same run. Goal: the save takes at most 1.2 times the bare encode.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <filesystem>

#include "platform/files/data_folder_service.h"
#include "platform/image/jpeg.h"
#include "platform/paint/paint.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/scene/scene.h"
#include "saved/diy_picture.h"

namespace {

constexpr int kSize = 1024;

// A painted-looking surface: smooth gradients with a few sharp stripes.
const eng::Texture& picture() {
  static const eng::Texture t = [] {
    eng::Texture p;
    p.width = p.height = kSize;
    p.rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        uint8_t* px = &p.rgba[(size_t(y) * kSize + x) * 4];
        px[0] = uint8_t(x / 4);
        px[1] = uint8_t(y / 4);
        px[2] = ((x / 64 + y / 64) % 2) ? 230 : 90;
        px[3] = 255;
      }
    return p;
  }();
  return t;
}

void BM_BareTjCompress2(benchmark::State& state) {
  const eng::Texture& p = picture();
  tjhandle tj = tjInitCompress();
  for (auto _ : state) {
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, p.rgba.data(), kSize, kSize * 4, kSize, TJPF_RGBA, &out, &size, TJSAMP_420, 75,
                TJFLAG_BOTTOMUP);
    benchmark::DoNotOptimize(out);
    tjFree(out);
  }
  tjDestroy(tj);
}
BENCHMARK(BM_BareTjCompress2)->Unit(benchmark::kMillisecond);

void BM_SavePicture(benchmark::State& state) {
  const eng::Texture& p = picture();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "slimetoy-bench-pictures";
  eng::World world;
  world.services().set<eng::DataFolder>(std::make_unique<eng::DataFolder>(eng::DataFolder{folder}));
  // The creator's model: its paint texture starts as the picture above.
  eng::GameObject& model = world.createObject("Slime_Create");
  model.addComponent<eng::MeshFilter>(eng::shapes::sphere());
  auto material = std::make_shared<eng::Material>();
  material->mainTexture = std::make_shared<eng::Texture>(p);
  model.addComponent<eng::MeshRenderer>(material);
  // 1024 x 1024, the painter's default size.
  const auto& part = model.addComponent<eng::PaintableTexture>();
  // A new number each time, as every created slime gets its own picture.
  int number = 0;
  for (auto _ : state) {
    std::shared_ptr<eng::Texture> snapshot = eng::paintSnapshot(part);
    benchmark::DoNotOptimize(game::Func_Save_Picture(world, std::to_string(number++), *snapshot));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePicture)->Unit(benchmark::kMillisecond);

}  // namespace
