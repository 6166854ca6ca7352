// A 3D text answers the inspector with its text, as labels do, so scripts can read badges.
#include <gtest/gtest.h>

#include "platform/render/text3d.h"

TEST(Text3DTest, InspectorReadsItsTextAndCopiesKeepIt) {
  eng::World world;
  eng::installText3DInspector(world);
  eng::installText3DInspector(world);  // a second call adds nothing
  eng::GameObject& o = world.createObject("Badge_Text");
  auto& t = o.addComponent<eng::Text3D>("x7");
  t.color = {1, 0, 0, 1};
  EXPECT_EQ(world.inspector().text(o), "x7");
  eng::GameObject& copy = world.instantiate(o);
  EXPECT_EQ(copy.getComponent<eng::Text3D>()->text, "x7");
  EXPECT_EQ(copy.getComponent<eng::Text3D>()->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_FALSE(world.inspector().text(world.createObject("Plain")).has_value());
}
