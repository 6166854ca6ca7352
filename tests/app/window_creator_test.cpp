// The creator in the real window (offscreen video driver, dummy audio): the first part of the
// screenshot script (the type step as the creator opens, then one push). The pictures must show
// the screen (not a blank frame) with the slime in the middle, and the first step marker ticked
// after the push. The rest of the script (colour, palette, naming) is for looking at by eye; it
// takes too long in a software-rendered window to run with every build.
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

// The pixel at (x, y) counted from the top-left corner.
eng::Color at(const eng::Texture& t, int x, int y) {
  return t.pixel(x, t.height - 1 - y);
}

TEST(WindowCreator, TheTypeStepAndOnePushAreDrawn) {
  slime_test::useHeadlessDrivers();
  slime_test::keepGlDriverLoaded();
  test_support::TempFolder dir;
  std::string script = slime_test::readFile(slime_test::scriptPath("window_creator.script"));
  // Up to the push's screenshot.
  const std::string last = "screenshot creator_push.png\n";
  script.erase(script.find(last) + last.size());
  const char* shots[] = {"creator_type.png", "creator_push.png"};
  for (const char* name : shots) {
    const std::string line = std::string("screenshot ") + name;
    script.replace(script.find(line), line.size(), "screenshot " + (dir.path() / name).string());
  }
  std::ofstream(dir.path() / "run.script") << script;

  game_app::Options o = slime_test::windowGame(dir.path(), dir.path() / "run.script");
  o.settings = {"paint_texture_size=256"};
  const slime_test::WindowRun run = slime_test::runInWindow(o);
  if (run.noWindow()) GTEST_SKIP() << "no OpenGL context here: " << run.err;
  ASSERT_EQ(run.code, 0) << run.err;

  auto type = slime_test::loadPng(dir.path() / "creator_type.png");
  auto push = slime_test::loadPng(dir.path() / "creator_push.png");
  ASSERT_TRUE(type && push);
  ASSERT_EQ(type->width, 540);
  ASSERT_EQ(type->height, 1110);
  // The white slime in the middle stands out of the background beside it.
  eng::Color slime = at(*type, 270, 565), background = at(*type, 20, 700);
  EXPECT_GT(
      std::abs(slime.r - background.r) + std::abs(slime.g - background.g) + std::abs(slime.b - background.b),
      0.1f);
  // After one push the first marker shows its tick where the hidden bar was.
  eng::Color before = at(*type, 167, 244), tick = at(*push, 167, 244);
  EXPECT_GT(std::abs(before.r - tick.r) + std::abs(before.g - tick.g) + std::abs(before.b - tick.b), 0.3f)
      << "the first push must tick the first step marker";
  EXPECT_GT(tick.g, tick.r) << "the tick is mint";
}

}  // namespace
