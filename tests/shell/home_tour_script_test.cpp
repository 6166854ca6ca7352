// The home screen tour script, run headless as the command line runs it, from an empty data
// folder.
#include <gtest/gtest.h>

#include "tests/support/script_game.h"

namespace {

TEST(HomeTourScriptTest, PassesFromAnEmptyDataFolder) {
  test_support::ScriptGame session;
  EXPECT_EQ(session.runAsCommandLine("home_tour.script"), 0) << session.log();
}

}  // namespace
