// The OpenGL renderer in a real (offscreen) window: what ends up in the back buffer and in the
// screenshot file.
#include "platform/backend/sdl/gl_renderer.h"

#include <SDL.h>

#include <filesystem>

#include "platform/backend/sdl/screenshot.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "platform/render/text3d.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;
using slime_test::SdlWindowTest;

const Color kBackground{0.2f, 0.25f, 0.3f, 1};

// Makes a new material on each call, so a test can change the colour, shader or texture of one
// object without recolouring another.
std::shared_ptr<Material> material(ShaderKind shader, Color color) {
  auto m = std::make_shared<Material>();
  m->shader = shader;
  m->color = color;
  return m;
}

// The tests change the world and then call readScreen(), which draws the world as it stands and
// returns the pixels, so most need no engine frame in between. The upload and camera counts in
// lastStats() describe that latest drawing, so they must be read before the next one.
class GlRendererTest : public SdlWindowTest {
 protected:
  // By default the camera stands at z -5 and looks along +z, so a smaller z is nearer to it. Each
  // camera made here is tagged MainCamera; a test with two has to retag one.
  Camera& addCamera(Vec3 at = {0, 0, -5}, Vec3 euler = {}) {
    GameObject& o = world.createObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().localPosition = at;
    o.transform().setLocalEulerAngles(euler);
    auto& c = o.addComponent<Camera>();
    c.backgroundColor = kBackground;
    return c;
  }
  // The object draws with the very material passed in, so a test that keeps its own pointer can
  // alter it later and see the change in the next picture.
  GameObject& addMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                      Vec3 at = {}) {
    GameObject& o = world.createObject(name);
    o.addComponent<MeshFilter>(std::move(mesh));
    o.addComponent<MeshRenderer>(std::move(m));
    o.transform().localPosition = at;
    return o;
  }
  // Image coordinates (top row 0) of a world point seen by `camera`.
  static std::pair<int, int> pixelOf(const Camera& camera, Vec3 world) {
    // Screen points count y from the bottom and image rows from the top, hence the flip: y 0
    // becomes row kHeight - 1.
    Vec3 s = camera.worldToScreenPoint(world);
    return {int(s.x), kHeight - 1 - int(s.y)};
  }
  // The default tolerance is two and a half steps of an 8-bit channel: off by two passes, off by
  // three fails. Alpha is not compared.
  static void expectNear(Color got, Color want, float tolerance = 2.5f / 255) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }
};

