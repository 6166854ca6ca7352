// Saves set aside: one that reads but cannot be written goes on in a new save with its values
// (its pictures stay); a damaged one takes its pictures with it; a kill at any point of either
// leaves nothing apart and nothing deleted, and the next start finishes the job.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/log/log.h"
#include "platform/store/save_set_aside.h"
#include "platform/store/sqlite_store.h"
#include "saved/diy_picture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteStore;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}
// The one folder in `folder` whose name starts with `prefix`; empty when there is not exactly one.
fs::path onlyFolder(const fs::path& folder, const std::string& prefix) {
  fs::path found;
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_directory() && e.path().filename().string().starts_with(prefix)) {
      found = e.path();
      ++n;
    }
  return n == 1 ? found : fs::path();
}

const eng::SqliteStoreSettings kGame{.pictures = game::isPictureFileName};

class SetAsideTest : public ::testing::Test {
 protected:
  test_support::TempFolder data;
  fs::path save() const { return data / "save.db"; }
  // A save with coins and two slimes, their pictures beside it, and files that are not the
  // save's.
  void writePlayedFolder() {
    {
      SqliteStore s(data.path());
      s.setInt("Key_Coin", 1234);
      s.setInt("Key_Slime_Created", 2);
      s.setText("DIY_Slime_Save", "Blob%Gloop%");
    }
    writeFile(data / "0.jpg", "picture 0");
    writeFile(data / "1.jpg", "picture 1");
    writeFile(data / "analytics.jsonl", "{}\n");
    writeFile(data / "save.lock", "");
  }
};

// Byte 18 of the file is the version SQLite needs to write it; one it does not know makes it
// open the file read-only.
class UnwritableHeaderTest : public SetAsideTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnwritableHeaderTest, TheSaveIsSetAsideAndItsValuesGoOnInANewWritableSave) {
  writePlayedFolder();
  std::string bytes = readFile(save());
  bytes[18] = char(GetParam());
  writeFile(save(), bytes);

  eng::log::Capture log;
  {
    SqliteStore s(data.path(), kGame);
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.getInt("Key_Coin"), 1234);
    EXPECT_EQ(s.getText("DIY_Slime_Save"), "Blob%Gloop%");
    s.setInt("Key_Coin", 1238);
    EXPECT_TRUE(s.lastWriteStored());
  }
  EXPECT_TRUE(log.contains("cannot be written")) << "the reason is logged";
  EXPECT_EQ(SqliteStore(data.path()).getInt("Key_Coin"), 1238) << "the new save keeps what the game writes";
  const fs::path aside = onlyFolder(data.path(), "save.db.unwritable-");
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(readFile(aside / "save.db"), bytes) << "the old save is kept as it was";
  // Its slimes go on in the new save, so their pictures stay where the new save finds them.
  EXPECT_EQ(readFile(data / "0.jpg"), "picture 0");
  EXPECT_EQ(readFile(data / "1.jpg"), "picture 1");
  EXPECT_FALSE(fs::exists(data / "save.db.new"));
}

INSTANTIATE_TEST_SUITE_P(WriteVersions, UnwritableHeaderTest, ::testing::Values(3, 255, 0x7d));

TEST_F(SetAsideTest, ADamagedSaveTakesItsPicturesAlongAndTheNextSlimesPictureOverwritesNone) {
  writePlayedFolder();
  writeFile(data / "2.jpg.part", "half a picture");
  writeFile(save(), "garbage garbage garbage");
  writeFile(data / "save.db-wal", "its log");
  {
    SqliteStore s(data.path(), kGame);
    EXPECT_TRUE(s.entries().empty());
  }
  const fs::path aside = onlyFolder(data.path(), "save.db.damaged-");
  ASSERT_FALSE(aside.empty());
  std::set<std::string> inside = namesIn(aside);
  inside.erase("save.db-shm");
  EXPECT_EQ(inside, (std::set<std::string>{"save.db", "save.db-wal", "0.jpg", "1.jpg", "2.jpg.part"}));
  EXPECT_EQ(readFile(aside / "0.jpg"), "picture 0");
  // What is not the save's stays; the first new slime's picture finds no old one in its place.
  EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));
  EXPECT_TRUE(fs::exists(data / "save.lock"));
  EXPECT_FALSE(fs::exists(data / "0.jpg"));
}

// Where a kill can stop a set-aside: the folder made, some files in, the save in but the
// folder not named yet. The next start must finish it.
struct KillPoint {
  const char* name;
  std::vector<const char*> movedIn;  // already in the .partial folder
};

class KilledSetAsideTest : public SetAsideTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(KilledSetAsideTest, IsFinishedAtTheNextStartWithTheLogBesideItsSave) {
  writePlayedFolder();
  writeFile(save(), "garbage garbage garbage");
  writeFile(data / "save.db-wal", "its log");
  const fs::path partial = data / "save.db.damaged-20250101T000000Z.partial";
  fs::create_directory(partial);
  for (const char* name : GetParam().movedIn) fs::rename(data / name, partial / name);

  eng::log::Capture log;
  {
    SqliteStore s(data.path(), kGame);
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.entries().empty());
    s.setInt("Key_Coin", 1);
  }
  EXPECT_TRUE(log.contains("finished setting the save aside"));
  const fs::path done = data / "save.db.damaged-20250101T000000Z";
  ASSERT_TRUE(fs::is_directory(done));
  std::set<std::string> inside = namesIn(done);
  inside.erase("save.db-shm");
  EXPECT_EQ(inside, (std::set<std::string>{"save.db", "save.db-wal", "0.jpg", "1.jpg"}));
  EXPECT_EQ(readFile(done / "save.db-wal"), "its log") << "the log is never deleted as an orphan";
  EXPECT_EQ(readFile(done / "save.db"), "garbage garbage garbage");
  EXPECT_EQ(onlyFolder(data.path(), "save.db.damaged-"), done) << "one set-aside, not two halves";
  EXPECT_EQ(SqliteStore(data.path()).getInt("Key_Coin"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KilledSetAsideTest,
    ::testing::Values(KillPoint{"FolderMade", {}}, KillPoint{"LogMoved", {"save.db-wal"}},
                      KillPoint{"PicturesMoved", {"save.db-wal", "0.jpg", "1.jpg"}},
                      KillPoint{"SaveMoved", {"save.db-wal", "0.jpg", "1.jpg", "save.db"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SetAsideTest, AKillWhileAnUnwritableSaveIsReplacedLeavesTheOldSaveOrTheWholeNewOne) {
  writePlayedFolder();
  // Killed after the new save was written and the old one set aside, before it was put in place.
  {
    const fs::path aside = data / "save.db.unwritable-20250101T000000Z";
    fs::create_directory(aside);
    fs::rename(save(), aside / "save.db");
    fs::create_directory(data / "staging");
    SqliteStore fresh(data / "staging");
    fresh.setInt("Key_Coin", 1234);
  }
  fs::rename(data / "staging" / "save.db", data / "save.db.new");
  EXPECT_EQ(SqliteStore(data.path(), kGame).getInt("Key_Coin"), 1234);
  EXPECT_FALSE(fs::exists(data / "save.db.new"));

  // Killed while the new save was still being written: the old one is there and stays.
  writeFile(data / "save.db.new", "half a new save");
  writeFile(data / "save.db.new-journal", "its journal");
  SqliteStore s(data.path(), kGame);
  EXPECT_EQ(s.getInt("Key_Coin"), 1234);
  EXPECT_FALSE(fs::exists(data / "save.db.new"));
  EXPECT_FALSE(fs::exists(data / "save.db.new-journal"));
}

}  // namespace
