// The spin script, run headless as the command line runs it, from an empty data folder: the
// prize lands in the stored balance and the next spin time is stored in its text form.
#include <gtest/gtest.h>

#include "core/spin_time.h"
#include "platform/store/key_value_store.h"
#include "platform/time/local_clock.h"
#include "tests/support/script_game.h"

namespace {

TEST(SpinScriptTest, SpinningAndCollectingRaisesTheStoredBalance) {
  test_support::ScriptGame session;
  const eng::LocalDateTime before = eng::SystemLocalClock().now();
  ASSERT_EQ(session.runAsCommandLine("spin.script"), 0) << session.log();

  eng::KeyValueStore& store = session.world().services().require<eng::KeyValueStore>();
  EXPECT_GT(store.getInt("Key_Coin", 0) + store.getInt("Key_Gem", 0), 0) << session.out.str();
  auto next = game::parseSpinTime(store.getText("Time_Spin", ""));
  ASSERT_TRUE(next) << store.getText("Time_Spin", "");
  EXPECT_GE(next->secondsSince(before), 24 * 3600);
  EXPECT_LE(next->secondsSince(before), 24 * 3600 + 120);
  EXPECT_NE(session.out.str().find("\"Time_Spin\""), std::string::npos) << "dump-store prints it";
}

}  // namespace
