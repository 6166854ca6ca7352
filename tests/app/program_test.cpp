// The slimetoy program as a player starts it, in a process of its own: one game per data
// folder, Ctrl-C and SIGTERM close a running game cleanly (in the window too), and with no
// display the window run says what to do instead of running where nobody sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ChildProcess;

const std::string kGame = SLIME_TEST_BINARY_DIR "/app/slimetoy";
// The window's GL driver keeps memory until the process ends, which the leak checker would
// report as ours.
const std::vector<std::string> kWindowEnv = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                             "ASAN_OPTIONS=detect_leaks=0"};
// Logged once the game has started and its remote settings (none here) are answered.
constexpr const char* kStarted = "using default values";

TEST(Program, ASecondCopyOnTheSameFolderIsRefusedAndTheStoreCommandWaitsThenSaysTheSame) {
  test_support::TempFolder dir;
  const std::string data = dir.path().string();
  ChildProcess first(kGame, {"--headless", "--seed", "1", "--verbose", "--data-dir", data});
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.waitForOutput(kStarted, 60s)) << first.err();

  ChildProcess second(kGame, {"--headless", "--seed", "1", "--frames", "5", "--data-dir", data});
  EXPECT_EQ(second.waitExit(60s), 1);
  EXPECT_NE(second.err().find("slimetoy: the game is already running on the data folder " + data),
            std::string::npos)
      << second.err();

  const auto asked = std::chrono::steady_clock::now();
  ChildProcess store(kGame, {"store", "set", "Key_Coin", "int", "5", "--data-dir", data});
  EXPECT_EQ(store.waitExit(60s), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - asked, 1500ms) << "it waits for the lock a moment first";
  EXPECT_NE(store.err().find("slimetoy store: the game is already running on the data folder " + data),
            std::string::npos)
      << store.err();

  // SIGTERM ends the first game after its frame, normally; then the folder is free.
  first.signal(SIGTERM);
  EXPECT_EQ(first.waitExit(60s), 0) << first.err();
  ChildProcess after(kGame, {"store", "set", "Key_Coin", "int", "5", "--data-dir", data});
  EXPECT_EQ(after.waitExit(60s), 0) << after.err();
}

TEST(Program, CtrlCClosesTheWindowAfterTheFrameAndTheSaveIsClosedAsUsual) {
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  ChildProcess game(kGame, {"--seed", "1", "--verbose", "--dump-store", "--data-dir", data.string()},
                    kWindowEnv);
  ASSERT_TRUE(game.started());
  if (!game.waitForOutput(kStarted, 60s)) {
    const int code = game.waitExit(10s);
    if (game.err().find("cannot open the game window") != std::string::npos)
      GTEST_SKIP() << "no OpenGL context here: " << game.err();
    FAIL() << "exit " << code << ": " << game.err();
  }
  std::this_thread::sleep_for(300ms);  // a few frames of real time
  game.signal(SIGINT);
  EXPECT_EQ(game.waitExit(60s), 0) << game.err();
  // The exit reports print, and a closed save has its log copied back and removed.
  EXPECT_TRUE(game.out().starts_with("{")) << game.out();
  EXPECT_TRUE(fs::exists(data / "save.db"));
  EXPECT_FALSE(fs::exists(data / "save.db-wal"));
}

TEST(Program, WithNoDisplayTheWindowRunNamesTheWaysToRunWithoutOne) {
  test_support::TempFolder dir;
  ChildProcess game(kGame, {"--frames", "600", "--data-dir", (dir.path() / "data").string()},
                    {"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                     "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(game.waitExit(60s), 1);
  if (game.err().find("not built into this binary") != std::string::npos) GTEST_SKIP() << game.err();
  EXPECT_NE(game.err().find("slimetoy: cannot open the game window: no display"), std::string::npos)
      << game.err();
  EXPECT_NE(game.err().find("--headless"), std::string::npos);
  EXPECT_NE(game.err().find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
}

}  // namespace
