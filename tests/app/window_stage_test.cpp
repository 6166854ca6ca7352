// The play screen's set in the real window (offscreen driver, dummy audio), in both drawing
// qualities, for both shapes of the gallery's first slime: the pictures read back from the
// window show a backdrop that is not one flat colour and lightens towards the slime, a shadow
// that only darkens and does so under the slime, a slime that covers a good share of the
// screen, and two fingers that still dent it where they hold it and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/game_app.h"
#include "content/play/play_stage.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "platform/render/mesh_renderer.h"
#include "tests/app/window_run.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::Color;
using eng::Vec2;
using eng::sdl::Image;
using eng::sdl::QualityChoice;

constexpr int kWidth = 540, kHeight = 1110;
const std::string kGallerySlime =
    "UI/Main_Canvas/Content_Layout/Gallery/Scroll View/Viewport/Content/Row_1/Bubblegum";
const std::string kTypeButton = "Canvas_All/Play_Canvas/Top_Bar/TypeButton";

double luma(Color c) {
  return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}
double apart(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The game in a window, on the play screen with the gallery's first slime, driven frame by
// frame; shot() draws the world as it is now and reads it back (top row first).
class PlayWindow {
 public:
  PlayWindow(QualityChoice quality, const std::filesystem::path& dir) : app_(options(dir), out_, err_) {
    app_.adjustWindow([quality](eng::sdl::PlatformSettings& ps) {
      ps.quality = quality;
      ps.window.msaaSamples = 0;  // the same edges in both qualities, and a quicker frame
    });
  }
  bool open() {
    if (!app_.start() || !app_.window()) return false;
    slime_test::keepGlDriverLoaded();
    for (int i = 0; i < 280; ++i) app_.step();  // past the splash
    tap(kGallerySlime);
    steps(30);
    return true;
  }
  std::string error() const { return err_.str(); }
  eng::World& world() { return app_.world(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) app_.step();
  }
  // A finger's tap at the middle of the object's screen rectangle.
  void tap(const std::string& path) {
    eng::GameObject* o = world().find(path);
    ASSERT_TRUE(o) << path;
    std::optional<eng::Rect> r = world().inspector().screenRect(*o);
    ASSERT_TRUE(r) << path;
    world().input().queuePointerDown(0, r->center());
    app_.step();
    world().input().queuePointerUp(0);
    app_.step();
  }
  Image shot() { return app_.window()->readScreen(); }

 private:
  static game_app::Options options(const std::filesystem::path& dir) {
    game_app::Options o = slime_test::windowGame(dir, {}, kWidth, kHeight);
    o.script.reset();
    o.ads = eng::AdFillMode::NoFill;
    o.cacheDir = test_support::sharedArtCache();
    return o;
  }
  std::ostringstream out_, err_;
  game_app::GameApp app_;
};

// Pixels where two pictures differ, and where a change only darkens.
struct Change {
  double share = 0;                // of the whole picture, pixels apart by more than a hair
  int top = kHeight, bottom = -1;  // rows that changed (top row 0)
  double darkest = 0;              // the largest darkening of one pixel (luma)
  double lightest = 0;             // the largest lightening
};
Change change(const Image& a, const Image& b) {
  Change c;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      Color p = a.pixel(x, y), q = b.pixel(x, y);
      if (apart(p, q) <= 0.03) continue;
      ++n;
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
      c.darkest = std::max(c.darkest, luma(q) - luma(p));
      c.lightest = std::max(c.lightest, luma(p) - luma(q));
    }
  c.share = double(n) / (double(a.width) * a.height);
  return c;
}

double meanLuma(const Image& a, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) sum += luma(a.pixel(x, y));
  return n ? sum / n : 0;
}

double squareApart(const Image& a, const Image& b, Vec2 topLeftPoint, int half) {
  double sum = 0;
  for (int y = int(topLeftPoint.y) - half; y <= int(topLeftPoint.y) + half; ++y)
    for (int x = int(topLeftPoint.x) - half; x <= int(topLeftPoint.x) + half; ++x)
      sum += apart(a.pixel(x, y), b.pixel(x, y));
  return sum;
}

void setShown(eng::GameObject* o, bool shown) {
  ASSERT_TRUE(o);
  o->setActive(shown);
}

