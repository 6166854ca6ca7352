// Screen rectangles from anchors, pivots, offsets and scale, the canvas scaling to the device,
// and the inverse conversions game code uses to place things on the screen.
#include <cmath>

#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

// The ASSERT returns from this helper only, not from the calling test; it keeps the lines below
// from reading an empty optional. The label tells apart cases checked in a loop.
void expectRect(std::optional<Rect> got, Rect want, const char* what = "") {
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(got->x, want.x, 0.01f) << what;
  EXPECT_NEAR(got->y, want.y, 0.01f) << what;
  EXPECT_NEAR(got->w, want.w, 0.01f) << what;
  EXPECT_NEAR(got->h, want.h, 0.01f) << what;
}

struct RectCase {
  const char* name;
  RectData rect;
  Rect want;  // on the 1440 x 2960 reference screen (scale 1)
};

// Rectangles are x, y, width, height with y measured up from the bottom of the screen. For the
// top-right case the pivot lands at (1440 - 20, 2960 - 30) = (1420, 2930); being the upper-right
// corner, it puts the lower-left at (1220, 2830). Between stretched anchors size is a difference:
// 1440 - 100 = 1340. Later tests use entries 1 and 2 by index, so keep their places when adding
// cases.
const RectCase kCases[] = {
    {"centred default", RectData{}, {670, 1430, 100, 100}},
    {"top-right corner, inset",
     RectData{.anchorMin = {1, 1},
              .anchorMax = {1, 1},
              .pivot = {1, 1},
              .anchoredPosition = {-20, -30},
              .size = {200, 100}},
     {1220, 2830, 200, 100}},
    {"bottom-left corner",
     RectData{.anchorMin = {0, 0},
              .anchorMax = {0, 0},
              .pivot = {0, 0},
              .anchoredPosition = {10, 20},
              .size = {50, 60}},
     {10, 20, 50, 60}},
    {"stretched, shrunk by the size delta",
     RectData{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -200}},
     {50, 100, 1340, 2760}},
    {"top bar across the width",
     RectData{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 300}},
     {0, 2660, 1440, 300}},
    {"pivot upper-left at the centre", RectData{.pivot = {0, 1}}, {720, 1380, 100, 100}},
};

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  for (const RectCase& c : kCases) {
    GameObject& o = ui::makeRect(*canvas, c.name, c.rect);
    expectRect(ui::screenRect(o), c.want, c.name);
  }
  GameObject& o = ui::makeRect(*canvas, "offsets", ui::stretched());
  // The offsets move the lower-left and upper-right corners from their anchors, leaving 1440 - 10
  // - 30 = 1400 by 2960 - 20 - 40 = 2900.
  o.transform().rect->setOffsets({10, 20}, {-30, -40});
  expectRect(ui::screenRect(o), {10, 20, 1400, 2900}, "offsets");
}

TEST_F(UiTest, CanvasScalesTheReferenceLayoutToTheScreen) {
  GameObject& corner = ui::makeRect(*canvas, "corner", kCases[1].rect);
  Canvas& c = *canvas->getComponent<Canvas>();

  world.screen().resize(720, 1480);  // half the reference: every match gives 0.5
  EXPECT_FLOAT_EQ(c.scaleFactor(world.screen()), 0.5f);
  // Position and size both halve: 1220 becomes 610 and 2830 becomes 1415.
  expectRect(ui::screenRect(corner), {610, 1415, 100, 50}, "half size");

  world.screen().resize(1080, 1920);  // wider than the reference: width and height disagree
  // The width ratio is 0.75 and the height ratio about 0.649. Match 0 takes the first, match 1 the
  // second, and 0.5 their geometric mean, about 0.697, not the arithmetic one.
  float w = 1080.0f / 1440, h = 1920.0f / 2960;
  c.matchWidthOrHeight = 0;
  EXPECT_NEAR(c.scaleFactor(world.screen()), w, 1e-5f);
  c.matchWidthOrHeight = 1;
  EXPECT_NEAR(c.scaleFactor(world.screen()), h, 1e-5f);
  c.matchWidthOrHeight = 0.5f;
  float s = std::sqrt(w * h);
  EXPECT_NEAR(c.scaleFactor(world.screen()), s, 1e-5f);
  // The anchor stays at the real screen corner; only the inset and the size are multiplied by the
  // scale.
  expectRect(ui::screenRect(corner), {1080 - 20 * s - 200 * s, 1920 - 30 * s - 100 * s, 200 * s, 100 * s},
             "1080x1920");
  expectRect(ui::screenRect(*canvas), {0, 0, 1080, 1920}, "canvas covers the screen");
}