TEST_F(GlRendererTest, SphereAndSpriteShowWhereTheyAreAndTheScreenshotMatches) {
  Camera& camera = addCamera();
  const Color red{0.9f, 0.15f, 0.2f, 1};
  addMesh("Slime", shapes::sphere(1.0f, 48, 24), material(ShaderKind::Slime, red));
  GameObject& coin = world.createObject("Coin");
  auto sprite = Sprite::fromTexture("coin", Texture::make("coin", 8, 8, Color{0.1f, 0.9f, 0.2f, 1}));
  // Eight pixels at 10 per unit make the coin 0.8 units wide, large enough to sample at its
  // centre.
  sprite->pixelsPerUnit = 10;
  coin.addComponent<SpriteRenderer>(sprite);
  // About 2.25 units from the slime's centre, so the two do not overlap on screen.
  const Vec3 coinAt{1.1f, 1.9f, -0.5f};  // up and to the right of the slime
  coin.transform().localPosition = coinAt;

  sdl::Image shot = platform->readScreen();
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  Color centre = shot.pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 0.4f);
  // The slime shader shades the surface, so the test asks for a clear lead of red over the other
  // channels and not for the exact colour.
  EXPECT_GT(centre.r, centre.g + 0.25f) << "the slime's red shows at the centre";
  EXPECT_GT(centre.r, centre.b + 0.2f);
  expectNear(shot.pixel(1, 1), kBackground);
  expectNear(shot.pixel(kWidth - 2, kHeight - 2), kBackground);

  auto [cx, cy] = pixelOf(camera, coinAt);
  // The sample point comes from the camera's own projection. If projection and drawing were
  // mirrored in the same way the colour check would still pass, so the side is checked on its own.
  ASSERT_GT(cx, kWidth / 2) << "the coin is to the camera's right";
  ASSERT_LT(cy, kHeight / 2) << "and above its centre";
  Color coinPixel = shot.pixel(cx, cy);
  EXPECT_GT(coinPixel.g, 0.8f);
  EXPECT_LT(coinPixel.r, 0.2f);

  const std::string path =
      (std::filesystem::path(::testing::TempDir()) / "slimetoy_renderer_shot.png").string();
  std::string error;
  ASSERT_TRUE(platform->saveScreenshot(path, &error)) << error;
  auto png = sdl::readPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, kWidth);
  EXPECT_EQ(png->height, kHeight);
  // The tolerance allows one 8-bit step between the file and the pixels read directly.
  expectNear(png->pixel(kWidth / 2, kHeight / 2), centre, 1.5f / 255);
  expectNear(png->pixel(cx, cy), coinPixel, 1.5f / 255);
  std::filesystem::remove(path);

  // A failed save must return false and name the path in the error, so that the user can tell
  // which file was meant.
  EXPECT_FALSE(platform->saveScreenshot("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(GlRendererTest, EveryMeshShaderShowsTheMaterialColour) {
  addCamera();
  const Color green{0.2f, 0.8f, 0.3f, 1};
  GameObject& ball = addMesh("Ball", shapes::sphere(1.5f), material(ShaderKind::Slime, green));
  auto* renderer = ball.getComponent<MeshRenderer>();
  for (ShaderKind kind : {ShaderKind::Slime, ShaderKind::Lit, ShaderKind::Unlit}) {
    SCOPED_TRACE(int(kind));
    // Switches the shader on the same material between drawings, so the ball's mesh and colour
    // stay the same in the three rounds.
    renderer->sharedMaterial->shader = kind;
    Color c = platform->readScreen().pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.g, c.r + 0.25f);
    EXPECT_GT(c.g, c.b + 0.2f);
    // Only the unlit shader puts out the material colour unchanged; for the lit ones a lead of
    // green is enough.
    if (kind == ShaderKind::Unlit) expectNear(c, green);
  }
}

TEST_F(GlRendererTest, TextureScaleAndOffsetPlaceTheTexture) {
  addCamera();
  auto tex = Texture::make("halves", 2, 1);
  tex->setPixel(0, 0, Color{1, 0, 0, 1});  // left half red
  tex->setPixel(1, 0, Color{0, 0, 1, 1});  // right half blue
  // Without smoothing the border between the two texels stays sharp, so the samples are pure red
  // or pure blue.
  tex->smooth = false;
  // Needed for the offset below: the board's right half then reads from 1 to 1.5 across the
  // texture, which has to wrap round to the red half.
  tex->repeat = true;
  auto m = material(ShaderKind::Unlit, Color::white());
  m->mainTexture = tex;
  addMesh("Board", shapes::quad(2, 2), m);
  const int y = kHeight / 2, left = kWidth / 2 - 15, right = kWidth / 2 + 15;

  sdl::Image shot = platform->readScreen();
  expectNear(shot.pixel(left, y), Color{1, 0, 0, 1});
  expectNear(shot.pixel(right, y), Color{0, 0, 1, 1});

  m->textureOffset = {0.5f, 0};  // half a texture along: the halves swap
  shot = platform->readScreen();
  expectNear(shot.pixel(left, y), Color{0, 0, 1, 1});
  expectNear(shot.pixel(right, y), Color{1, 0, 0, 1});

  m->textureOffset = {};
  // Each copy of the texture now covers one unit and the two copies meet at the board's centre.
  // Just left of it is the blue end of the first copy, just right the red start of the second, so
  // the samples move in to 5 pixels to stay within those inner stripes.
  m->textureScale = {2, 1};  // twice across: red, blue, red, blue
  shot = platform->readScreen();
  expectNear(shot.pixel(kWidth / 2 - 5, y), Color{0, 0, 1, 1});
  expectNear(shot.pixel(kWidth / 2 + 5, y), Color{1, 0, 0, 1});
}