// One shape of the slime on the play screen now.
void checkShape(PlayWindow& w, bool flat) {
  SCOPED_TRACE(flat ? "flat" : "round");
  auto* stage = w.world().findObjectOfType<content::PlayStage>();
  ASSERT_TRUE(stage);
  eng::GameObject& slime = flat ? *stage->m_Slime_Plane : *stage->m_Slime_Sphere;
  const content::PlayStage::Shadow& shadow = flat ? stage->m_Shadow_Flat : stage->m_Shadow_Round;
  const Image rest = w.shot();

  // The slime's own pixels: what changes when it is not drawn.
  auto* body = slime.getComponent<eng::MeshRenderer>();
  body->setEnabled(false);
  const Image noSlime = w.shot();
  body->setEnabled(true);
  const Change slimeArea = change(rest, noSlime);
  EXPECT_GT(slimeArea.share, flat ? 0.27 : 0.23) << "before the set: 0.14 round, 0.2 flat";

  // The shadow darkens the set just below the slime's lowest point and lightens nothing.
  for (const auto& part : {shadow.contact, shadow.cast}) setShown(&part->gameObject(), false);
  const Image noShadow = w.shot();
  body->setEnabled(false);
  const Image bare = w.shot();  // the set alone
  body->setEnabled(true);
  for (const auto& part : {shadow.contact, shadow.cast}) setShown(&part->gameObject(), true);
  const Change shade = change(rest, noShadow);
  EXPECT_GT(shade.darkest, 0.08);
  EXPECT_LT(shade.lightest, 0.01) << "a shadow only darkens";
  const int under = slimeArea.bottom + 6;
  EXPECT_GT(meanLuma(noShadow, kWidth / 2 - 80, under, kWidth / 2 + 80, under + 8) -
                meanLuma(rest, kWidth / 2 - 80, under, kWidth / 2 + 80, under + 8),
            0.04)
      << "darker just under the slime";
  EXPECT_LT(shade.bottom, slimeArea.bottom + kHeight / 8) << "and only near it";

  // The backdrop is not one flat colour: brighter in its pool of light where the slime stands
  // than in the screen's upper corner (under the top bar).
  const int belowBar = kHeight / 9;
  const double corner = meanLuma(bare, 0, belowBar, 60, belowBar + 60);
  const double pool =
      meanLuma(bare, kWidth / 2 - 60, slimeArea.bottom - 80, kWidth / 2 + 60, slimeArea.bottom);
  EXPECT_GT(pool - corner, 0.06) << "pool " << pool << ", corner " << corner;

  // Two fingers dent the slime where they hold it and leave the screen's top alone.
  const Vec2 a{kWidth * 0.35f, float(slimeArea.top + slimeArea.bottom) * 0.5f};
  const Vec2 b{kWidth * 0.64f, a.y + 40};
  w.world().input().queuePointerDown(0, {a.x, float(kHeight) - a.y});
  w.world().input().queuePointerDown(1, {b.x, float(kHeight) - b.y});
  w.steps(20);
  const Image squish = w.shot();
  w.world().input().queuePointerUp(0);
  w.world().input().queuePointerUp(1);
  w.steps(240);
  EXPECT_GT(squareApart(rest, squish, a, 30), 15.0) << "the first finger's dent shows";
  EXPECT_GT(squareApart(rest, squish, b, 30), 15.0) << "the second finger's dent shows";
  EXPECT_LT(squareApart(rest, squish, {30, float(belowBar + 30)}, 20), 1.0) << "the wall stays";
}

class WindowStage : public ::testing::TestWithParam<QualityChoice> {};

TEST_P(WindowStage, BackdropShadowShareAndSquishShowInThePictureForBothShapes) {
  slime_test::useHeadlessDrivers();
  test_support::TempFolder dir;
  PlayWindow w(GetParam(), dir.path());
  if (!w.open()) GTEST_SKIP() << "no window here: " << w.error();
  checkShape(w, false);
  w.tap(kTypeButton);
  w.steps(10);
  checkShape(w, true);
}

INSTANTIATE_TEST_SUITE_P(Qualities, WindowStage, ::testing::Values(QualityChoice::Full, QualityChoice::Light),
                         [](const auto& p) { return p.param == QualityChoice::Full ? "Full" : "Light"; });

}  // namespace
