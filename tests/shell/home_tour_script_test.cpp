// The home screen tour script, run headless as the command line runs it, from an empty data
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(HomeTourScriptTest, PassesFromAnEmptyDataFolder) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  o.script = test_support::scriptPath("home_tour.script");
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  EXPECT_EQ(app.runHeadless(), 0) << err.str();
}

}  // namespace
