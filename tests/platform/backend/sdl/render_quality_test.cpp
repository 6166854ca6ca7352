// The drawing quality the window chooses from its GL driver, and what the light quality draws:
// a mesh's coarse triangles (never once its triangles changed), and the slime with the lighter
// program looking like the full one.
#include "platform/backend/sdl/render_quality.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/screenshot.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;
using sdl::QualityChoice;

// Auto goes by the renderer name, while Full and Light overrule it. The AMD row has "LLVM 15.0.6"
// in its name and must still get full quality, so a match on "LLVM" alone would fail here.
TEST(RenderQuality, SoftwareRenderersGetTheLightQualityAndCardsTheFull) {
  struct Case {
    QualityChoice choice;
    const char* renderer;
    bool light;
    int msaa;
  };
  const Case cases[] = {
      {QualityChoice::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", true, 0},
      {QualityChoice::Auto, "softpipe", true, 0},
      {QualityChoice::Auto, "Apple Software Renderer", false, 4},  // not one of the names
      {QualityChoice::Auto, "Software Rasterizer", true, 0},
      {QualityChoice::Auto, "Google SwiftShader", true, 0},
      {QualityChoice::Auto, "D3D12 (Microsoft Basic Render Driver)", true, 0},
      {QualityChoice::Auto, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false, 4},
      {QualityChoice::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, 4},
      {QualityChoice::Full, "llvmpipe (LLVM 15.0.6, 256 bits)", false, 4},
      {QualityChoice::Light, "NVIDIA GeForce RTX 3060/PCIe/SSE2", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer);
    // Asks for 4 samples each time, so the msaa column tells a kept request (4) from light quality
    // turning multisampling off (0).
    sdl::RenderQuality q = sdl::chooseQuality(c.choice, c.renderer, 4);
    EXPECT_EQ(q.light, c.light);
    EXPECT_EQ(q.msaaSamples, c.msaa);
    EXPECT_EQ(q.coarseMeshes, c.light);
    EXPECT_EQ(q.lightSlimeShader, c.light);
  }
  EXPECT_EQ(sdl::parseQualityChoice("Light"), QualityChoice::Light);
  EXPECT_EQ(sdl::parseQualityChoice("auto"), QualityChoice::Auto);
  EXPECT_EQ(sdl::parseQualityChoice("fast"), std::nullopt);
}

// A small window with a camera on black, holding one mesh per test. platform is declared after
// world, so it is destroyed first, while the world it was created with still exists. It is null
// when no GL context can be made, so check it before drawing.
class QualityWindow {
 public:
  static constexpr int kSize = 96;
  World world;
  std::unique_ptr<sdl::SdlPlatform> platform;

  explicit QualityWindow(QualityChoice choice) {
    slime_test::useHeadlessDrivers();
    sdl::PlatformSettings s;
    s.window.width = s.window.height = kSize;
    s.window.msaaSamples = 0;  // the same pixels at the edges in both qualities
    s.window.videoDriver = "offscreen";
    s.audio = false;
    s.quality = choice;
    std::string error;
    platform = sdl::SdlPlatform::create(world, s, &error);
    if (platform) slime_test::keepGlDriverLoaded();
    GameObject& cam = world.createObject("Main Camera");
    cam.transform().localPosition = {0, 0, -5};
    cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
  }
  // The mesh is shared, so a test that keeps its own pointer can edit the mesh between two
  // readScreen() calls.
  GameObject& add(std::shared_ptr<Mesh> mesh, ShaderKind shader, Color color) {
    GameObject& o = world.createObject("Thing");
    o.addComponent<MeshFilter>(std::move(mesh));
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->color = color;
    o.addComponent<MeshRenderer>(m);
    return o;
  }
};

// Two triangles of a square; the coarse list holds only the lower-left one.
std::shared_ptr<Mesh> squareWithHalfCoarse() {
  auto m = shapes::quad(2, 2);
  std::vector<uint32_t> first(m->indices.begin(), m->indices.begin() + 3);
  // The list is stamped with the mesh's present topologyVersion. It counts as the mesh's own only
  // while the two versions agree.
  m->coarse = std::make_shared<const Mesh::Coarse>(Mesh::Coarse{first, m->topologyVersion});
  return m;
}

// Unlit green is 1 and the background 0, and without multisampling there are no blended edge
// pixels, so 0.5 separates them cleanly.
int litPixels(const sdl::Image& shot) {
  int n = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) n += shot.pixel(x, y).g > 0.5f;
  return n;
}