TEST_F(UiTest, CanvasLiesInsideTheSafeArea) {
  // 1080 / 1440 and 2220 / 2960 are both 0.75, so the match setting has no influence on the scale
  // here.
  world.screen().resize(1080, 2220);
  // The area starts 60 above the bottom and ends at 60 + 2100 = 2160, which leaves 60 free at the
  // top as well.
  world.screen().safeArea = {0, 60, 1080, 2100};
  GameObject& corner = ui::makeRect(*canvas, "corner", kCases[1].rect);
  expectRect(ui::screenRect(*canvas), {0, 60, 1080, 2100});
  // The scale follows the whole screen (0.75); only the placement follows the safe area.
  expectRect(ui::screenRect(corner), {1080 - 15 - 150, 2160 - 22.5f - 75, 150, 75});
  // Without the fit the corner hangs from 2220 instead of 2160, so it moves up by 60 and keeps its
  // size.
  canvas->getComponent<Canvas>()->fitSafeArea = false;
  expectRect(ui::screenRect(corner), {1080 - 15 - 150, 2220 - 22.5f - 75, 150, 75});
}

TEST_F(UiTest, LocalScaleScalesAboutThePivotAndReachesChildren) {
  GameObject& mid = ui::makeRect(*canvas, "mid", RectData{});
  mid.transform().localScale = {0.5f, 0.5f, 1};
  // The pivot is at (720, 1480), and half of 100 leaves 25 on each side of it.
  expectRect(ui::screenRect(mid), {695, 1455, 50, 50}, "centre pivot");

  GameObject& corner = ui::makeRect(*canvas, "corner", RectData{.pivot = {0, 0}});
  corner.transform().localScale = {0.5f, 0.5f, 1};
  expectRect(ui::screenRect(corner), {720, 1480, 50, 50}, "lower-left pivot stays put");

  GameObject& panel = ui::makeRect(*canvas, "panel", ui::centered({400, 400}));
  panel.transform().localScale = {0.5f, 0.5f, 1};
  // The halved panel covers 620 to 820 across and 1380 to 1580 up. The child hangs from (820,
  // 1580) with its insets of 20 and 30 and its size of 200 x 100 halved too.
  GameObject& child = ui::makeRect(panel, "child", kCases[1].rect);
  expectRect(ui::screenRect(panel), {620, 1380, 200, 200}, "panel");
  expectRect(ui::screenRect(child), {820 - 10 - 100, 1580 - 15 - 50, 100, 50}, "child of a scaled panel");
}

TEST_F(UiTest, ScreenAndLocalPointsConvertBothWays) {
  GameObject& corner = ui::makeRect(*canvas, "corner", kCases[1].rect);
  // Local points are measured from the pivot, here the upper-right corner at (1420, 2930). The
  // tested point is the middle of the 200 x 100 rectangle, hence (-100, -50).
  auto local = ui::screenToLocalPoint(corner, {1320, 2880});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, -100, 1e-3f);
  EXPECT_NEAR(local->y, -50, 1e-3f);

  world.screen().resize(720, 1480);
  // The same middle at half scale. Local units are canvas units, so the answer doesn't change with
  // the screen size.
  local = ui::screenToLocalPoint(corner, {660, 1440});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, -100, 1e-3f);
  EXPECT_NEAR(local->y, -50, 1e-3f);
  auto back = ui::localToScreenPoint(corner, *local);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 660, 1e-3f);
  EXPECT_NEAR(back->y, 1440, 1e-3f);
  EXPECT_TRUE(ui::containsScreenPoint(corner, {660, 1440}));
  EXPECT_FALSE(ui::containsScreenPoint(corner, {100, 100}));
}

