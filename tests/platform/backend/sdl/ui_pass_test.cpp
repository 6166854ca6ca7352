// The UI drawn in a real (offscreen) window: panels, labels, fills, fades and scroll-view
// clipping, read back from the screen. The canvas scales the 1440 x 2960 reference to the
// 360 x 740 window by exactly 1/4, so canvas units divide by four into pixels.
#include "platform/backend/sdl/ui_pass.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backend/sdl/screenshot.h"
#include "platform/ui/event_system.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_factory.h"
#include "sdl_test_support.h"

namespace {

using namespace eng;

class UiPassTest : public ::testing::Test {
 protected:
  static constexpr int kW = 360, kH = 740;
  World world;
  std::unique_ptr<sdl::SdlPlatform> platform;
  GameObject* canvas = nullptr;

  void SetUp() override {
    slime_test::useHeadlessDrivers();
    sdl::PlatformSettings settings;
    settings.window.width = kW;
    settings.window.height = kH;
    settings.window.msaaSamples = 0;
    settings.window.videoDriver = "offscreen";
    settings.audio = false;
    std::string error;
    platform = sdl::SdlPlatform::create(world, settings, &error);
    if (!platform) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
    slime_test::keepGlDriverLoaded();
    ui::install(world);
    canvas = &ui::makeCanvas(world, "Canvas");
  }
  void TearDown() override { platform.reset(); }

  sdl::Image shot(const char* name) {
    platform->frame(1.0 / 60);
    sdl::Image img = platform->readScreen();
    // SLIMETOY_SHOTS=DIR keeps the pictures for a look.
    if (const char* dir = std::getenv("SLIMETOY_SHOTS"))
      sdl::writePng((std::filesystem::path(dir) / (std::string(name) + ".png")).string(), img);
    return img;
  }
  // Pixels in [x0, x1) x [y0, y1) (top-down image rows) brighter than `level` in any channel.
  static int lit(const sdl::Image& img, int x0, int y0, int x1, int y1, float level = 0.2f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color c = img.pixel(x, y);
        if (c.r > level || c.g > level || c.b > level) ++n;
      }
    return n;
  }
  // A scroll list of `size` canvas units in the middle of the screen over a green item larger
  // than it that reaches past every side.
  ScrollView& listOverGreen(Vec2 size) {
    ScrollView& view = ui::makeScrollView(*canvas, "List", ui::centered(size), {size.x, 2000});
    ui::makeImage(*view.content.get(), "Item",
                  RectData{.anchorMin = {0, 1},
                           .anchorMax = {0, 1},
                           .anchoredPosition = {size.x / 2, -size.y / 2},
                           .size = {1400, 1400}},
                  {0, 1, 0, 1});
    return view;
  }
  static bool green(const sdl::Image& img, int x, int y) {
    Color c = img.pixel(x, y);
    return c.g > 0.8f && c.r < 0.2f;
  }
  // Canvas units from the canvas centre -> image pixel (x right, y down).
  static std::pair<int, int> px(float cx, float cy) { return {int(kW / 2 + cx / 4), int(kH / 2 - cy / 4)}; }
};

TEST_F(UiPassTest, PanelImageLandsAtItsRectangleInItsColour) {
  ui::makeImage(*canvas, "Panel", ui::centered({800, 400}, {0, 600}), {1, 0, 0, 1});
  sdl::Image img = shot("panel");
  auto [cx, cy] = px(0, 600);
  Color inside = img.pixel(cx, cy);
  EXPECT_GT(inside.r, 0.95f);
  EXPECT_LT(inside.g, 0.05f);
  // 200 x 100 pixels: the edges fall where the layout says, black beyond.
  EXPECT_GT(img.pixel(cx - 98, cy).r, 0.9f);
  EXPECT_LT(img.pixel(cx - 102, cy).r, 0.1f);
  EXPECT_GT(img.pixel(cx, cy - 48).r, 0.9f);
  EXPECT_LT(img.pixel(cx, cy - 52).r, 0.1f);
}