TEST_F(GlRendererTest, BackFacesAreCulledAndMirroredObjectsStillShowTheirFront) {
  Camera& camera = addCamera();
  GameObject& card = addMesh("Card", shapes::quad(2, 2), material(ShaderKind::Unlit, Color::white()));
  const int x = kWidth / 2, y = kHeight / 2;
  expectNear(platform->readScreen().pixel(x, y), Color::white());

  // Mirroring one axis reverses the winding of the triangles on screen, so a renderer that culled
  // by winding alone would drop the front.
  card.transform().localScale = {-1, 1, 1};
  {
    SCOPED_TRACE("a negative scale must not cull the front");
    expectNear(platform->readScreen().pixel(x, y), Color::white());
  }

  // Goes round to the other side and turns to look back at the card. The card is still mirrored,
  // so this also shows that its back is culled under a negative scale.
  camera.transform().localPosition = {0, 0, 5};
  camera.transform().setLocalEulerAngles({0, 180, 0});
  SCOPED_TRACE("the card's back is not drawn");
  expectNear(platform->readScreen().pixel(x, y), kBackground);
}

TEST_F(GlRendererTest, TransparentThingsBlendBackToFrontUnlessSortingOrderSaysOtherwise) {
  addCamera();
  // The near one is made first, so scene order alone would draw it first (wrongly, under the far).
  GameObject& nearCard =
      addMesh("Near", shapes::quad(2, 2), material(ShaderKind::Unlit, {1, 0, 0, 0.5f}), {0, 0, -1});
  GameObject& farCard =
      addMesh("Far", shapes::quad(2, 2), material(ShaderKind::Unlit, {0, 0, 1, 0.5f}), {0, 0, 1});
  // Worked through for red: the background's 0.2 under the far blue card becomes 0.1, and under
  // the near red card 0.5 + 0.05 = 0.55. For blue: 0.3 becomes 0.65, then 0.325. In the wrong
  // order blue would lead.
  Color c = platform->readScreen().pixel(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(c.r, 0.5f + 0.25f * kBackground.r, 0.02f) << "the near card is blended last";
  EXPECT_NEAR(c.b, 0.25f + 0.25f * kBackground.b, 0.02f);

  // Now the far card is blended last: red comes to 0.3 and blue to 0.575.
  farCard.getComponent<MeshRenderer>()->sortingOrder = 1;
  c = platform->readScreen().pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.b, c.r) << "a higher sorting order draws later whatever the distance";
  (void)nearCard;
}

TEST_F(GlRendererTest, TextureChangedInSomeRowsSendsOnlyThoseRows) {
  Camera& camera = addCamera();
  auto tex = Texture::make("paint", 4, 4, Color{1, 0, 0, 1});
  auto m = material(ShaderKind::Unlit, Color::white());
  m->mainTexture = tex;
  addMesh("Card", shapes::quad(2, 2), m);
  auto uploads = [&] { return platform->renderer().lastStats().uploads; };
  auto [cx, cy] = pixelOf(camera, {0, 0, 0});
  // The card is 2 units high, so each of the four texture rows covers half a unit and row 0 runs
  // from y -1 to -0.5. The centre sample lies where rows 1 and 2 meet, and both of those are sent.
  auto [bx, by] = pixelOf(camera, {0, -0.9f, 0});  // inside texture row 0, clear of row 1
  // The first drawing sends the whole red texture; without it there would be nothing on the
  // graphics side for a partial update to change.
  platform->readScreen();

  // Every pixel turns blue but only rows 1 and 2 are said to have changed: the bottom row on
  // screen stays red, which shows that nothing else was sent.
  for (int py = 0; py < 4; ++py)
    for (int px = 0; px < 4; ++px) tex->setPixel(px, py, Color{0, 0, 1, 1});
  // The end row is exclusive: 1 to 3 means rows 1 and 2. Setting pixels does not mark them by
  // itself.
  tex->markRowsDirty(1, 3);
  sdl::Image shot = platform->readScreen();
  EXPECT_EQ(uploads().textureUploads, 1);
  // A partial upload counts in both numbers, as a texture upload and as a row upload.
  EXPECT_EQ(uploads().textureRowUploads, 1);
  expectNear(shot.pixel(cx, cy), Color{0, 0, 1, 1});
  expectNear(shot.pixel(bx, by), Color{1, 0, 0, 1});

  // Two bumps since the last frame: the rows of the second alone would miss the first's, so
  // the whole texture goes.
  tex->markRowsDirty(0, 1);
  tex->markRowsDirty(3, 4);
  shot = platform->readScreen();
  EXPECT_EQ(uploads().textureRowUploads, 0);
  EXPECT_EQ(uploads().textureUploads, 1);
  // The bottom row has been blue in memory since the loop above and reaches the screen only with
  // this full upload.
  expectNear(shot.pixel(bx, by), Color{0, 0, 1, 1});
}

