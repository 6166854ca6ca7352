// What scripts and the tree printer learn about UI objects through the inspector.
#include "tests/platform/ui/ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiTest;

TEST_F(UiTest, InspectorAnswersForUiObjects) {
  Button& b = ui::makeButton(*canvas, "Play", "Play", ui::centered({300, 100}));
  Inspector& in = world.inspector();
  auto r = in.screenRect(b.gameObject());
  ASSERT_TRUE(r);
  // Exact equality works because the scale is 1: 720 - 150 = 570 and 1480 - 50 = 1430 are whole
  // numbers.
  EXPECT_EQ(*r, (Rect{570, 1430, 300, 100}));
  EXPECT_EQ(in.text(*b.gameObject().find("Text")), "Play");
  EXPECT_FALSE(in.text(b.gameObject())) << "the label is the child's";
  EXPECT_TRUE(in.isButton(b.gameObject()));
  b.gameObject().setActive(false);
  // An inactive object no longer counts as a button, though it keeps the component.
  EXPECT_FALSE(in.isButton(b.gameObject()));
  EXPECT_FALSE(in.screenRect(world.createObject("Slime")));
}

TEST_F(UiTest, AddingTheSystemDirectlyRegistersTheInspectorOnItsFirstFrame) {
  World other;
  // Adding the system by hand skips what install does at once, so the inspector can't answer until
  // a frame has run.
  other.addSystem<ui::EventSystem>();
  GameObject& c = ui::makeCanvas(other, "Canvas");
  EXPECT_FALSE(other.inspector().screenRect(c));
  other.runFrame(1.0 / 60);
  EXPECT_TRUE(other.inspector().screenRect(c));
  ui::install(other);  // installing again adds nothing twice
  // Both calls must give the same system object.
  EXPECT_EQ(other.system<ui::EventSystem>(), &ui::install(other));
}

}  // namespace
