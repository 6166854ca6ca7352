// Writes the disk cannot take: they wait (read back as written, never landing out of order),
// are tried again on the interval and at close, land together once there is room, and are not
// lost when the game is killed while they wait. The full disk is the FullDiskVfs; the kill is
// a SIGKILL of a child process (tests/helpers/store_waiting_child.cpp).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/log/log.h"
#include "platform/store/pending_writes.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/child_process.h"
#include "tests/support/full_disk_vfs.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using eng::PendingWrites;
using eng::SqliteStore;
using eng::StoreEntry;
using test_support::FullDiskVfs;

// The save as another program sees it on disk right now (log included).
std::vector<StoreEntry> onDisk(const fs::path& file) {
  sqlite3* db = nullptr;
  std::vector<StoreEntry> rows;
  const std::string uri = "file:" + file.string() + "?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM store ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER)
          rows.push_back({key, sqlite3_column_int(st, 1)});
        else if (sqlite3_column_type(st, 1) == SQLITE_FLOAT)
          rows.push_back({key, sqlite3_column_double(st, 1)});
        else
          rows.push_back({key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
      }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

class WaitingWritesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FullDiskVfs::install(); }
  void TearDown() override { FullDiskVfs::setFull(false); }
  test_support::TempFolder data, pendingFolder;
  eng::SqliteStoreSettings settings() const {
    return {.pendingFolder = pendingFolder.path(), .retryInterval = 50ms};
  }
  fs::path pendingFile() const { return eng::pendingWritesFile(pendingFolder.path(), data / "save.db"); }
};

TEST_F(WaitingWritesTest, WritesTheDiskRefusesWaitReadBackAndLandTogetherOnceThereIsRoom) {
  SqliteStore s(data.path(), settings());
  s.setInt("Key_Coin", 100);
  s.setText("Key_Unlock_Slime", "Bubblegum");
  s.setInt("Key_Gem", 7);

  FullDiskVfs::setFull(true);
  eng::log::Capture log;
  // A purchase: the unlock first, then the price off the balance; then more play.
  s.setText("Key_Unlock_Slime", "Bubblegum,Lemon Zest");
  s.setInt("Key_Coin", 40);
  s.deleteKey("Key_Gem");
  s.setReal("Time_Play", 12.5);
  EXPECT_FALSE(s.lastWriteStored());
  EXPECT_EQ(s.pendingWrites(), 4u);
  const std::vector<std::string> lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("cannot store"); }),
            1)
      << "one line when writing starts to fail, not one per write";
  // The game reads what it wrote ...
  EXPECT_EQ(s.getInt("Key_Coin"), 40);
  EXPECT_EQ(s.getText("Key_Unlock_Slime"), "Bubblegum,Lemon Zest");
  EXPECT_FALSE(s.hasKey("Key_Gem"));
  EXPECT_EQ(s.entries(),
            (std::vector<StoreEntry>{
                {"Key_Coin", 40}, {"Key_Unlock_Slime", "Bubblegum,Lemon Zest"}, {"Time_Play", 12.5}}));
  // ... while the disk holds the state before the first refused write, none of the later ones.
  EXPECT_EQ(onDisk(data / "save.db"),
            (std::vector<StoreEntry>{{"Key_Coin", 100}, {"Key_Gem", 7}, {"Key_Unlock_Slime", "Bubblegum"}}));
  // Tries on the interval fail while the disk is full; the writes keep waiting.
  std::this_thread::sleep_for(60ms);
  s.retryPendingWrites();
  EXPECT_EQ(s.pendingWrites(), 4u);

  FullDiskVfs::setFull(false);
  s.retryPendingWrites();  // too soon after the last try: nothing yet
  EXPECT_EQ(s.pendingWrites(), 4u);
  std::this_thread::sleep_for(60ms);
  s.retryPendingWrites();
  EXPECT_EQ(s.pendingWrites(), 0u);
  EXPECT_TRUE(s.lastWriteStored());
  EXPECT_TRUE(log.contains("the save can be written again; stored the 4 writes that waited"));
  EXPECT_EQ(onDisk(data / "save.db"),
            (std::vector<StoreEntry>{
                {"Key_Coin", 40}, {"Key_Unlock_Slime", "Bubblegum,Lemon Zest"}, {"Time_Play", 12.5}}));
  EXPECT_FALSE(fs::exists(pendingFile())) << "nothing waits any more";
  // A deletion of everything that waited lands as one too.
  FullDiskVfs::setFull(true);
  s.deleteAll();
  s.setInt("Key_Coin", 1);
  EXPECT_EQ(s.entries(), (std::vector<StoreEntry>{{"Key_Coin", 1}}));
  FullDiskVfs::setFull(false);
  EXPECT_TRUE(s.flushPendingWrites());
  EXPECT_EQ(onDisk(data / "save.db"), (std::vector<StoreEntry>{{"Key_Coin", 1}}));
}

