// The real window with the offscreen video driver (no X server) and dummy audio: the squish
// script opens the play screen from the gallery and takes a screenshot at rest and another
// while a finger holds the slime. Neither may be blank, and they must differ where the slime
// is dented while staying the same away from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "platform/remote/image_download.h"
#include "tests/app/window_run.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Sum of channel differences over a square around (cx, cy) in top-left pixel coordinates.
double difference(const eng::Texture& a, const eng::Texture& b, int cx, int cy, int half) {
  double sum = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      int ty = a.height - 1 - y;  // textures keep row 0 at the bottom
      eng::Color p = a.pixel(x, ty), q = b.pixel(x, ty);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum;
}

TEST(WindowSmoke, PlayScreenAtRestAndSquishedAreDrawnAndDifferAtTheSlime) {
  slime_test::useHeadlessDrivers();
  slime_test::keepGlDriverLoaded();  // the driver's own bookkeeping is not a leak of ours
  test_support::TempFolder dir;
  const auto rest = dir.path() / "play_rest.png", squish = dir.path() / "play_squish.png";
  std::string script = slime_test::readFile(slime_test::scriptPath("window_squish.script"));
  for (auto [name, full] : {std::pair{"play_rest.png", rest}, std::pair{"play_squish.png", squish}})
    script.replace(script.find(std::string("screenshot ") + name),
                   std::string("screenshot ").size() + strlen(name), "screenshot " + full.string());
  std::ofstream(dir.path() / "run.script") << script;

  const slime_test::WindowRun run =
      slime_test::runInWindow(slime_test::windowGame(dir.path(), dir.path() / "run.script"));
  if (run.noWindow()) GTEST_SKIP() << "no OpenGL context here: " << run.err;
  ASSERT_EQ(run.code, 0) << run.err;

  auto a = slime_test::loadPng(rest), b = slime_test::loadPng(squish);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, 540);
  ASSERT_EQ(a->height, 1110);
  // Not blank: the slime's colour at its centre differs from the background in a corner.
  eng::Color centre = a->pixel(270, 1110 - 555), corner = a->pixel(5, 1110 - 600);
  EXPECT_GT(std::abs(centre.r - corner.r) + std::abs(centre.g - corner.g) + std::abs(centre.b - corner.b),
            0.1);
  // The dent shows around the finger and nowhere near the empty bottom of the screen.
  EXPECT_GT(difference(*a, *b, 270, 555, 40), 20.0) << "the squish must change the slime where it is held";
  EXPECT_LT(difference(*a, *b, 270, 900, 20), 1.0) << "away from the slime nothing changes";
}

}  // namespace
