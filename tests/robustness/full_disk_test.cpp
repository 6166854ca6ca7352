// The whole game on a disk that is full: purchases show and read back at once, the banner says
// progress cannot be saved right now (once), and when the disk has room again everything the
// player did lands, so the save matches what the screen showed. The disk is the FullDiskVfs,
// the game's own store on top of it.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/game_app.h"
#include "app/script_runner.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/full_disk_vfs.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::FullDiskVfs;

class FullDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FullDiskVfs::install(); }
  void TearDown() override { FullDiskVfs::setFull(false); }
};

TEST_F(FullDisk, PurchasesShowAndWaitAndAllLandOnceThereIsRoomAgain) {
  test_support::TempFolder data, pending;
  {
    eng::SqliteStore seed(data.path());
    seed.setInt("Key_Coin", 5000);
    seed.setInt("Key_Gem", 100);
  }
  game_app::Options o = test_support::headlessGame(data.path());
  o.ads = eng::AdFillMode::NoFill;
  o.pendingWritesDir = pending.path();
  std::ostringstream out, err;
  {
    game_app::GameApp app(o, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    auto& store = app.world().services().require<eng::KeyValueStore>();
    FullDiskVfs::setFull(true);
    ASSERT_EQ(game_app::runScriptFile(test_support::scriptPath("full_disk_purchases.script"), app, out, err),
              0)
        << err.str();
    EXPECT_GT(store.pendingWrites(), 0u);
    EXPECT_EQ(eng::SqliteStore(data.path()).getInt("Key_Coin"), 5000) << "the disk still has the old balance";

    // Room again: within the retry interval everything lands and the banner goes.
    FullDiskVfs::setFull(false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (store.pendingWrites() > 0 && std::chrono::steady_clock::now() < until) {
      app.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(store.pendingWrites(), 0u);
    app.step();
    eng::GameObject* panel = app.world().find("SaveWarningBanner/Panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());

    // A second spell of a full disk: the writes wait again, the banner stays away this run.
    FullDiskVfs::setFull(true);
    store.setInt("Key_Gem", 99);
    for (int i = 0; i < 10; ++i) app.step();
    EXPECT_FALSE(panel->activeSelf()) << "the banner shows once";
    FullDiskVfs::setFull(false);
  }  // the close stores the last waiting write
  eng::SqliteStore reopened(data.path());
  EXPECT_EQ(reopened.getText("Key_Unlock_Slime"), "Lemon Zest,Candy Stripes");
  EXPECT_EQ(reopened.getInt("Key_Coin"), 4100);
  EXPECT_EQ(reopened.getInt("Key_Gem"), 99);
}

}  // namespace
