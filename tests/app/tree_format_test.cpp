// The tree format on a small hand-built scene: order, activity, rectangles in top-left pixels,
// component names and escaped texts.
#include <gtest/gtest.h>

#include <sstream>

#include "app/tree_format.h"
#include "platform/scene/scene.h"
#include "tests/app/test_ui.h"

namespace {

using namespace app_test;

// Has no behaviour of its own; it is here so that its class name shows up in the component list.
class Wobble : public eng::Behaviour<Wobble> {};

TEST(TreeFormat, EscapesTabNewlineAndBackslashOnly) {
  EXPECT_EQ(game_app::escapeTreeText("a\tb\nc\\d \"e\" #f"), "a\\tb\\nc\\\\d \"e\" #f");
  EXPECT_EQ(game_app::escapeTreeText("\\n"), "\\\\n")
      << "a backslash before n stays readable as two characters";
}

TEST(TreeFormat, OneLinePerObjectInHierarchyOrder) {
  eng::World world;
  // The height matters to the expected rectangles, since top-left y is measured down from 2000.
  world.screen().resize(1000, 2000);
  installTestUi(world);
  eng::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<TestRect>(eng::Rect{0, 0, 1000, 2000});
  eng::GameObject& panel = world.createObject("Panel", &canvas);
  // Engine rect bottom 1700.4, top 1800.6: top-left y = 2000 - 1800.6 = 199.4 -> 199.
  panel.addComponent<TestRect>(eng::Rect{100.4f, 1700.4f, 200.2f, 100.2f});
  panel.addComponent<TestButton>();
  panel.addComponent<Wobble>();
  eng::GameObject& label = world.createObject("Label", &panel);
  label.addComponent<TestLabel>("Coins:\t5\nnext\\line");
  // Only the panel is switched off, yet its label must be listed with active=0 too: the column
  // gives the state including the parents.
  panel.setActive(false);
  eng::GameObject& keep = world.createObject("Keep");
  world.dontDestroyOnLoad(keep);
  // An empty text still prints a "text=" column, while an object with no text, such as Keep, has
  // no such column.
  world.createObject("Empty text", &keep).addComponent<TestLabel>("");
  // Templates are outside every scene and are not listed.
  world.createTemplateRoot("Template");

  std::ostringstream out;
  game_app::writeTree(world, out);
  // The panel's size comes from its rounded edges, not its own rounded width and height. Left
  // 100.4 becomes 100 and right 300.6 becomes 301, giving 201 where rounding 200.2 would give 200.
  // Likewise 199.4 and 299.6 become 199 and 300, giving 101.
  EXPECT_EQ(out.str(),
            "Canvas\tactive=1\trect=0,0,1000,2000\tcomponents=TestRect\n"
            "Canvas/Panel\tactive=0\trect=100,199,201,101\tcomponents=TestRect,TestButton,Wobble\n"
            "Canvas/Panel/Label\tactive=0\trect=-\tcomponents=TestLabel\ttext=Coins:\\t5\\nnext\\\\line\n"
            "Keep\tactive=1\trect=-\tcomponents=\n"
            "Keep/Empty text\tactive=1\trect=-\tcomponents=TestLabel\ttext=\n");
}

}  // namespace
