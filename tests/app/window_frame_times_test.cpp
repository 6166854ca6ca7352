// The window's frame times and memory: on SDL's offscreen driver every frame is finished before
// the next, so a long run keeps its memory flat (unfinished frames used to pile up in the GL
// driver, a few megabytes each); F3 shows the frame-time panel over the game and hides it
// again; --stats prints the summary of the run's frames at exit, in the window and headless.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/backend/sdl/screenshot.h"
#include "platform/backend/sdl/sdl_platform.h"
#include "tests/app/window_run.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Resident memory of this process, from /proc/self/statm.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

game_app::Options windowOptions(const std::filesystem::path& dir, bool stats) {
  game_app::Options o;
  o.seed = 1;
  o.width = 540;
  o.height = 1110;
  o.dataDir = dir / "data";
  o.stats = stats;
  return o;
}

void pressF3() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F3;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// Mean channel difference over the top-left corner, where the panel sits.
double cornerDifference(const eng::sdl::Image& a, const eng::sdl::Image& b) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 300; ++x, ++n) {
      eng::Color p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / n;
}

TEST(WindowFrameTimes, SixHundredFramesKeepTheMemoryFlatAndEveryFrameIsTimed) {
  slime_test::useHeadlessDrivers();
  test_support::TempFolder dir;
  std::ostringstream out, err;
  game_app::GameApp app(windowOptions(dir.path(), false), out, err);  // finished for being offscreen
  if (!app.start()) GTEST_SKIP() << "no window here: " << err.str();
  slime_test::keepGlDriverLoaded();
  eng::sdl::SdlPlatform& window = *app.window();
  for (int i = 0; i < 100; ++i) app.step();  // the caches, the driver's shaders and the splash settle
  const double before = residentMb();
  for (int i = 0; i < 500; ++i) app.step();
  const double growth = residentMb() - before;
  // A frame of 540 x 1110 left unfinished holds about 4.5 MB: 500 of them were gigabytes.
  EXPECT_LT(growth, 60.0) << "resident memory grew " << growth << " MB over 500 frames";

  ASSERT_EQ(window.frameStats().size(), 600u);
  const eng::FrameSummary s = window.frameStats().summary();
  EXPECT_GT(s.medianMs, 0);
  EXPECT_GE(s.p95Ms, s.medianMs);
  EXPECT_GE(s.maxMs, s.p95Ms);
  EXPECT_GT(s.medianParts.renderMs, 0);
  EXPECT_GT(s.medianParts.gpuMs, 0) << "the wait for the finished frame is measured";
}

TEST(WindowFrameTimes, F3ShowsAndHidesThePanelAndStatsPrintsTheSummary) {
  slime_test::useHeadlessDrivers();
  test_support::TempFolder dir;
  std::ostringstream out, err;
  game_app::GameApp app(windowOptions(dir.path(), true), out, err);
  if (!app.start()) GTEST_SKIP() << "no window here: " << err.str();
  slime_test::keepGlDriverLoaded();
  eng::sdl::SdlPlatform& window = *app.window();
  for (int i = 0; i < 10; ++i) app.step();
  const eng::sdl::Image plain = window.readScreen();

  pressF3();
  app.step();
  EXPECT_TRUE(window.frameTimesShown());
  const eng::sdl::Image shown = window.readScreen();
  EXPECT_GT(cornerDifference(plain, shown), 0.05) << "the panel darkens the corner and writes on it";

  pressF3();
  app.step();
  EXPECT_FALSE(window.frameTimesShown());
  EXPECT_LT(cornerDifference(plain, window.readScreen()), 0.02);

  app.printExitReports();
  EXPECT_NE(out.str().find("frames 12: median "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("gpu wait"), std::string::npos);
}

TEST(WindowFrameTimes, HeadlessStatsCountTheSteps) {
  test_support::TempFolder dir;
  std::ostringstream out, err;
  int code = game_app::runMain({"--headless", "--frames", "5", "--stats", "--data-dir", dir.path().string()},
                               out, err);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_NE(out.str().find("frames 5: median "), std::string::npos) << out.str();
}

}  // namespace