TEST_F(WaitingWritesTest, ClosingTriesOnceMoreAndWhatStillWaitsIsStoredAtTheNextStart) {
  {
    SqliteStore s(data.path(), settings());
    FullDiskVfs::setFull(true);
    s.setInt("Key_Coin", 5);
    FullDiskVfs::setFull(false);
  }  // room again just before the close: the close stores it
  EXPECT_EQ(SqliteStore(data.path(), settings()).getInt("Key_Coin"), 5);
  EXPECT_FALSE(fs::exists(pendingFile()));

  eng::log::Capture log;
  {
    SqliteStore s(data.path(), settings());
    FullDiskVfs::setFull(true);
    s.setInt("Key_Coin", 6);
    s.setText("Name", "Blob");
  }  // still full at the close: they wait in their file
  EXPECT_TRUE(log.contains("they wait in " + pendingFile().string()));
  EXPECT_TRUE(fs::exists(pendingFile()));
  FullDiskVfs::setFull(false);
  SqliteStore s(data.path(), settings());
  EXPECT_EQ(s.getInt("Key_Coin"), 6);
  EXPECT_EQ(onDisk(data / "save.db"), (std::vector<StoreEntry>{{"Key_Coin", 6}, {"Name", "Blob"}}));
  EXPECT_TRUE(log.contains("stored 2 writes that waited when the game last stopped"));
  EXPECT_FALSE(fs::exists(pendingFile()));
}

// A first start on a full disk cannot even make the save: the game plays from memory, and what
// it writes waits for the file.
TEST_F(WaitingWritesTest, AFullDiskAtTheStartKeepsTheGameInMemoryUntilTheFileOpensThenEverythingLands) {
  FullDiskVfs::setFull(true);
  SqliteStore s(data.path(), settings());
  EXPECT_FALSE(s.persistent());
  s.setInt("Key_Coin", 60);
  s.setText("Key_Unlock_Slime", "Galaxy");
  EXPECT_EQ(s.getInt("Key_Coin"), 60);
  EXPECT_EQ(s.pendingWrites(), 2u);
  std::this_thread::sleep_for(60ms);
  s.retryPendingWrites();  // still full
  EXPECT_FALSE(s.persistent());

  FullDiskVfs::setFull(false);
  std::this_thread::sleep_for(60ms);
  s.retryPendingWrites();
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.pendingWrites(), 0u);
  EXPECT_EQ(onDisk(data / "save.db"),
            (std::vector<StoreEntry>{{"Key_Coin", 60}, {"Key_Unlock_Slime", "Galaxy"}}));
  s.setInt("Key_Coin", 61);  // from now on straight to the file
  EXPECT_TRUE(s.lastWriteStored());
  EXPECT_EQ(onDisk(data / "save.db")[0], (StoreEntry{"Key_Coin", 61}));
}

TEST_F(WaitingWritesTest, AKillWhileWritesWaitLosesNone) {
  const std::string child = SLIME_TEST_BINARY_DIR "/tests/store_waiting_child";
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  for (int run = 0; run < 6; ++run) {
    test_support::TempFolder folder;
    // Half the runs are killed while writing, half once everything waits.
    const bool midway = run % 2 == 0;
    test_support::ChildProcess p(child, {folder.path().string(), pendingFolder.path().string(), "400"});
    ASSERT_TRUE(p.started());
    if (midway)
      p.waitForOutput(std::to_string(std::uniform_int_distribution<int>(5, 300)(rng)) + "\n", 20s);
    else
      ASSERT_TRUE(p.waitForOutput("waiting", 20s)) << p.err();
    p.signal(SIGKILL);
    EXPECT_EQ(p.waitExit(20s), 128 + SIGKILL) << p.err();
    int reported = 1;
    for (size_t at = 0, nl; (nl = p.out().find('\n', at)) != std::string::npos; at = nl + 1) {
      const std::string line = p.out().substr(at, nl - at);
      if (line != "waiting") reported = std::stoi(line);
    }

    SqliteStore s(folder.path(), {.pendingFolder = pendingFolder.path()});
    const int coins = s.getInt("Key_Coin");
    // Every reported write is there; the pair in flight at the kill may be too, and always whole.
    EXPECT_GE(coins, reported);
    EXPECT_LE(coins, reported + 1);
    const std::string colors = s.getText("Key_Color_Unlock");
    // The list follows the coins: written after them, it holds the same count or one fewer.
    if (coins > 2) {
      EXPECT_TRUE(colors.ends_with("c" + std::to_string(coins)) ||
                  colors.ends_with("c" + std::to_string(coins - 1)))
          << coins << " " << colors;
    }
    EXPECT_EQ(s.pendingWrites(), 0u);
  }
}

