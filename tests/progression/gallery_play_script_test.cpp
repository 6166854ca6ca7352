// The gallery script, run headless in-process from an empty data folder: the real catalog's
// badges, then a free slime played from the gallery.
#include <gtest/gtest.h>

#include "shell/game_mng.h"
#include "tests/support/script_game.h"

namespace {

TEST(GalleryPlayScriptTest, TapsAFreeSlimeFromAnEmptyDataFolder) {
  test_support::ScriptGame session;
  ASSERT_TRUE(session.start()) << session.log();
  session.app().step();
  EXPECT_EQ(session.run("gallery_play.script"), 0) << session.log();

  game::GameMng* g = game::GameMng::Instance(session.world());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_dataSlimeNow.m_Name, "Bubblegum");
  ASSERT_TRUE(g->m_dataSlimeNow.m_Material);
  EXPECT_EQ(g->m_dataSlimeNow.m_Material->name, "mat_bubblegum");
}

}  // namespace