TEST_F(GlRendererTest, ChangedMeshesAndTexturesAreUploadedAgainAndOnlyThen) {
  addCamera();
  auto tex = Texture::make("paint", 4, 4, Color{1, 0, 0, 1});
  auto m = material(ShaderKind::Unlit, Color::white());
  m->mainTexture = tex;
  GameObject& card = addMesh("Card", shapes::quad(2, 2), m);
  // The mesh the card draws, kept so that its vertices and indices can be edited in place.
  std::shared_ptr<Mesh> mesh = card.getComponent<MeshFilter>()->meshInstance();
  const int x = kWidth / 2, y = kHeight / 2;
  auto uploads = [&] { return platform->renderer().lastStats().uploads; };

  expectNear(platform->readScreen().pixel(x, y), Color{1, 0, 0, 1});
  EXPECT_EQ(uploads().meshUploads, 1);
  EXPECT_EQ(uploads().textureUploads, 1);
  // Nothing has changed since the last drawing, so nothing may be sent again.
  platform->readScreen();
  EXPECT_EQ(uploads().meshUploads, 0);
  EXPECT_EQ(uploads().textureUploads, 0);

  for (int py = 0; py < 4; ++py)
    for (int px = 0; px < 4; ++px) tex->setPixel(px, py, Color{0, 0, 1, 1});
  tex->markDirty();
  expectNear(platform->readScreen().pixel(x, y), Color{0, 0, 1, 1});
  EXPECT_EQ(uploads().textureUploads, 1);

  // Moves the vertices and leaves the object where it is, so the card can only vanish if the new
  // vertex data was uploaded.
  for (Vec3& v : mesh->vertices) v.x += 10;  // off to the side, out of view
  mesh->markDirty();
  expectNear(platform->readScreen().pixel(x, y), kBackground);
  EXPECT_EQ(uploads().meshUploads, 1);

  // 999 is far beyond the quad's vertices. Two more indices complete the triangle, so the index
  // count stays a multiple of three and only the range is wrong.
  mesh->indices.push_back(999);  // a broken mesh is refused, not drawn from stray memory
  mesh->indices.push_back(0);
  mesh->indices.push_back(1);
  // Brings the card back into view. The background still showing then means that the whole mesh
  // was refused, not just the bad triangle.
  for (Vec3& v : mesh->vertices) v.x -= 10;
  mesh->markDirty();
  // Has to exist before the drawing, because the mesh is checked and the message logged there.
  log::Capture capture;
  expectNear(platform->readScreen().pixel(x, y), kBackground);
  EXPECT_TRUE(capture.contains("index 999"));
}

