// The data folder failing under a running game: a full disk, a read-only folder, a folder that
// is missing or cannot be made. Pictures of created slimes then fail with exactly the two
// warnings, the save keeps what it had, frames go on, and once space is back saving works.
//
// A full disk is made two ways: the file layer's fault hook (everywhere), and a real small
// tmpfs filled to the last byte, which also fills the save's own file; the tmpfs tests skip
// where mounting is not allowed. A read-only folder is a tmpfs mounted read-only, which holds
// even for root.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "core/game_data_mng.h"
#include "platform/files/file_write.h"
#include "platform/log/log.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/store/sqlite_store.h"
#include "saved/diy_picture.h"
#include "shell/game_mng.h"
#include "tests/robustness/warnings.h"
#include "tests/support/game_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using robustness::Warnings;

eng::Texture picture() {
  eng::Texture t;
  t.width = 64;
  t.height = 64;
  t.rgba.assign(size_t(t.width) * t.height * 4, 180);
  return t;
}

std::string backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Saving picture `name` fails with exactly the two warnings, the second naming `reason`, and
// leaves no file (nor a half-written one) behind.
void expectPictureFails(eng::World& world, const fs::path& folder, const std::string& name,
                        const std::string& reason) {
  Warnings log;
  EXPECT_FALSE(game::Func_Save_Picture(world, name, picture()));
  ASSERT_EQ(log.lines.size(), 2u) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_EQ(log.lines[0], "Failed To Save Data to: " + backslashed(folder.string() + "/" + name + ".jpg"));
  EXPECT_EQ(log.lines[1], "Error: " + reason);
  std::error_code ec;
  EXPECT_FALSE(fs::exists(folder / (name + ".jpg"), ec));
  EXPECT_FALSE(fs::exists(folder / (name + ".jpg.part"), ec));
}

struct Game {
  test_support::TempFolder pending;  // declared first: it outlives the game
  std::ostringstream out, err;
  game_app::GameApp app;
  explicit Game(const fs::path& dataDir) : app(options(dataDir, pending.path()), out, err) {}
  static game_app::Options options(const fs::path& dataDir, const fs::path& pendingDir) {
    game_app::Options o = test_support::headlessGame(dataDir);
    o.pendingWritesDir = pendingDir;
    return o;
  }
  eng::World& world() { return app.world(); }
  eng::SqliteStore& store() {
    return static_cast<eng::SqliteStore&>(world().services().require<eng::KeyValueStore>());
  }
  game::GameDataMng& data() { return *game::GameMng::Instance(world())->m_gameDataMng.get(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.step();
  }
  // Frames until `done` (the store's retries are paced in real time, which headless frames
  // outrun); false after five seconds.
  bool framesUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

// A tmpfs of `bytes` mounted on a fresh folder, unmounted at the end.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(size_t bytes) : mountPoint_(dir_.path() / "data") {
    fs::create_directory(mountPoint_);
    const std::string opts = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, opts.c_str()) == 0)
      mounted_ = true;
    else
      why_ = std::strerror(errno);
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const fs::path& path() const { return mountPoint_; }
  bool remount(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", flags, nullptr) == 0;
  }
  // Writes a filler file until the disk refuses a single byte more.
  void fill() {
    std::ofstream filler(mountPoint_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
    filler.clear();
    for (int i = 0; i < 4096 && filler.put('f') && filler.flush(); ++i) {
    }
  }
  void makeRoom() { fs::remove(mountPoint_ / "filler"); }

 private:
  test_support::TempFolder dir_;
  fs::path mountPoint_;
  bool mounted_ = false;
  std::string why_;
};

TEST(DataFolderFault, AFullDiskFailsPicturesWithTheTwoWarningsAndSavingResumesWithSpace) {
  test_support::TempFolder data;
  Game g(data.path());
  ASSERT_TRUE(g.app.start()) << g.err.str();
  g.frames(5);
  g.data().Func_Add_Coin_Or_Gem(true, 40);
  ASSERT_TRUE(game::Func_Save_Picture(g.world(), "0", picture()));
  const std::string before = [&] {
    std::string bytes;
    eng::readWholeFile(data.path() / "0.jpg", bytes);
    return bytes;
  }();
  {
    eng::WriteFault full;
    expectPictureFails(g.world(), data.path(), "1", std::strerror(ENOSPC));
    // Replacing a picture that is there fails the same way and leaves the old one whole.
    Warnings log;
    EXPECT_FALSE(game::Func_Save_Picture(g.world(), "0", picture()));
    EXPECT_EQ(log.lines.size(), 2u);
    std::string after;
    ASSERT_TRUE(eng::readWholeFile(data.path() / "0.jpg", after));
    EXPECT_EQ(after, before);
    // The game goes on.
    g.frames(10);
    g.data().Func_Add_Coin_Or_Gem(true, 2);
    EXPECT_EQ(g.store().getInt("Key_Coin", 0), 42);
  }
  EXPECT_TRUE(game::Func_Save_Picture(g.world(), "1", picture()));
  EXPECT_TRUE(game::Func_Load_Picture(g.world(), 1));
}

