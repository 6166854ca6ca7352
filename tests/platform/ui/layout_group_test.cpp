// Lists built from row and entry templates: groups place the entries, fitters size the list.
#include "platform/ui/layout_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_pass.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

// value() throws when the object has no screen rectangle, so a broken setup fails the test instead
// of comparing garbage.
Rect rectOf(const GameObject& o) {
  return ui::screenRect(o).value();
}

TEST_F(UiTest, VerticalListOfRowsGrowsWithItsEntries) {
  // Content pinned to the top of a 1000-wide panel; rows of two entries each.
  GameObject& panel = ui::makeRect(*canvas, "Panel", ui::centered({1000, 2000}));
  // The anchors span the panel's top edge, so zero width means the full 1000. The zero height is
  // replaced by the fitter, and the pivot at the top makes it grow downwards.
  GameObject& content =
      ui::makeRect(panel, "Content",
                   RectData{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
  auto& list = content.addComponent<VerticalLayoutGroup>();
  list.padding = {.left = 0, .right = 0, .top = 20, .bottom = 20};
  list.spacing = 10;
  list.childAlignment = TextAnchor::UpperCenter;
  content.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;

  for (int r = 0; r < 3; ++r) {
    GameObject& row = ui::makeRect(content, "Row" + std::to_string(r), ui::centered({900, 300}));
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    h.spacing = 100;
    h.childAlignment = TextAnchor::MiddleCenter;
    // Two 400-wide entries with 100 between them fill the 900-wide row exactly, which is why
    // Entry0 starts at the row's left edge.
    for (int e = 0; e < 2; ++e) ui::makeImage(row, "Entry" + std::to_string(e), ui::centered({400, 250}));
  }
  GameObject& hidden = ui::makeRect(content, "Hidden", ui::centered({900, 300}));
  hidden.setActive(false);  // inactive children take no place
  ui::updateLayouts(world);

  Rect p = rectOf(panel);
  Rect c = rectOf(content);
  // Two paddings, three rows and two gaps make 960; the hidden row adds neither height nor a gap.
  EXPECT_FLOAT_EQ(c.h, 20 + 3 * 300 + 2 * 10 + 20);
  EXPECT_FLOAT_EQ(c.y + c.h, p.y + p.h) << "the content grows downwards from its pinned top";
  Rect row1 = rectOf(*content.find("Row1"));
  // y grows upwards, so Row1's top edge is the panel's top less the padding, Row0 and one gap: 330
  // down.
  EXPECT_FLOAT_EQ(row1.y + row1.h, p.y + p.h - 20 - 300 - 10);
  EXPECT_FLOAT_EQ(row1.x, p.x + 50) << "centred in the 1000 width";
  Rect e0 = rectOf(*content.find("Row1/Entry0")), e1 = rectOf(*content.find("Row1/Entry1"));
  EXPECT_FLOAT_EQ(e0.x, row1.x + 0);
  EXPECT_FLOAT_EQ(e1.x, e0.x + 400 + 100);
  // (300 - 250) / 2 leaves 25 below the entry.
  EXPECT_FLOAT_EQ(e0.y, row1.y + 25) << "middle-aligned across the row";

  // A row instantiated at run time falls into place at the next layout pass.
  world.instantiate(*content.find("Row0"), &content);
  frame();
  EXPECT_FLOAT_EQ(rectOf(content).h, 20 + 4 * 300 + 3 * 10 + 20);
  // The copy is child 4, after three rows and the hidden one. As the last row it sits 20, the
  // bottom padding, above the lower edge of the content.
  EXPECT_FLOAT_EQ(rectOf(*content.child(4)).y, p.y + p.h - rectOf(content).h + 20);
}

TEST_F(UiTest, GridFillsRowsFromTheUpperLeft) {
  GameObject& area = ui::makeRect(*canvas, "Area", ui::centered({1000, 1000}));
  auto& grid = area.addComponent<GridLayoutGroup>();
  grid.cellSize = {300, 200};
  grid.spacing = {50, 20};
  grid.padding.top = 10;
  for (int i = 0; i < 5; ++i) ui::makeRect(area, "C" + std::to_string(i), RectData{});
  ui::updateLayouts(world);
  Rect a = rectOf(area);
  // Three 300-wide cells with 50 between fill the 1000 width exactly.
  Rect c2 = rectOf(*area.find("C2")), c3 = rectOf(*area.find("C3"));
  // A column starts every 300 + 50 = 350, so C2 is the last to fit and C3 wraps to the second row.
  EXPECT_FLOAT_EQ(c2.x, a.x + 2 * 350);
  EXPECT_FLOAT_EQ(c3.x, a.x);
  EXPECT_FLOAT_EQ(c3.y + c3.h, a.y + a.h - 10 - 200 - 20);
  // The children were made with the default 100 x 100 rectangle; the grid's cell size overrides
  // it.
  EXPECT_FLOAT_EQ(c3.w, 300);

  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 2;
  // Five children in two columns need three rows, the last half empty. Both sums come to 650, and
  // no layout pass is needed before asking.
  EXPECT_FLOAT_EQ(grid.preferredSize().x, 2 * 300 + 50);
  EXPECT_FLOAT_EQ(grid.preferredSize().y, 10 + 3 * 200 + 2 * 20);
}

}  // namespace