TEST_F(UiTest, ObjectsCanBePlacedAtAScreenRectOrWorldPosition) {
  world.screen().resize(1080, 1920);
  GameObject& panel =
      ui::makeRect(*canvas, "panel", RectData{.anchorMin = {0.2f, 0.1f}, .anchorMax = {0.9f, 0.6f}});
  // Uneven scales on parent and child make the conversion undo each axis separately: together they
  // give -2 across and 0.75 up, before the canvas scale.
  panel.transform().localScale = {2, 0.5f, 1};
  // Fixed, stretched and corner anchors each turn the wanted rectangle into a different offset and
  // size, so all three are tried.
  for (RectData r : {RectData{}, ui::stretched(), kCases[1].rect}) {
    GameObject& o = ui::makeRect(panel, "o", r);
    o.transform().localScale = {-1, 1.5f, 1};  // mirrored too
    ASSERT_TRUE(ui::setScreenRect(o, {100, 200, 300, 150}));
    // Despite the negative x scale, the rectangle comes back with a positive width and its
    // lower-left corner as origin.
    expectRect(ui::screenRect(o), {100, 200, 300, 150});
  }

  GameObject& coin = ui::makeRect(*canvas, "coin", kCases[2].rect);
  // On this canvas, which has no camera set, world x and y are screen pixels.
  ASSERT_TRUE(ui::setWorldPosition(coin, {540, 960, 0}));
  auto wp = ui::worldPosition(coin);
  ASSERT_TRUE(wp);
  EXPECT_NEAR(wp->x, 540, 1e-3f);
  EXPECT_NEAR(wp->y, 960, 1e-3f);
  EXPECT_FALSE(ui::setScreenRect(*canvas, {0, 0, 10, 10})) << "the screen places a root canvas";
}

TEST_F(UiTest, CameraCanvasWorldPositionsLieOnItsPlane) {
  GameObject& camObj = world.createObject("Camera");
  Camera& cam = camObj.addComponent<Camera>();
  Canvas& c = *canvas->getComponent<Canvas>();
  // In this mode the canvas lies on a plane in front of the camera, so world positions are no
  // longer pixels. The camera is left where it was created, and the middle of the screen maps to
  // (0, 0, 2), with z equal to planeDistance.
  c.renderMode = CanvasRenderMode::ScreenSpaceCamera;
  c.worldCamera = Handle<Camera>(&cam);
  c.planeDistance = 2;
  GameObject& mid = ui::makeRect(*canvas, "mid", RectData{});
  auto wp = ui::worldPosition(mid);
  ASSERT_TRUE(wp);
  EXPECT_NEAR(wp->x, 0, 1e-4f);
  EXPECT_NEAR(wp->y, 0, 1e-4f);
  EXPECT_NEAR(wp->z, 2, 1e-4f);
  // The depth of 2 matches planeDistance, which puts the target on the canvas plane. Setting the
  // position must then bring the pivot back to pixel (100, 300).
  Vec3 target = cam.screenToWorldPoint({100, 300, 2});
  ASSERT_TRUE(ui::setWorldPosition(mid, target));
  Vec2 pivot = ui::frameOf(mid)->pivotScreen;
  EXPECT_NEAR(pivot.x, 100, 0.05f);
  EXPECT_NEAR(pivot.y, 300, 0.05f);
}

TEST_F(UiTest, ObjectsOffCanvasHaveNoScreenRect) {
  GameObject& plain = world.createObject("Slime");
  GameObject& loose = world.createObject("Loose");
  // The result is unused: the call gives the object rectangle data, so that it lacks only a canvas
  // above it. Slime has neither, and Mesh has the canvas but no rectangle.
  loose.transform().rectData();
  GameObject& mesh = world.createObject("Mesh", canvas);  // a 3D object below a canvas
  EXPECT_FALSE(ui::screenRect(plain));
  EXPECT_FALSE(ui::screenRect(loose));
  EXPECT_FALSE(ui::screenRect(mesh));
}

}  // namespace