TEST_F(GlRendererTest, CamerasDrawInDepthOrderAndKeepToTheirLayers) {
  const int overlayLayer = 5;
  // The overlay camera is made first: only its depth puts it after the main one.
  Camera& overlay = addCamera();
  // addCamera tagged it MainCamera; only the second camera should keep that tag.
  overlay.gameObject().tag = "Untagged";
  overlay.depth = 1;
  // Keeps the colours the main camera drew but clears their depth. Without the depth clear the
  // wall at z 2 would hide the badge at z 4; with a colour clear the wall would be gone from the
  // corner sampled below.
  overlay.clearDepthOnly = true;
  overlay.cullingMask = 1 << overlayLayer;
  Camera& main = addCamera();
  // The exact complement of the overlay's mask, so each object is drawn by one of the two cameras
  // and not by both.
  main.cullingMask = ~(1 << overlayLayer);

  addMesh("Wall", shapes::quad(20, 20), material(ShaderKind::Unlit, {1, 0, 0, 1}), {0, 0, 2});
  GameObject& badge =
      addMesh("Badge", shapes::quad(0.5f, 0.5f), material(ShaderKind::Unlit, {0, 1, 0, 1}), {0, 0, 4});
  badge.layer = overlayLayer;  // behind the wall, but drawn by the overlay camera after it

  sdl::Image shot = platform->readScreen();
  expectNear(shot.pixel(kWidth / 2, kHeight / 2), Color{0, 1, 0, 1});
  expectNear(shot.pixel(10, 10), Color{1, 0, 0, 1});
  EXPECT_EQ(platform->renderer().lastStats().cameras, 2);
}

TEST_F(GlRendererTest, TheFrameDrawsThroughTheWorldsRenderPhaseAndFollowsTheWindowSize) {
  addCamera();
  addMesh("Ball", shapes::sphere(), material(ShaderKind::Unlit, Color::white()));
  EXPECT_EQ(world.screen().width, kWidth);
  EXPECT_EQ(world.screen().height, kHeight);
  // Runs a whole engine frame, unlike readScreen(), so the drawing here goes through the world's
  // render phase and is timed in the frame statistics.
  platform->frame(1.0 / 60);
  EXPECT_EQ(platform->renderer().lastStats().cameras, 1);
  EXPECT_EQ(platform->renderer().lastStats().opaque, 1);
  ASSERT_EQ(platform->frameStats().size(), 1u);
  EXPECT_GT(platform->frameStats().last()->renderMs, 0) << "the frame's drawing is its render part";

  SDL_SetWindowSize(platform->window().sdlWindow(), 150, 90);
  // The world's screen size is checked after a frame has run, since the frame is what carries the
  // window's new size over to it.
  platform->frame(1.0 / 60);
  EXPECT_EQ(world.screen().width, 150);
  EXPECT_EQ(world.screen().height, 90);
  EXPECT_EQ(platform->readScreen().width, 150);
}

