// The gallery script, run headless in-process from an empty data folder: the real catalog's
// badges, then a free slime played from the gallery.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "shell/game_mng.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(GalleryPlayScriptTest, TapsAFreeSlimeFromAnEmptyDataFolder) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  ASSERT_TRUE(app.start()) << err.str();
  app.step();
  const auto script = test_support::scriptPath("gallery_play.script");
  EXPECT_EQ(game_app::runScriptFile(script, app, out, err), 0) << err.str() << out.str();

  game::GameMng* g = game::GameMng::Instance(app.world());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_dataSlimeNow.m_Name, "Bubblegum");
  ASSERT_TRUE(g->m_dataSlimeNow.m_Material);
  EXPECT_EQ(g->m_dataSlimeNow.m_Material->name, "mat_bubblegum");
}

}  // namespace
