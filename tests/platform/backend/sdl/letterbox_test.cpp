// The portrait game in a wider window: where the area sits, and a real (offscreen) window
// that draws the backdrop beside it, maps the mouse and fingers into it, drops presses on the
// backdrop and shows the game, the tree's rectangles and screenshots in the same pixels.
#include "platform/backend/sdl/letterbox.h"

#include "platform/backend/sdl/screenshot.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;

constexpr double kPhone = 9.0 / 16.0;

TEST(LetterboxTest, WiderThanThePortraitLayoutIsCentredAsTallAsTheWindow) {
  struct Case {
    int w, h;
    double maxAspect;
    int x, width;
  } cases[] = {
      {540, 1110, kPhone, 0, 540},    // the desktop window: a phone's shape, all of it
      {1080, 2220, kPhone, 0, 1080},  // a tall phone
      {1080, 1920, kPhone, 0, 1080},  // exactly 16:9, all of it
      {1280, 720, kPhone, 437, 405},  // sideways: 720 * 9 / 16
      {1920, 1080, kPhone, 656, 608}, {640, 360, kPhone, 218, 203},  // 202.5 rounds up
      {1280, 720, 0, 0, 1280},                                       // no limit: any window
  };
  for (const Case& c : cases) {
    sdl::Letterbox box = sdl::fitLetterbox(c.w, c.h, c.maxAspect);
    EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.height, c.h);
    EXPECT_EQ(box.boxed(), c.width != c.w);
  }
  sdl::Letterbox box = sdl::fitLetterbox(1280, 720, kPhone);
  EXPECT_EQ(box.toArea({437, 10}), (Vec2{0, 10}));
  EXPECT_TRUE(box.contains({437 + 405, 720}));
  EXPECT_FALSE(box.contains({436, 360}));
  EXPECT_FALSE(box.contains({843, 360}));
  EXPECT_EQ(box.clampToArea({-30, 800}), (Vec2{0, 720}));
}

// A 320 x 180 window (16:9 sideways) holding the game at 9:16: a 101 x 180 area at x = 109.
class LetterboxWindowTest : public ::testing::Test, protected slime_test::SdlEvents {
 protected:
  static constexpr int kW = 320, kH = 180, kAreaX = 109, kAreaW = 101;
  World world;
  std::unique_ptr<sdl::SdlPlatform> platform;

  void SetUp() override {
    std::string error;
    platform = slime_test::openTestWindow(world, kW, kH, kPhone, error);
    if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
  }
  void TearDown() override { platform.reset(); }

  void frame() { platform->frame(1.0 / 60); }
};

TEST_F(LetterboxWindowTest, TheGameSeesItsAreaAndTheWindowShowsABackdropBesideIt) {
  EXPECT_EQ(platform->letterbox().x, kAreaX);
  EXPECT_EQ(world.screen().width, kAreaW);
  EXPECT_EQ(world.screen().height, kH);

  GameObject& cam = world.createObject("Camera");
  Camera& camera = cam.addComponent<Camera>();
  camera.backgroundColor = {0.8f, 0.4f, 0.2f, 1};
  frame();
  sdl::Image screen = platform->readScreen();
  EXPECT_EQ(screen.width, kAreaW) << "a screenshot holds the game's area, as the tree measures it";
  EXPECT_EQ(screen.height, kH);
  EXPECT_NEAR(screen.pixel(0, 90).r, 0.8f, 0.02f);
  EXPECT_NEAR(screen.pixel(kAreaW - 1, 90).g, 0.4f, 0.02f);

  sdl::Image window = platform->readWindow();
  ASSERT_EQ(window.width, kW);
  for (int x : {0, kAreaX - 1, kAreaX + kAreaW, kW - 1}) {
    Color side = window.pixel(x, 90);
    EXPECT_NEAR(side.r, 0.8f * 0.55f, 0.02f) << "backdrop at x " << x;
    EXPECT_LT(side.r, 0.6f) << "the backdrop is darker than the game";
  }
  EXPECT_NEAR(window.pixel(kAreaX, 90).r, 0.8f, 0.02f);
  EXPECT_NEAR(window.pixel(kAreaX + kAreaW - 1, 10).r, 0.8f, 0.02f);
}

TEST_F(LetterboxWindowTest, MouseAndFingersLandInTheAreaAndPressesOnTheBackdropAreDropped) {
  Input& input = world.input();
  mouseButton(true, kAreaX + 40, 30);
  frame();
  ASSERT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), (Vec2{40, kH - 30}));
  // Dragged off the side: held at the area's edge, not beyond it.
  mouseMove(kW - 5, 30);
  frame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{float(kAreaW), kH - 30}));
  mouseButton(false, kW - 5, 30);
  frame();
  EXPECT_FALSE(input.pointerHeld());

  mouseButton(true, 20, 90);  // on the backdrop
  frame();
  EXPECT_FALSE(input.pointerHeld());
  mouseButton(false, 20, 90);
  frame();

  // Fingers come normalised to the window; the one on the backdrop is not the game's.
  finger(SDL_FINGERDOWN, 1, 0.05f, 0.5f);
  finger(SDL_FINGERDOWN, 2, (kAreaX + 50.0f) / kW, 0.25f);
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  const Touch& t = input.touches()[0];
  EXPECT_EQ(t.fingerId, 0) << "the first finger on the game is the primary pointer";
  EXPECT_NEAR(t.position.x, 50, 0.01f);
  EXPECT_NEAR(t.position.y, kH * 0.75f, 0.01f);
  finger(SDL_FINGERUP, 2, (kAreaX + 50.0f) / kW, 0.25f);
  finger(SDL_FINGERUP, 1, 0.05f, 0.5f);
  frame();
  frame();  // an ended touch is seen for one frame
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(LetterboxWindowTest, AClickWhereTheTreeSaysAButtonIsPressesIt) {
  ui::install(world);
  GameObject& canvas = ui::makeCanvas(world, "Canvas");
  Button& button = ui::makeButton(canvas, "PlayButton", "Play", ui::centered({600, 300}, {0, -900}));
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  frame();
  std::optional<Rect> found = world.inspector().screenRect(button.gameObject());
  ASSERT_TRUE(found && found->w > 0);
  Rect r = *found;
  // The tree's rectangle is in area pixels, y up; the window is SDL's, y down, offset.
  int x = kAreaX + int(r.x + r.w / 2), y = kH - int(r.y + r.h / 2);
  mouseButton(true, x, y);
  frame();
  mouseButton(false, x, y);
  frame();
  frame();
  EXPECT_EQ(clicks, 1);
  // The same place in area pixels but without the offset is the backdrop: nothing happens.
  mouseButton(true, int(r.x + r.w / 2), y);
  frame();
  mouseButton(false, int(r.x + r.w / 2), y);
  frame();
  frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