TEST_F(UiPassTest, TextInksInsideItsRectangleAlignedAndWrapped) {
  // Left-aligned in the left half, right-aligned in the right half of two rows.
  Text& left = ui::makeText(*canvas, "Left", "Hello", ui::centered({1200, 200}, {0, 400}));
  left.fontSize = 100;
  left.color = Color::white();
  left.alignment = TextAnchor::MiddleLeft;
  Text& right = ui::makeText(*canvas, "Right", "Hello", ui::centered({1200, 200}, {0, 0}));
  right.fontSize = 100;
  right.color = Color::white();
  right.alignment = TextAnchor::MiddleRight;
  // A long line in a narrow box wraps into several lines going down.
  Text& wrapped =
      ui::makeText(*canvas, "Wrapped", "one two three four five six", ui::centered({400, 800}, {0, -700}));
  wrapped.fontSize = 80;
  wrapped.color = Color::white();
  wrapped.alignment = TextAnchor::UpperLeft;
  sdl::Image img = shot("text");

  auto [lx, ly] = px(-600, 400);  // left edge, middle of the first row
  EXPECT_GT(lit(img, lx, ly - 25, lx + 150, ly + 25), 150) << "left-aligned text near the left edge";
  EXPECT_EQ(lit(img, lx + 170, ly - 25, lx + 300, ly + 25), 0) << "and not across the row";
  auto [rx, ry] = px(600, 0);
  EXPECT_GT(lit(img, rx - 150, ry - 25, rx, ry + 25), 150);
  EXPECT_EQ(lit(img, rx - 300, ry - 25, rx - 170, ry + 25), 0);
  // Nothing outside the rows' rectangles.
  EXPECT_EQ(lit(img, 0, ly - 60, kW, ly - 26), 0);

  auto [wx, wy] = px(-200, -300);  // upper-left corner of the wrapped box
  int rowsWithInk = 0;
  for (int y = wy; y < wy + 200; ++y)
    if (lit(img, wx, y, wx + 100, y + 1) > 0) ++rowsWithInk;
  EXPECT_GT(rowsWithInk, 40) << "three lines, each inking about 15 rows";
  EXPECT_EQ(lit(img, wx + 101, wy, kW, wy + 200), 0) << "wrapped inside the box's width";
}

TEST_F(UiPassTest, BoldInksMoreThanRegular) {
  Text& regular = ui::makeText(*canvas, "Regular", "Bold Slime", ui::centered({1400, 200}, {0, 300}));
  regular.fontSize = 100;
  regular.color = Color::white();
  Text& bold = ui::makeText(*canvas, "Bold", "Bold Slime", ui::centered({1400, 200}, {0, -300}));
  bold.fontSize = 100;
  bold.color = Color::white();
  bold.bold = true;
  sdl::Image img = shot("bold");
  auto [x0, y0] = px(-700, 400);
  auto [x1, y1] = px(700, -400);
  int regularInk = lit(img, x0, y0, x1, kH / 2);
  int boldInk = lit(img, x0, kH / 2, x1, y1);
  EXPECT_GT(regularInk, 200);
  EXPECT_GT(boldInk, regularInk * 11 / 10);
}

TEST_F(UiPassTest, ScrollViewClipsItsContent) {
  listOverGreen({800, 800});
  sdl::Image img = shot("scroll");
  auto [cx, cy] = px(0, 0);
  EXPECT_TRUE(green(img, cx, cy));
  EXPECT_TRUE(green(img, cx - 98, cy - 98));
  EXPECT_TRUE(green(img, cx + 98, cy + 98));
  // The viewport is 200 x 200 pixels: not a green pixel beyond it.
  for (auto [x, y] : {std::pair{cx - 103, cy}, {cx + 103, cy}, {cx, cy - 103}, {cx, cy + 103}})
    EXPECT_FALSE(green(img, x, y)) << x << "," << y;
}

TEST_F(UiPassTest, RoundedMaskCutsTheCornersAlongItsArcs) {
  // A 200 x 120 px viewport whose corners round by a quarter of its width and height (50 x 30
  // px).
  ScrollView& view = listOverGreen({800, 480});
  view.viewport.get()->getComponent<RectMask>()->cornerFraction = {0.25f, 0.25f};
  sdl::Image img = shot("rounded_mask");
  auto [cx, cy] = px(0, 0);
  const int left = cx - 100, right = cx + 99, top = cy - 60, bottom = cy + 59;
  EXPECT_TRUE(green(img, cx, cy));
  // Along the straight edges and just inside each arc: the item shows.
  for (auto [x, y] : {std::pair{cx, top + 1},
                      {cx, bottom - 1},
                      {left + 1, cy},
                      {right - 1, cy},
                      {left + 16, top + 10},
                      {right - 16, bottom - 10}})
    EXPECT_TRUE(green(img, x, y)) << x << "," << y;
  // In the four corners, outside the arcs: cut away.
  for (auto [x, y] : {std::pair{left + 2, top + 2},
                      {right - 2, top + 2},
                      {left + 2, bottom - 2},
                      {right - 2, bottom - 2},
                      {left + 8, top + 4}})
    EXPECT_FALSE(green(img, x, y)) << x << "," << y;
  // Nothing outside the viewport either.
  EXPECT_FALSE(green(img, left - 3, cy));
  EXPECT_FALSE(green(img, cx, bottom + 3));
}

TEST_F(UiPassTest, RoundedMaskRoundsOnlyTheCornersItPicks) {
  // The lower corners round, the upper ones stay square (a list under a straight title).
  ScrollView& view = listOverGreen({800, 480});
  RectMask& mask = *view.viewport.get()->getComponent<RectMask>();
  mask.cornerFraction = {0.25f, 0.25f};
  mask.roundedCorners = RectMask::kLowerCorners;
  sdl::Image img = shot("rounded_mask_lower");
  auto [cx, cy] = px(0, 0);
  const int left = cx - 100, right = cx + 99, top = cy - 60, bottom = cy + 59;
  EXPECT_TRUE(green(img, left + 2, top + 2));
  EXPECT_TRUE(green(img, right - 2, top + 2));
  EXPECT_FALSE(green(img, left + 2, bottom - 2));
  EXPECT_FALSE(green(img, right - 2, bottom - 2));
}

