// The home-screen screenshot scripts in one window (offscreen driver, dummy audio): the splash is
// waited out once, then the home-screen scripts run one after another in the same game, each
// popup closed again with the escape key as a player would, and every picture they take must
// show something (not one flat colour) and the popups must change the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/game_app.h"
#include "platform/remote/image_download.h"
#include "tests/app/window_run.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

const std::filesystem::path kShots = slime_test::scriptPath("shots");

// A shot script's lines after its splash wait, with the picture written into `dir`.
std::string body(const std::string& screen, const std::filesystem::path& dir) {
  std::istringstream in(slime_test::readFile(kShots / (screen + ".script")));
  std::string line, out;
  bool waited = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!waited && line.rfind("wait ", 0) == 0) {
      waited = true;  // the splash: the combined run waits for it once
      continue;
    }
    if (line.rfind("screenshot ", 0) == 0) line = "screenshot " + (dir / (screen + ".png")).string();
    out += line + "\n";
  }
  return out;
}

// Mean absolute difference of the channels from the picture's mean colour: 0 for a flat fill.
double spread(const eng::Texture& t) {
  double mean[3] = {0, 0, 0};
  const int step = 3;
  int n = 0;
  for (int y = 0; y < t.height; y += step)
    for (int x = 0; x < t.width; x += step, ++n) {
      eng::Color c = t.pixel(x, y);
      mean[0] += c.r, mean[1] += c.g, mean[2] += c.b;
    }
  for (double& m : mean) m /= n;
  double sum = 0;
  for (int y = 0; y < t.height; y += step)
    for (int x = 0; x < t.width; x += step) {
      eng::Color c = t.pixel(x, y);
      sum += std::abs(c.r - mean[0]) + std::abs(c.g - mean[1]) + std::abs(c.b - mean[2]);
    }
  return sum / n;
}

double difference(const eng::Texture& a, const eng::Texture& b) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < a.height; y += 3)
    for (int x = 0; x < a.width; x += 3, ++n) {
      eng::Color p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return sum / n;
}

TEST(WindowShots, HomeScreenShotScriptsInOneWindowAllShowTheirScreen) {
  slime_test::useHeadlessDrivers();
  slime_test::keepGlDriverLoaded();
  test_support::TempFolder dir;
  // Screens reached from the home screen and closed with escape (the tab needs no closing). The
  // other tabs look like the shop to this test, so they are left to scripts/screenshots.sh to
  // keep the run short under the sanitizer.
  const std::vector<std::string> screens = {"home", "settings", "shop", "spin_wheel", "currency_shop"};
  std::string script = "wait 4.4\n";
  for (const std::string& s : screens) script += body(s, dir.path()) + "key escape\nwait 0.6\n";
  std::ofstream(dir.path() / "shots.script") << script;

  // A small window: the software GL driver draws it about a third faster.
  const slime_test::WindowRun run =
      slime_test::runInWindow(slime_test::windowGame(dir.path(), dir.path() / "shots.script", 270, 555));
  if (run.noWindow()) GTEST_SKIP() << "no OpenGL context here: " << run.err;
  ASSERT_EQ(run.code, 0) << run.err;

  std::map<std::string, std::shared_ptr<eng::Texture>> shots;
  for (const std::string& s : screens) {
    SCOPED_TRACE(s);
    const auto file = dir.path() / (s + ".png");
    eng::ImageResult r = eng::decodeImage(slime_test::readFile(file),
                                          {.maxBytes = 16u << 20, .maxWidth = 4096, .maxHeight = 4096},
                                          file.filename().string());
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.texture->width, 270);
    EXPECT_GT(spread(*r.texture), 0.05) << "a flat picture: nothing was drawn";
    shots[s] = r.texture;
  }
  for (const char* s : {"settings", "spin_wheel", "currency_shop", "shop"})
    EXPECT_GT(difference(*shots["home"], *shots[s]), 0.02) << s << " looks like the home screen";
}

}  // namespace
