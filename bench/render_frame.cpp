// What a rendered frame costs at the window's start size (540 x 1110) with software OpenGL
// (Mesa's llvmpipe through SDL's offscreen driver): a scene like the play screen beside a bare
// frame (clear and swap), in the same run, so their ratio is what the scene adds.
//   BM_BareFrame       - an empty world: the clear, the (empty) UI pass and the swap
//   BM_PlayScreenFrame - a 10,000-vertex slime squished every frame (vertices uploaded again),
//                        its texture, five sprites, a particle burst, and a UI canvas of about 40
//                        elements with texts (top bar, coin and gem counters, buttons, a list)
// Each frame ends with glFinish, so the time is the drawing itself and not a queued command
// buffer; wall time is reported, as llvmpipe draws on worker threads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>

#include "content/art/art.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace {

using namespace eng;

struct Window {
  World world;
  std::unique_ptr<sdl::SdlPlatform> platform;
  Window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    sdl::PlatformSettings settings;
    settings.window.vsync = false;
    settings.window.videoDriver = "offscreen";
    settings.audio = false;
    std::string error;
    platform = sdl::SdlPlatform::create(world, settings, &error);
    if (!platform) std::fprintf(stderr, "no window: %s\n", error.c_str());
    ui::install(world);
  }
  void frame() {
    platform->frame(1.0 / 60);
    glFinish();
  }
};

void buildPlayScreen(World& world) {
  content::registerArt(world);
  auto& res = world.resources();
  GameObject& cam = world.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = {0, 0.5f, -6};
  cam.addComponent<Camera>().backgroundColor = {0.96f, 0.9f, 0.98f, 1};

  // ~10,000 vertices: 140 x 70 segments.
  GameObject& slime = world.createObject("Slime");
  auto mesh = shapes::sphere(1.6f, 140, 70);
  slime.addComponent<MeshFilter>(mesh);
  auto mat = std::make_shared<Material>();
  mat->color = {1, 0.6f, 0.8f, 1};
  mat->mainTexture = res.get<Texture>("tex_glitter");
  mat->textureScale = {3, 2};
  slime.addComponent<MeshRenderer>(mat);
  slime.transform().localScale = {1, 0.7f, 1};

  for (int i = 0; i < 5; ++i) {
    GameObject& s = world.createObject("Topping");
    s.addComponent<SpriteRenderer>(res.get<Sprite>(i % 2 ? "coin" : "gem"));
    s.transform().localPosition = {-1.6f + 0.8f * float(i), 1.4f, -0.8f};
    s.transform().localScale = {0.4f, 0.4f, 0.4f};
  }
  GameObject& fx = world.createObject("Confetti");
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.sprite = res.get<Sprite>("particle_confetti");
  ps.palette = {{1, 0.4f, 0.6f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1}};
  ps.emissionRate = 60;
  ps.startLifetime = 2;
  ps.startSize = 0.12f;
  ps.gravityModifier = 0.3f;
  fx.transform().localPosition = {0, 1.5f, 0};

  GameObject& canvas = ui::makeCanvas(world, "Canvas");
  GameObject& top =
      ui::makeImage(canvas, "TopBar",
                    RectData{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 260}},
                    {1, 1, 1, 0.85f})
          .gameObject();
  for (int i = 0; i < 2; ++i) {
    Image& icon =
        ui::makeImage(top, i ? "Gem" : "Coin", ui::centered({120, 120}, {-560.0f + 420.0f * float(i), -10}));
    icon.sprite = res.get<Sprite>(i ? "gem" : "coin");
    Text& t = ui::makeText(top, "Count", i ? "25" : "1,250",
                           ui::centered({240, 100}, {-380.0f + 420.0f * float(i), -10}));
    t.fontSize = 64;
    t.bold = true;
  }
  Image& settings = ui::makeImage(top, "Settings", ui::centered({140, 140}, {600, -10}));
  settings.sprite = res.get<Sprite>("icon_settings");
  const char* labels[] = {"Shop", "Create", "Games", "Saved"};
  for (int i = 0; i < 4; ++i) {
    Button& b = ui::makeButton(canvas, labels[i], labels[i],
                               ui::centered({320, 160}, {-540.0f + 360.0f * float(i), -1300}));
    b.gameObject().getComponent<Image>()->sprite = res.get<Sprite>("button_pink");
    Image& ic = ui::makeImage(b.gameObject(), "Icon", ui::centered({80, 80}, {0, 100}));
    ic.sprite = res.get<Sprite>("icon_star");
  }
  ScrollView& list =
      ui::makeScrollView(canvas, "Colours", ui::centered({1300, 260}, {0, -1000}), {2400, 260});
  for (int i = 0; i < 10; ++i) {
    Image& sw = ui::makeImage(*list.content, "Swatch",
                              RectData{.anchorMin = {0, 1},
                                       .anchorMax = {0, 1},
                                       .anchoredPosition = {130.0f + 230.0f * float(i), -130},
                                       .size = {200, 200}});
    sw.sprite = res.get<Sprite>("panel_white");
    sw.color = {0.5f + 0.05f * float(i), 0.7f, 1.0f - 0.05f * float(i), 1};
  }
  Text& title = ui::makeText(canvas, "Title", "Bubblegum Slime", ui::centered({1200, 140}, {0, 1100}));
  title.fontSize = 90;
  title.bold = true;
  title.alignment = TextAnchor::MiddleCenter;
  Image& bar = ui::makeImage(canvas, "Progress", ui::centered({900, 60}, {0, 950}), {0.4f, 0.85f, 0.5f, 1});
  bar.type = ImageType::Filled;
  bar.fillAmount = 0.6f;
}

// A squish: vertices pushed in around a moving point, as a finger would.
void squish(Mesh& m, const std::vector<Vec3>& rest, float t) {
  Vec3 finger{std::sin(t) * 0.8f, 0.6f, -1.2f};
  for (size_t i = 0; i < rest.size(); ++i) {
    Vec3 d = rest[i] - finger;
    float k = std::exp(-dot(d, d) * 2.0f) * 0.35f;
    m.vertices[i] = rest[i] * (1 - k);
  }
  m.markVerticesDirty();
}

void BM_BareFrame(benchmark::State& state) {
  Window w;
  if (!w.platform) return state.SkipWithError("no OpenGL window");
  for (int i = 0; i < 10; ++i) w.frame();
  for (auto _ : state) w.frame();
}
BENCHMARK(BM_BareFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayScreenFrame(benchmark::State& state) {
  Window w;
  if (!w.platform) return state.SkipWithError("no OpenGL window");
  buildPlayScreen(w.world);
  Mesh& mesh = *w.world.find("Slime")->getComponent<MeshFilter>()->sharedMesh;
  const std::vector<Vec3> rest = mesh.vertices;
  state.counters["vertices"] = double(rest.size());
  float t = 0;
  for (int i = 0; i < 30; ++i) w.frame();
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // SLIMETOY_BENCH_SHOT=FILE keeps a picture of the scene measured.
  if (const char* shot = std::getenv("SLIMETOY_BENCH_SHOT")) w.platform->saveScreenshot(shot);
  for (auto _ : state) {
    squish(mesh, rest, t += 0.05f);
    w.frame();
  }
}
BENCHMARK(BM_PlayScreenFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