TEST_F(GlRendererTest, RunPacesToTheTargetFrameRateAndStopsWhenTheWorldQuits) {
  world.time().targetFrameRate = 100;
  int frames = platform->run({.maxFrames = 5});
  EXPECT_EQ(frames, 5);
  // Five frames have four gaps of 10 ms between them, 40 ms in all; the factor 0.9 lets the clock
  // fall short by a tenth, to 36 ms.
  EXPECT_GE(world.time().unscaledTime, 4 * 0.01 * 0.9) << "five frames at 100 per second take 40 ms or more";

  int calls = 0;
  // With a fixed step and no waiting the run takes no real time. The third call asks to quit but
  // still returns true, so that frame is completed and counted, which makes three.
  frames = platform->run({.fixedFrameSeconds = 0.5, .waitForRealTime = false, .beforeFrame = [&](World& w) {
                            if (++calls == 3) w.quit();
                            return true;
                          }});
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace

namespace {

TEST(WindowRunTest, RunOpensPlaysAndWritesTheScreenshotOrSaysWhyNot) {
  slime_test::useHeadlessDrivers();
  eng::sdl::WindowRun options;
  options.platform.window.width = 64;
  options.platform.window.height = 96;
  options.platform.window.videoDriver = "offscreen";
  options.platform.audio = false;
  // Mesa's software driver (22.3) leaks its multisample buffers when such a context is
  // destroyed; the sanitizer build would report that as ours.
  options.platform.window.msaaSamples = 0;
  options.run.maxFrames = 3;
  options.run.waitForRealTime = false;
  {
    eng::World probe;
    std::string error;
    // Opens a window once in a throwaway world, because run() reports only a number and could not
    // tell a machine without OpenGL from a real failure. The window is declared after its world
    // and so is destroyed before it, and both are gone when run() opens its own.
    auto window = eng::sdl::SdlPlatform::create(probe, options.platform, &error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
    slime_test::keepGlDriverLoaded();
  }
  eng::World world;
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "slimetoy_run_shot.png").string();
  options.screenshotPath = path;
  EXPECT_EQ(eng::sdl::run(world, options), 0);
  EXPECT_EQ(world.time().frameCount, 3u);
  auto png = eng::sdl::readPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 64);
  std::filesystem::remove(path);

  options.screenshotPath = "/nonexistent-folder/shot.png";
  // A new world for the second run, as the first has already played its three frames.
  eng::World again;
  eng::log::Capture capture;
  // The frames themselves run as before; only the unwritable path differs, so the result of 1
  // comes from the screenshot.
  EXPECT_EQ(eng::sdl::run(again, options), 1) << "a screenshot that was not written is a failure";
  EXPECT_TRUE(capture.contains("screenshot not written"));
}

}  // namespace

namespace {

TEST_F(GlRendererTest, ParticlesAndTrailsAreDrawnFacingTheCamera) {
  addCamera();
  GameObject& fx = world.createObject("Confetti");
  auto& ps = fx.addComponent<ParticleSystem>();
  // Keeps the system from emitting on its own, so the single particle from emit(1) is the only
  // one.
  ps.playOnAwake = false;
  ps.shape = EmitterShape::Point;
  // With a point shape and no speed the particle stays on its object's position, where it is
  // sampled; its lifetime of 100 far outlasts the test.
  ps.startSpeed = 0;
  ps.startSize = 1.0f;
  ps.startLifetime = 100;
  ps.startColor = {1, 0.1f, 0.1f, 1};
  ps.blend = ParticleBlend::Additive;
  fx.transform().localPosition = {-0.8f, 0, 0};
  GameObject& coin = world.createObject("Coin");
  auto& trail = coin.addComponent<TrailRenderer>();
  trail.startWidth = trail.endWidth = 0.4f;
  // The coin moves for ten frames, about 0.17 seconds, so no part of the trail has expired when
  // the picture is read.
  trail.time = 10;
  trail.colorGradient = Gradient(Color{0.1f, 1, 0.1f, 1}, Color{0.1f, 1, 0.1f, 1});
  coin.transform().localPosition = {0.5f, -1.5f, 0};
  // One frame with the coin at its starting place, so the trail has a first point at y -1.5 before
  // the coin moves.
  platform->frame(1.0 / 60);
  ps.emit(1);
  for (int i = 1; i <= 10; ++i) {
    // Climbs 0.3 a frame from y -1.5 to 1.5 and passes y 0 at the fifth step, so the trail sampled
    // there lies well behind the coin.
    coin.transform().localPosition = {0.5f, -1.5f + 0.3f * float(i), 0};
    platform->frame(1.0 / 60);
  }
  sdl::Image shot = platform->readScreen();
  const Camera& camera = *world.findObjectOfType<Camera>();
  auto [px, py] = pixelOf(camera, {-0.8f, 0, 0});
  Color dot = shot.pixel(px, py);
  EXPECT_GT(dot.r, 0.8f) << "the soft dot adds its red at its centre";
  auto [tx, ty] = pixelOf(camera, {0.5f, 0, 0});
  Color ribbon = shot.pixel(tx, ty);
  EXPECT_GT(ribbon.g, 0.8f) << "the trail covers the path";
  // The trail reaches only to x 0.7 (0.5 plus half its width of 0.4) and the particle lies on the
  // other side, so the background must show here.
  auto [ox, oy] = pixelOf(camera, {1.2f, 0, 0});
  expectNear(shot.pixel(ox, oy), kBackground);
  (void)oy;
}

}  // namespace

