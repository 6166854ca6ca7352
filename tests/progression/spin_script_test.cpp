// The spin script, run headless as the command line runs it, from an empty data folder: the
// prize lands in the stored balance and the next spin time is stored in its text form.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_app.h"
#include "core/spin_time.h"
#include "platform/store/key_value_store.h"
#include "platform/time/local_clock.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SpinScriptTest, SpinningAndCollectingRaisesTheStoredBalance) {
  test_support::TempFolder data;
  game_app::Options o = test_support::headlessGame(data.path());
  o.script = test_support::scriptPath("spin.script");
  std::ostringstream out, err;
  game_app::GameApp app(o, out, err);
  const eng::LocalDateTime before = eng::SystemLocalClock().now();
  ASSERT_EQ(app.runHeadless(), 0) << err.str();

  eng::KeyValueStore& store = app.world().services().require<eng::KeyValueStore>();
  EXPECT_GT(store.getInt("Key_Coin", 0) + store.getInt("Key_Gem", 0), 0) << out.str();
  auto next = game::parseSpinTime(store.getText("Time_Spin", ""));
  ASSERT_TRUE(next) << store.getText("Time_Spin", "");
  EXPECT_GE(next->secondsSince(before), 24 * 3600);
  EXPECT_LE(next->secondsSince(before), 24 * 3600 + 120);
  EXPECT_NE(out.str().find("\"Time_Spin\""), std::string::npos) << "dump-store prints it";
}

}  // namespace