TEST_F(WaitingWritesTest, AWaitingFileThatDoesNotReadIsKeptAsideAndOneOfAnotherSaveIsLeftAlone) {
  fs::create_directories(pendingFolder.path());
  std::ofstream(pendingFile()) << "{\"save\":";
  const fs::path other = eng::pendingWritesFile(pendingFolder.path(), "/elsewhere/save.db");
  std::ofstream(other) << eng::formatPendingWrites(PendingWrites{.changes = {{"Key_Coin", 9}}},
                                                   "/elsewhere/save.db");
  eng::log::Capture log;
  SqliteStore s(data.path(), settings());
  EXPECT_FALSE(s.hasKey("Key_Coin"));
  EXPECT_TRUE(log.contains("cannot be read"));
  EXPECT_TRUE(fs::exists(pendingFile().string() + ".unreadable"));
  EXPECT_TRUE(fs::exists(other));
}

TEST(PendingWritesFile, ReadsBackWhatItWroteAndRefusesWhatIsNotOneOfItsFiles) {
  PendingWrites w;
  w.eraseAll();
  w.set("Key_Coin", -3);
  w.set("Time_Play", 2.0);
  w.set("Name", std::string("Blob \"by\"\n"));
  w.erase("Key_Gem");
  const std::string text = eng::formatPendingWrites(w, "/d/save.db");
  std::string why;
  auto back = eng::parsePendingWrites(text, "/d/save.db", &why);
  ASSERT_TRUE(back) << why;
  EXPECT_TRUE(back->cleared);
  EXPECT_EQ(back->changes, w.changes);
  EXPECT_TRUE(std::holds_alternative<double>(*back->changes.at("Time_Play"))) << "a whole real stays a real";

  struct Case {
    const char* text;
    const char* why;
  };
  const Case refused[] = {
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {"{\"set\":{}}", "names no save"},
      {"{\"save\":\"/other/save.db\",\"set\":{\"Key_Coin\":1}}", "another save"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(eng::parsePendingWrites(c.text, "/d/save.db", &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
  // Values of the wrong shape are skipped and named; the rest is kept.
  auto partly = eng::parsePendingWrites(
      R"({"save":"/d/save.db","set":{"a":[1],"b":1,"c":4294967296},"deleted":[3,"d"]})", "/d/save.db", &why);
  ASSERT_TRUE(partly);
  EXPECT_EQ(partly->changes.size(), 2u);
  EXPECT_NE(why.find("a, c, 3"), std::string::npos) << why;
}

TEST(PendingWritesFile, ItsFolderIsOnlyEverOneOfThisUsersThatOthersCannotRead) {
  test_support::TempFolder root;
  EXPECT_EQ(eng::preparePendingWritesFolder(root / "fresh"), "");
  struct stat st {};
  ASSERT_EQ(stat((root / "fresh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  fs::create_directory(root / "open");
  fs::permissions(root / "open", fs::perms::all);
  EXPECT_NE(eng::preparePendingWritesFolder(root / "open").find("open to other users"), std::string::npos);
  fs::create_directory(root / "target");
  fs::permissions(root / "target", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(root / "target", root / "link");
  EXPECT_NE(eng::preparePendingWritesFolder(root / "link").find("not a folder"), std::string::npos);
  std::ofstream(root / "file") << "x";
  EXPECT_NE(eng::preparePendingWritesFolder(root / "file").find("not a folder"), std::string::npos);
}

}  // namespace