TEST(DataFolderFault, AFilledTmpfsKeepsTheSaveWholeAndTheGameGoesOn) {
  SmallTmpfs disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.why();
  int stored = 0;
  {
    Game g(disk.path());
    ASSERT_TRUE(g.app.start()) << g.err.str();
    ASSERT_TRUE(g.store().persistent());
    g.frames(5);
    g.data().Func_Add_Coin_Or_Gem(true, 40);
    g.data().Func_Unlock_Color("Red");
    ASSERT_EQ(g.store().getInt("Key_Coin", 0), 40);

    disk.fill();
    expectPictureFails(g.world(), disk.path(), "0", std::strerror(ENOSPC));
    // Writes to the save may wait now (a checkpoint can also have left room in its log);
    // either way the game reads back what it wrote.
    for (int i = 0; i < 50; ++i) {
      g.data().Func_Add_Coin_Or_Gem(true, 1);
      g.data().Func_Unlock_Color("Blue");
      EXPECT_EQ(g.store().getInt("Key_Coin", -1), g.data().m_Number_Coin);
      g.app.step();
    }
    EXPECT_EQ(g.data().m_Number_Coin, 90);

    // Space again: what waited lands within the retry interval, and later saves land at once.
    disk.makeRoom();
    EXPECT_TRUE(g.framesUntil([&] { return g.store().pendingWrites() == 0; }));
    g.data().Func_Add_Coin_Or_Gem(true, 1);
    EXPECT_TRUE(g.store().lastWriteStored());
    g.data().Func_Unlock_Color("Green");  // the whole list is written again
    EXPECT_EQ(g.store().getInt("Key_Coin", 0), 91);
    EXPECT_TRUE(game::Func_Save_Picture(g.world(), "0", picture()));
    g.frames(5);
    stored = g.store().getInt("Key_Coin", 0);
  }
  // The file reopens as the same save, not as a damaged one moved aside.
  eng::SqliteStore reopened(disk.path());
  EXPECT_EQ(reopened.getInt("Key_Coin", 0), stored);
  const std::string colors = reopened.getText("Key_Color_Unlock");
  EXPECT_EQ(colors.rfind("Red,Blue,", 0), 0u) << colors;
  EXPECT_EQ(colors.substr(colors.size() - 6), ",Green") << colors;
  for (const auto& entry : fs::directory_iterator(disk.path()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
}

// A disk already full when the game starts: the save cannot even keep its log, so the game
// plays from the saved values in memory, and everything the player does waits for the file and
// lands once there is room.
TEST(DataFolderFault, ADiskFullAtTheStartPlaysFromMemoryAndStoresEverythingOnceThereIsRoom) {
  SmallTmpfs disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.why();
  {
    eng::SqliteStore seed(disk.path());
    seed.setInt("Key_Coin", 70);
  }
  disk.fill();
  {
    Game g(disk.path());
    ASSERT_TRUE(g.app.start()) << g.err.str();
    EXPECT_FALSE(g.store().persistent());
    g.frames(5);
    EXPECT_EQ(g.data().m_Number_Coin, 70);
    g.data().Func_Add_Coin_Or_Gem(true, 5);
    g.data().Func_Unlock_Color("Red");
    EXPECT_GT(g.store().pendingWrites(), 0u);
    disk.makeRoom();
    EXPECT_TRUE(g.framesUntil([&] { return g.store().pendingWrites() == 0; }));
    EXPECT_TRUE(g.store().persistent());
    g.data().Func_Add_Coin_Or_Gem(true, 1);
    EXPECT_TRUE(g.store().lastWriteStored());
  }
  eng::SqliteStore reopened(disk.path());
  EXPECT_EQ(reopened.getInt("Key_Coin", 0), 76);
  EXPECT_EQ(reopened.getText("Key_Color_Unlock"), "Red");
}

TEST(DataFolderFault, AReadOnlyFolderPlaysFromTheSaveInMemoryAndLeavesTheFileAsItWas) {
  SmallTmpfs disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.why();
  {
    eng::SqliteStore seed(disk.path());
    seed.setInt("Key_Coin", 70);
    seed.setText("Key_Color_Unlock", "Red");
  }
  ASSERT_TRUE(disk.remount(true)) << std::strerror(errno);
  {
    Game g(disk.path());
    ASSERT_TRUE(g.app.start()) << g.err.str();
    EXPECT_FALSE(g.store().persistent());
    g.frames(5);
    EXPECT_EQ(g.data().m_Number_Coin, 70);
    ASSERT_EQ(g.data().m_lise_Color_Unlock.size(), 1u);
    expectPictureFails(g.world(), disk.path(), "0", std::strerror(EROFS));
    g.data().Func_Add_Coin_Or_Gem(true, 5);
    EXPECT_EQ(g.store().getInt("Key_Coin", 0), 75);  // kept for this run
    g.frames(10);
  }
  ASSERT_TRUE(disk.remount(false)) << std::strerror(errno);
  eng::SqliteStore reopened(disk.path());
  EXPECT_EQ(reopened.getInt("Key_Coin", 0), 70);
}

TEST(DataFolderFault, AMissingFolderIsMadeAndOneThatCannotBeMadeLeavesTheGameInMemory) {
  test_support::TempFolder root;
  {
    const fs::path nested = root.path() / "not" / "yet";
    Game g(nested);
    ASSERT_TRUE(g.app.start()) << g.err.str();
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(g.store().persistent());
    EXPECT_TRUE(game::Func_Save_Picture(g.world(), "0", picture()));
    // The folder taken away under the running game: the next picture makes it again.
    fs::remove_all(nested);
    g.frames(3);
    EXPECT_TRUE(game::Func_Save_Picture(g.world(), "1", picture()));
    EXPECT_TRUE(fs::exists(nested / "1.jpg"));
  }
  {
    std::ofstream(root.path() / "blocker") << "a file where the data folder's parent should be";
    const fs::path impossible = root.path() / "blocker" / "data";
    Game g(impossible);
    ASSERT_TRUE(g.app.start()) << g.err.str();
    EXPECT_FALSE(g.store().persistent());
    g.frames(5);
    expectPictureFails(g.world(), impossible, "0", std::strerror(ENOTDIR));
    g.data().Func_Add_Coin_Or_Gem(true, 5);
    EXPECT_EQ(g.store().getInt("Key_Coin", 0), 5);
    g.frames(5);
  }
}

}  // namespace