TEST(RenderQuality, TheLightQualityDrawsCoarseTrianglesWhileTheyBelongToTheMesh) {
  int whole = 0;
  {
    QualityWindow full(QualityChoice::Full);  // one window (and GL context) at a time
    if (!full.platform) GTEST_SKIP() << "no OpenGL context here";
    EXPECT_FALSE(full.platform->quality().light);
    EXPECT_EQ(full.platform->quality().msaaSamples, 0) << "full quality keeps what the window asked for";
    full.add(squareWithHalfCoarse(), ShaderKind::Unlit, {0, 1, 0, 1});
    whole = litPixels(full.platform->readScreen());
  }
  // Guards the ratios below: with whole at 0, an empty picture would pass the comparisons that use
  // EXPECT_NEAR.
  EXPECT_GT(whole, 1000);
  QualityWindow light(QualityChoice::Light);
  // Asserts instead of skipping, because the first window has already shown that a context can be
  // made.
  ASSERT_TRUE(light.platform);
  EXPECT_TRUE(light.platform->quality().light);
  EXPECT_EQ(light.platform->quality().msaaSamples, 0);
  auto mesh = squareWithHalfCoarse();
  light.add(mesh, ShaderKind::Unlit, {0, 1, 0, 1});
  // With whole at 2000, this accepts 840 to 1160 pixels.
  EXPECT_NEAR(double(litPixels(light.platform->readScreen())), whole / 2.0, whole * 0.08)
      << "one of the two triangles";

  // A vertex move keeps the coarse triangles; a topology change drops them.
  mesh->vertices[0].x -= 0.1f;
  mesh->markVerticesDirty();
  // The moved corner changes the triangle's area a little, so the limit is 0.6 of the square and
  // not exactly half.
  EXPECT_LT(litPixels(light.platform->readScreen()), whole * 0.6);
  mesh->markDirty();
  // The coarse list's stamp is now out of date, so even the light quality draws the full index
  // list and the count returns to about the whole square.
  EXPECT_NEAR(double(litPixels(light.platform->readScreen())), whole, whole * 0.08);
}

// The window closes on return, so two calls in a row never hold two GL contexts. Without a context
// the image is empty, which callers see as width 0.
sdl::Image slimeShot(QualityChoice choice) {
  QualityWindow w(choice);
  if (!w.platform) return {};
  w.add(shapes::sphere(1.6f, 48, 24), ShaderKind::Slime, {1, 0.45f, 0.7f, 1});
  return w.platform->readScreen();
}

TEST(RenderQuality, TheLightSlimeLooksLikeTheFullOneAndStaysGlossy) {
  const sdl::Image a = slimeShot(QualityChoice::Full), b = slimeShot(QualityChoice::Light);
  if (a.width == 0 || b.width == 0) GTEST_SKIP() << "no OpenGL context here";
  double diff = 0, brightestA = 0, brightestB = 0;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x, ++n) {
      Color p = a.pixel(x, y), q = b.pixel(x, y);
      // Sums three channels, so the 0.06 limit on the average per pixel is about 0.02 per channel.
      // The black background counts too and pulls the average down.
      diff += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      brightestA = std::max(brightestA, double(p.r + p.g + p.b));
      brightestB = std::max(brightestB, double(q.r + q.g + q.b));
    }
  EXPECT_LT(diff / n, 0.06) << "the same look at a glance";
  // The sum can reach 3. The material's own colour adds up to only 1 + 0.45 + 0.7 = 2.15, so
  // passing 2.7 takes a nearly white highlight.
  EXPECT_GT(brightestA, 2.7) << "a white highlight";
  EXPECT_GT(brightestB, 2.7) << "the light program keeps the highlight";
  // Red exceeds green by 0.55 in the material. Asking for 0.15 leaves room for shading but fails
  // on grey or white.
  Color centre = b.pixel(QualityWindow::kSize / 2, QualityWindow::kSize / 2 + 10);
  EXPECT_GT(centre.r, centre.g + 0.15f) << "and the slime's pink";
}

}  // namespace
