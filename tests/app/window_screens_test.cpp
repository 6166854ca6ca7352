// Home screens in the real window (offscreen video driver, dummy audio), checked in the picture
// against the tree the same run prints: what is drawn stays where the layout puts it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/game_app.h"
#include "content/home/ui_art.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/rect_mask.h"
#include "tests/app/window_run.h"
#include "tests/platform/backend/sdl/sdl_test_support.h"
#include "tests/support/temp_folder.h"

namespace {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;  // window pixels from the top-left corner
  bool contains(int px, int py, int margin = 0) const {
    return px >= x - margin && px < x + w + margin && py >= y - margin && py < y + h + margin;
  }
};

// The active objects' rectangles of every "tree" the run printed, by path (the last one wins).
std::map<std::string, Box> treeRects(const std::string& out) {
  std::map<std::string, Box> rects;
  std::istringstream in(out);
  std::string line;
  const std::regex re(R"(^([^\t]+)\tactive=1\trect=(-?\d+),(-?\d+),(\d+),(\d+)\t)");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, re))
      rects[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
  return rects;
}

eng::Color at(const eng::Texture& t, int x, int y) {
  return t.pixel(x, t.height - 1 - y);
}

float distance(eng::Color a, eng::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class WindowScreens : public ::testing::Test {
 protected:
  test_support::TempFolder dir;
  std::map<std::string, Box> rects;
  std::map<std::string, std::shared_ptr<eng::Texture>> shots;

  // Runs `script` (its "screenshot NAME" lines write NAME.png into the test's folder) and reads
  // the tree and the pictures back.
  void run(std::string script, const std::vector<std::string>& names) {
    slime_test::useHeadlessDrivers();
    slime_test::keepGlDriverLoaded();
    for (const std::string& name : names) {
      const std::string line = "screenshot " + name + "\n";
      script.replace(script.find(line), line.size(),
                     "screenshot " + (dir.path() / (name + ".png")).string() + "\n");
    }
    std::ofstream(dir.path() / "run.script") << script;
    const slime_test::WindowRun r =
        slime_test::runInWindow(slime_test::windowGame(dir.path(), dir.path() / "run.script"));
    if (r.noWindow()) GTEST_SKIP() << "no OpenGL context here: " << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    rects = treeRects(r.out);
    for (const std::string& name : names) {
      shots[name] = slime_test::loadPng(dir.path() / (name + ".png"));
      ASSERT_TRUE(shots[name]);
    }
  }
  Box rect(const std::string& path) {
    auto it = rects.find(path);
    if (it == rects.end()) ADD_FAILURE() << "no active " << path << " in the tree";
    return it == rects.end() ? Box{} : it->second;
  }
};

const std::string kShop = "UI/Main_Canvas/Content_Layout/Shop";

TEST_F(WindowScreens, ShopDecorationPicturesStayInTheirCardsAndTheListInItsRoundedPanel) {
  run("wait 4.4\n"
      "tap UI/Main_Canvas/Bottom_Bar/Tab_Shop\n"
      "wait 0.6\n"
      "tap " +
          kShop +
          "/Tabs/Tab_Decoration\n"
          "wait 0.6\n"
          "tree\n"
          "screenshot decorations\n",
      {"decorations"});
  if (shots.empty()) return;
  const eng::Texture& shot = *shots["decorations"];
  const Box view = rect(kShop + "/Scroll View/Viewport");
  // The cards: the named entries of the decoration rows (the rows' "Item" is their template).
  std::vector<Box> cards;
  const std::regex card(R"(/Content_Decorations/Row_\d+/([^/]+)$)");
  std::smatch m;
  for (const auto& [path, box] : rects)
    if (std::regex_search(path, m, card) && m[1] != "Item") cards.push_back(box);
  ASSERT_GE(cards.size(), 4u);
  // Between the cards and above them the list's background shows, one colour along each row of
  // pixels: the one in the gap between the two columns. Checked down to just below the last row
  // the viewport shows whole, across the columns (beside them the panel's corners curve in).
  int left = view.x + view.w, right = view.x, bottom = view.y;
  for (const Box& c : cards) {
    left = std::min(left, c.x - 6);
    right = std::max(right, c.x + c.w + 6);
    if (c.y + c.h <= view.y + view.h) bottom = std::max(bottom, c.y + c.h + 8);
  }
  const int middle = view.x + view.w / 2;
  int ink = 0;
  for (int y = view.y + 3; y < bottom; y += 2) {
    const eng::Color gap = at(shot, middle, y);
    for (int x = left; x < right; x += 2) {
      bool onCard = false;
      for (const Box& c : cards) onCard = onCard || c.contains(x, y, 4);
      if (!onCard && distance(at(shot, x, y), gap) > 0.12f) ++ink;
    }
  }
  EXPECT_LT(ink, 10) << "decoration pictures drawn outside their cards";

  // The list (the cards of the row cut by its lower edge included) stays inside the panel's
  // rounded frame: outside it the home screen's plain background shows.
  const Box frame = rect(kShop + "/Frame");
  const eng::Rect outer{float(frame.x - 2), float(frame.y - 2), float(frame.w + 4), float(frame.h + 4)};
  const eng::Vec2 corner{outer.w * content::home::kPanelCornerFraction,
                         outer.h * content::home::kPanelCornerFraction};
  int outside = 0, poking = 0;
  for (int y = view.y; y < view.y + view.h; ++y)
    for (int x = view.x; x < view.x + view.w; ++x) {
      if (eng::ui::insideRoundedRect(outer, corner, eng::RectMask::kAllCorners, {x + 0.5f, y + 0.5f}))
        continue;
      ++outside;
      if (distance(at(shot, x, y), at(shot, 8, y)) > 0.08f) ++poking;
    }
  EXPECT_GT(outside, 100) << "the frame's corners cut into the list's rectangle";
  EXPECT_LT(poking, 5) << "the list pokes out of the panel's rounded corners";
}

}  // namespace
