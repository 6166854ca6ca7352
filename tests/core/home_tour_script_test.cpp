// The home screen tour script, run headless as the command line runs it, from an empty data
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(HomeTourScriptTest, PassesFromAnEmptyDataFolder) {
  test_support::TempFolder data;
  game_app::Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = data.path();
  o.script = std::filesystem::path(SLIME_ASSETS_DIR).parent_path() / "tests/scripts/home_tour.script";
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  EXPECT_EQ(app.runHeadless(), 0) << err.str();
}

}  // namespace