TEST_F(UiPassTest, FillsAndFadeGroups) {
  Image& bar = ui::makeImage(*canvas, "Bar", ui::centered({800, 200}, {0, 800}), Color::white());
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  Image& timer = ui::makeImage(*canvas, "Timer", ui::centered({800, 800}, {0, 0}), Color::white());
  timer.type = ImageType::Filled;
  timer.fillMethod = FillMethod::Radial360;
  timer.fillOrigin = 2;  // from the top, clockwise: a quarter is the upper-right quadrant
  timer.fillAmount = 0.25f;
  GameObject& faded = ui::makeRect(*canvas, "Faded", ui::centered({400, 200}, {0, -800}));
  faded.addComponent<FadeGroup>().alphaValue = 0.5f;
  ui::makeImage(faded, "Face", ui::stretched(), Color::white());
  sdl::Image img = shot("fills");

  auto [bx, by] = px(-400, 800);  // the bar's left edge
  EXPECT_GT(img.pixel(bx + 20, by).r, 0.9f);
  EXPECT_LT(img.pixel(bx + 70, by).r, 0.1f) << "a quarter of 200 px is 50 px";
  auto [tx, ty] = px(0, 0);
  EXPECT_GT(img.pixel(tx + 50, ty - 50).r, 0.9f) << "upper right";
  EXPECT_LT(img.pixel(tx - 50, ty - 50).r, 0.1f) << "upper left";
  EXPECT_LT(img.pixel(tx + 50, ty + 50).r, 0.1f) << "lower right";
  auto [fx, fy] = px(0, -800);
  EXPECT_NEAR(img.pixel(fx, fy).r, 0.5f, 0.03f);
}

TEST_F(UiPassTest, RotationTurnsAGraphicAndItsChildrenAboutTheirPivots) {
  // A wheel turned a quarter: its wide spoke stands upright, and the child marker at the
  // spoke's right end moves to the top.
  GameObject& wheel = ui::makeRect(*canvas, "Wheel", ui::centered({800, 800}));
  wheel.transform().setLocalEulerAngles({0, 0, 90});
  ui::makeImage(wheel, "Spoke", ui::centered({800, 80}), {1, 0, 0, 1});
  ui::makeImage(wheel, "Marker", ui::centered({80, 80}, {360, 0}), {0, 1, 0, 1});
  sdl::Image img = shot("rotation");
  auto [cx, cy] = px(0, 0);
  EXPECT_GT(img.pixel(cx, cy - 60).r, 0.9f) << "the spoke runs up";
  EXPECT_LT(img.pixel(cx + 60, cy).r, 0.1f) << "and no longer across";
  EXPECT_GT(img.pixel(cx, cy - 90).g, 0.9f) << "the marker is on top";
  EXPECT_LT(img.pixel(cx + 90, cy).g, 0.1f);
}

TEST_F(UiPassTest, SlicedImagesKeepTheirBordersAtSize) {
  // A 30 x 30 picture: a red frame 10 pixels wide around green. At 25 pixels per unit a border
  // pixel is 4 canvas units, one screen pixel: the frame stays 10 px on any size.
  auto tex = Texture::make("frame", 30, 30, {1, 0, 0, 1});
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) tex->setPixel(x, y, {0, 1, 0, 1});
  tex->smooth = false;
  auto sprite = Sprite::fromTexture("frame", tex);
  sprite->pixelsPerUnit = 25;
  sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = 10;
  Image& wide = ui::makeImage(*canvas, "Wide", ui::centered({800, 400}, {0, 600}));
  wide.sprite = sprite;
  wide.type = ImageType::Sliced;
  Image& plain = ui::makeImage(*canvas, "Plain", ui::centered({800, 400}, {0, -600}));
  plain.sprite = sprite;  // Simple: the frame stretches with the picture
  sdl::Image img = shot("sliced");
  auto red = [&](int x, int y) { return img.pixel(x, y).r > 0.9f && img.pixel(x, y).g < 0.1f; };
  auto green = [&](int x, int y) { return img.pixel(x, y).g > 0.9f && img.pixel(x, y).r < 0.1f; };
  auto [wx, wy] = px(-400, 600);  // the wide image's left edge, middle
  EXPECT_TRUE(red(wx + 5, wy));
  EXPECT_TRUE(green(wx + 15, wy)) << "the border is 10 px, not a third of the width";
  EXPECT_TRUE(green(wx + 100, wy));
  EXPECT_TRUE(red(wx + 195, wy));
  auto [top, topY] = px(0, 800);
  EXPECT_TRUE(red(top, topY + 5));
  EXPECT_TRUE(green(top, topY + 15));
  auto [px0, py0] = px(-400, -600);
  EXPECT_TRUE(red(px0 + 15, py0)) << "a simple image stretches its frame";
}

}  // namespace
