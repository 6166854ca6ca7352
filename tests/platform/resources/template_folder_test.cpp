// Templates listed by resource folder: the names under "folder/", sorted, and nothing else.
#include <gtest/gtest.h>

#include "platform/scene/scene.h"

TEST(TemplateFolder, ListsTheFolderSortedByName) {
  eng::World world;
  auto none = [](eng::World&, eng::GameObject&) {};
  for (const char* name :
       {"balls/02_c", "balls/00_a", "ballsextra/x", "balls", "other/balls/y", "balls/01_b"})
    world.resources().registerTemplate(name, none);
  EXPECT_EQ(world.resources().templateNamesIn("balls"),
            (std::vector<std::string>{"balls/00_a", "balls/01_b", "balls/02_c"}));
  EXPECT_TRUE(world.resources().templateNamesIn("empty").empty());
}