namespace {

TEST_F(GlRendererTest, Text3DIsDrawnCentredOnItsObjectReadingLeftToRight) {
  Camera& camera = addCamera();
  GameObject& badge = world.createObject("Badge");
  auto& t = badge.addComponent<Text3D>("L");
  t.size = 1.5f;
  t.color = {1, 1, 0.2f, 1};
  sdl::Image shot = platform->readScreen();
  auto [cx, cy] = pixelOf(camera, {0, 0, 0});
  // Counts the letter's yellow pixels in a rectangle of the image, with x1 and y1 exclusive and
  // rows counted downwards. The background's red of 0.2 keeps it out of the count.
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += shot.pixel(x, y).r > 0.8f && shot.pixel(x, y).b < 0.5f;
    return n;
  };
  const int h = 25;
  EXPECT_GT(inked(cx - h, cy - h, cx + h, cy + h), 30) << "the letter is around the object";
  // An "L": its upright is on the left and its foot at the bottom, as read.
  EXPECT_GT(inked(cx - h, cy - h, cx, cy), inked(cx, cy - h, cx + h, cy)) << "upper half: the upright, left";
  // Both comparisons are against the upper right quarter, which is empty in an upright "L". A
  // mirrored letter would put its upright there and fail the first; one upside down would put its
  // foot there and fail this one.
  EXPECT_GT(inked(cx, cy, cx + h, cy + h), inked(cx, cy - h, cx + h, cy)) << "right half: the foot, below";
  EXPECT_EQ(inked(0, 0, 10, 10), 0);
}

}  // namespace

// Still scenery marked as a backdrop may be drawn once and shown again: the picture follows
// every change to it (its colour, its place, the camera), and what stands in front of it still
// hides it by depth.
TEST_F(GlRendererTest, AKeptBackdropFollowsItsChangesAndStaysBehindWhatIsInFront) {
  Camera& camera = addCamera();
  const Color red{0.85f, 0.2f, 0.2f, 1}, blue{0.2f, 0.3f, 0.9f, 1}, green{0.2f, 0.8f, 0.3f, 1};
  GameObject& wall = addMesh("Wall", shapes::quad(20, 20), material(ShaderKind::Unlit, red), {0, 0, 3});
  wall.getComponent<MeshRenderer>()->backdrop = true;
  addMesh("Ball", shapes::sphere(1.0f), material(ShaderKind::Unlit, green));
  const auto [cx, cy] = pixelOf(camera, {0, 0, 0});
  const int besideX = 8, besideY = 8;  // a corner of the screen: only the wall is there

  // The first drawing gives the renderer its chance to keep a picture of the wall; the later ones
  // show whether that picture is renewed.
  sdl::Image first = platform->readScreen();
  expectNear(first.pixel(besideX, besideY), red);
  expectNear(first.pixel(cx, cy), green);

  // The colour is changed in place with no call to mark it, so the renderer has to notice the
  // difference by itself.
  wall.getComponent<MeshRenderer>()->sharedMaterial->color = blue;
  sdl::Image recoloured = platform->readScreen();
  expectNear(recoloured.pixel(besideX, besideY), blue);
  expectNear(recoloured.pixel(cx, cy), green);

  // The wall is 20 units wide and now spans x 20 to 40, far outside the view.
  wall.transform().localPosition = {30, 0, 3};  // out of sight: the background shows
  expectNear(platform->readScreen().pixel(besideX, besideY), kBackground);

  wall.transform().localPosition = {0, 0, 3};
  // The wall is back at x -10 to 10 while the camera looks straight ahead from x 40, so a picture
  // kept from the earlier camera position would wrongly show it.
  camera.gameObject().transform().localPosition = {40, 0, -5};  // the camera looks past it
  expectNear(platform->readScreen().pixel(besideX, besideY), kBackground);
}
