// The SQLite save on disk: values survive a reopen, damaged files are moved aside and never
// overwritten, an unwritable folder falls back to memory, and checkpoints run on their own
// thread.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteStore;
using eng::SqliteStoreSettings;
using eng::StoreValue;

// A file that cannot be opened gives an empty string, the same as an empty file, so the tests
// compare the result with known contents.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next step opens a store on it.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The folders damaged saves were set aside in, by name.
std::vector<std::string> damagedCopies(const fs::path& folder,
                                       const std::string& prefix = "save.db.damaged-") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    if (n.starts_with(prefix)) names.push_back(n);
  }
  // A directory iterator gives entries in no fixed order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// The names in a folder, sorted.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A store in the folder with the player's usual kinds of values, closed again.
void writeTypicalSave(const fs::path& folder) {
  // One value of each type the table knows: int, real and text. The store closes when the function
  // returns, so callers may read or change save.db directly afterwards.
  SqliteStore s(folder);
  s.setInt("Key_Coin", 125);
  s.setReal("Time_Play", 12.5);
  s.setText("Key_Color_Unlock", "Red,Blue");
}

// Polls every 2 ms, because the checkpoint thread finishes at a moment the test cannot know. The
// condition is looked at before the clock, so it is tried at least once; a timeout gives false
// rather than a hang.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  fs::path file() const { return folder / "save.db"; }
};

TEST_F(SqliteStoreTest, ReopeningKeepsEveryValueAndTheFileIsInTheDataFolder) {
  writeTypicalSave(folder.path());
  {
    // The inner scope closes this store before the checks below, which look at what a clean close
    // leaves on disk.
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(s.file(), file());
    s.setInt("Key_Coin", 126);  // overwrite, then delete one, across sessions
    s.deleteKey("Time_Play");
  }
  ASSERT_TRUE(fs::is_regular_file(file()));
  // A clean close copies the log back and removes it.
  EXPECT_FALSE(fs::exists(folder / "save.db-wal"));
  SqliteStore s(folder.path());
  // Entries come in key order: "Key_Coin" sorts before "Key_Color_Unlock" because i comes before
  // l. Time_Play must be absent, so the delete has to survive the reopen too.
  EXPECT_EQ(s.entries(), (std::vector<eng::StoreEntry>{{"Key_Coin", 126}, {"Key_Color_Unlock", "Red,Blue"}}));
}

TEST_F(SqliteStoreTest, TheTableHoldsTypedValues) {
  writeTypicalSave(folder.path());
  // Reads the file with plain SQLite instead of the store, so a change to the table's columns or
  // types fails here even if the store can still read its own format.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM store ORDER BY key", -1, &st, nullptr),
      SQLITE_OK);
  std::vector<std::string> rows;
  // The type column is what the store wrote, while typeof(value) is the storage class SQLite
  // really used; each row shows that the two agree.
  while (sqlite3_step(st) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"Key_Coin int integer", "Key_Color_Unlock text text",
                                            "Time_Play real real"}));
}

// A real save with enough rows to span many pages, cut short.
std::string truncatedSave(const fs::path& scratch) {
  {
    SqliteStore s(scratch);
    // 300 texts of 100 bytes are at least 30,000 bytes, more than seven pages of 4,096 bytes, so
    // cutting the file in half loses whole pages.
    for (int i = 0; i < 300; ++i)
      s.setText("DIY_Slime_Save" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = readFile(scratch / "save.db");
  // The first half still starts with a valid SQLite header, so the damage lies in the missing
  // pages and not in the first bytes.
  return bytes.substr(0, bytes.size() / 2);
}

std::string saveWithWrongHeader(const fs::path& scratch) {
  writeTypicalSave(scratch);
  std::string bytes = readFile(scratch / "save.db");
  // An SQLite file starts with a fixed 16-byte string. The replacement is also 16 bytes long, so
  // the file keeps its length and nothing after those bytes changes.
  bytes.replace(0, 16, "Not a save file!");
  return bytes;
}

// A sound SQLite database that even has a table named store, but with the columns name and amount.
// It opens without error, so the table's shape is what gives it away.
std::string otherDatabase(const fs::path& scratch) {
  sqlite3* db = nullptr;
  fs::path p = scratch / "other.db";
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE store(name TEXT, amount INTEGER); INSERT INTO store VALUES('x', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readFile(p);
}

// The bytes come from a function, so a case builds its file while its test runs, in that test's
// scratch folder, and not when the cases are registered.
struct DamageCase {
  const char* name;
  std::function<std::string(const fs::path& scratch)> bytes;
  // GoogleTest finds this by argument lookup and prints the case's name in place of the struct's
  // raw bytes.
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedSaveTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, IsMovedAsideUntouchedAndTheGameStartsEmpty) {
  // Some cases build a real save to damage. Doing that in a second folder keeps its files out of
  // the one under test, whose contents are checked exactly.
  test_support::TempFolder scratch;
  const std::string damaged = GetParam().bytes(scratch.path());
  writeFile(file(), damaged);
  // The log must leave together with its save; left behind, it would lie beside the fresh save.db,
  // to which it does not belong.
  writeFile(folder / "save.db-wal", "stale log");

  eng::log::Capture log;
  {
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.entries().empty());
    s.setInt("Key_Coin", 1);
  }
  EXPECT_TRUE(log.contains("damaged"));
  // One folder with the file and its log (and the log's index, when the look at the file made
  // one).
  auto copies = damagedCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  const fs::path aside = folder / copies[0];
  std::set<std::string> names = namesIn(aside);
  // The index file may or may not exist, and erasing a missing name does nothing, so the
  // comparison holds either way.
  names.erase("save.db-shm");
  EXPECT_EQ(names, (std::set<std::string>{"save.db", "save.db-wal"}));
  EXPECT_EQ(readFile(aside / "save.db"), damaged);
  EXPECT_EQ(readFile(aside / "save.db-wal"), "stale log");
  // The fresh save works and keeps its values.
  EXPECT_EQ(SqliteStore(folder.path()).getInt("Key_Coin"), 1);
}

// The two garbage cases lie on either side of SQLite's 100-byte file header: 5,000 bytes are
// enough to hold one, the five of "slime" are not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSaveTest,
    ::testing::Values(DamageCase{"Garbage", [](const fs::path&) { return std::string(5000, '\x5a'); }},
                      DamageCase{"ShortGarbage", [](const fs::path&) { return std::string("slime"); }},
                      DamageCase{"TruncatedSave", truncatedSave},
                      DamageCase{"WrongHeader", saveWithWrongHeader},
                      DamageCase{"OtherGamesDatabase", otherDatabase}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SqliteStoreTest, AFolderInThePlaceOfTheSaveIsMovedAside) {
  // The whole folder moves as if it were the file, so its content is later found at save.db/inside
  // within the set-aside folder.
  fs::create_directory(file());
  writeFile(file() / "inside", "kept");
  {
    SqliteStore s(folder.path());
    EXPECT_TRUE(s.persistent());
    s.setInt("Key_Coin", 4);
  }
  auto copies = damagedCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(folder / copies[0] / "save.db" / "inside"), "kept");
  EXPECT_EQ(SqliteStore(folder.path()).getInt("Key_Coin"), 4);
}

TEST_F(SqliteStoreTest, ASecondDamageNeverOverwritesTheFirstCopy) {
  // Both within the same second, so the second copy needs the -n suffix.
  writeFile(file(), "first damage");
  { SqliteStore s(folder.path()); }
  writeFile(file(), "second damage");
  { SqliteStore s(folder.path()); }
  std::vector<std::string> contents;
  for (const auto& name : damagedCopies(folder.path()))
    contents.push_back(readFile(folder / name / "save.db"));
  // Sorted by content, so the test does not depend on how the two folder names sort against each
  // other.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// SQLite takes a file of zero bytes for a new, empty database, so nothing is there to set aside.
TEST_F(SqliteStoreTest, AnEmptyFileIsANewSaveNotADamagedOne) {
  writeFile(file(), "");
  SqliteStore s(folder.path());
  EXPECT_TRUE(s.persistent());
  EXPECT_TRUE(damagedCopies(folder.path()).empty());
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeCreatedFallsBackToMemory) {
  // A folder cannot be made below a regular file, whoever runs the test, so this needs no change
  // of permissions and works for root as well.
  writeFile(folder / "blocker", "a file where the data folder should be");
  eng::log::Capture log;
  SqliteStore s(folder / "blocker" / "slimetoy");
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.contains("keeps its changes in memory"));
  s.setInt("Key_Coin", 9);  // the game goes on for this run
  EXPECT_EQ(s.getInt("Key_Coin"), 9);
  EXPECT_EQ(s.pendingWrites(), 1u) << "it waits for a file that can be written";
  EXPECT_EQ(readFile(folder / "blocker"), "a file where the data folder should be");
}

// Runs `check` in a child process that cannot write the folder: root ignores permission bits,
// so there the child drops to the unprivileged "nobody" user first. Returns the child's exit
// code (0 = every check passed; a failed check prints itself).
int runWithoutWriteAccess(const fs::path& folder, const std::function<int()>& check) {
  // Replaces the folder's permissions with read and enter for everyone, which takes the write bit
  // from the owner too.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // After the drop to another user the child still has to pass through the parent folder, so
  // others are given read and enter there.
  fs::permissions(folder.parent_path(), fs::perms::others_exec | fs::perms::others_read,
                  fs::perm_options::add);
  pid_t pid = fork();
  if (pid == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Exit code 200 means the drop failed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(200);
    // If the folder can still be written, the check would prove nothing, so the child ends with
    // 201 instead of passing.
    if (access(folder.c_str(), W_OK) == 0) _exit(201);
    // _exit ends the child without returning into the test, so its copies of the parent's objects,
    // the temporary folder among them, are not destroyed and delete nothing.
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Gives the owner write access back, so that the folder can be cleaned up afterwards.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  // A child ended by a signal has no exit code; 255 stands for that, so a crash is not taken for a
  // pass.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// A GoogleTest failure in the child would be recorded in the child's memory and lost. This prints
// the condition and returns 1 from the enclosing function, which therefore has to return int; the
// parent sees it as the exit code.
#define CHILD_CHECK(cond)                                                         \
  if (!(cond)) {                                                                  \
    std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #cond); \
    return 1;                                                                     \
  }

TEST_F(SqliteStoreTest, AReadOnlyFolderKeepsTheSavedValuesInMemory) {
  const fs::path data = folder / "data";
  fs::create_directory(data);
  writeTypicalSave(data);
  // The child may run as another user, who must be able to read the save for its values to be
  // loaded into memory.
  fs::permissions(data / "save.db", fs::perms::others_read, fs::perm_options::add);
  const std::string before = readFile(data / "save.db");

  int result = runWithoutWriteAccess(data, [&] {
    eng::log::setQuiet(true);
    eng::log::Capture log;
    SqliteStore s(data);
    CHILD_CHECK(!s.persistent());
    CHILD_CHECK(log.contains("keeps its changes in memory"));
    // A save that cannot be written is not a damaged one; mixing the two up would start the player
    // without their coins.
    CHILD_CHECK(!log.contains("damaged"));
    CHILD_CHECK(s.getInt("Key_Coin") == 125);  // the player still sees their coins
    CHILD_CHECK(s.getText("Key_Color_Unlock") == "Red,Blue");
    s.setInt("Key_Coin", 130);
    CHILD_CHECK(s.getInt("Key_Coin") == 130);
    return 0;
  });
  EXPECT_EQ(result, 0);
  // The set to 130 stayed in the child's memory: the file is still the same byte for byte.
  EXPECT_EQ(readFile(data / "save.db"), before);
  EXPECT_TRUE(damagedCopies(data).empty());
}

TEST_F(SqliteStoreTest, AnUnwritableHeaderInAReadOnlyFolderStillGivesAWritableStoreInMemory) {
  const fs::path data = folder / "data";
  fs::create_directory(data);
  writeTypicalSave(data);
  std::string bytes = readFile(data / "save.db");
  bytes[18] = 3;  // a write version SQLite does not know: it opens the file read-only
  writeFile(data / "save.db", bytes);
  fs::permissions(data / "save.db", fs::perms::others_read, fs::perm_options::add);

  int result = runWithoutWriteAccess(data, [&] {
    eng::log::setQuiet(true);
    SqliteStore s(data);
    CHILD_CHECK(!s.persistent());
    CHILD_CHECK(s.getInt("Key_Coin") == 125);
    // The memory store holds the values, not the file's pages with their header.
    s.setInt("Key_Coin", 129);
    CHILD_CHECK(s.getInt("Key_Coin") == 129);
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFile(data / "save.db"), bytes);
}

TEST_F(SqliteStoreTest, ATextPastTheCapReadsAsItsBeginningInWholeCharactersAndTheStoreCommandSeesItAll) {
  // "é" is two bytes: with an odd cap the cut falls inside one, and goes back before it.
  std::string huge;
  // 600 characters of two bytes each make the 1,200 bytes named in the log line below.
  for (int i = 0; i < 600; ++i) huge += "é";
  // Byte 101 is the first half of the 51st "é", so the cut goes back to 100 bytes, which is 50
  // whole characters.
  SqliteStore s(folder.path(), {.maxTextBytes = 101});
  s.setText("DIY_Slime_Save", huge);
  s.setText("Short", "fits");
  eng::log::Capture log;
  EXPECT_EQ(s.getText("DIY_Slime_Save"), huge.substr(0, 100));
  EXPECT_EQ(s.getText("DIY_Slime_Save"), huge.substr(0, 100));
  EXPECT_EQ(s.getText("Short"), "fits");
  EXPECT_EQ(log.lines().size(), 1u) << "one line per key, not per read";
  EXPECT_TRUE(log.contains("\"DIY_Slime_Save\" is a text of 1200 bytes"));
  // entries() is not subject to the cap and gives all 1,200 bytes. Index 0 is the long text
  // because "DIY_Slime_Save" sorts before "Short".
  EXPECT_EQ(std::get<std::string>(s.entries()[0].value), huge);
}

TEST_F(SqliteStoreTest, ADamagedSaveInAReadOnlyFolderStaysWhereItIs) {
  const fs::path data = folder / "data";
  fs::create_directory(data);
  // Setting a save aside means renaming it, which needs write access to the folder. Without that
  // the store starts empty in memory and the damaged file keeps its place and its bytes.
  writeFile(data / "save.db", "garbage garbage garbage");
  fs::permissions(data / "save.db", fs::perms::others_read, fs::perm_options::add);

  int result = runWithoutWriteAccess(data, [&] {
    eng::log::setQuiet(true);
    SqliteStore s(data);
    CHILD_CHECK(!s.persistent());
    CHILD_CHECK(s.entries().empty());
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFile(data / "save.db"), "garbage garbage garbage");
}

TEST_F(SqliteStoreTest, AWriteBlockedByAnotherProcessIsReportedAndTheNextOneStored) {
  SqliteStore s(folder.path());
  s.setInt("Key_Coin", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, and holds it until the
  // COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  eng::log::Capture log;
  s.setInt("Key_Coin", 2);  // waits for the lock, then gives up: the write waits in the store
  EXPECT_FALSE(s.lastWriteStored());
  EXPECT_TRUE(log.contains("cannot store \"Key_Coin\""));
  // The database still holds 1, so this 2 comes from the waiting write: reads must see values that
  // are not stored yet.
  EXPECT_EQ(s.getInt("Key_Coin"), 2);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  s.setInt("Key_Coin", 3);  // behind the waiting one
  // The lock is gone, but the new value still waits until the flush. Two sets of the same key
  // count as one pending write.
  EXPECT_EQ(s.pendingWrites(), 1u);
  EXPECT_TRUE(s.flushPendingWrites());
  EXPECT_TRUE(s.lastWriteStored());
  // A second store on the same folder, opened while the first is still open, sees what was really
  // committed and not the first one's memory.
  EXPECT_EQ(SqliteStore(folder.path()).getInt("Key_Coin"), 3);
}

// The value stored under Key_Coin in the database file itself, ignoring the log.
int coinsInTheDatabaseFile(const fs::path& file) {
  sqlite3* db = nullptr;
  // With immutable=1 SQLite takes the file as unchanging and does not look at the log, so a value
  // shows up here after a checkpoint has copied it back.
  std::string uri = "file:" + file.string() + "?immutable=1";
  // Stays -1 when the file cannot be opened, or when the table or the row is not in it, for
  // instance because both are still in the log.
  int coins = -1;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'Key_Coin'", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      coins = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  // SQLite usually hands out a connection even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return coins;
}

TEST_F(SqliteStoreTest, EnoughWritesWakeTheCheckpointThread) {
  // With an interval of an hour, the number of writes is what can wake the thread during the test.
  SqliteStore s(folder.path(), {.checkpointAfterWrites = 100, .checkpointInterval = std::chrono::hours(1)});
  for (int i = 1; i <= 99; ++i) s.setInt("Key_Coin", i);
  // Gives the thread time to run too early: after 99 writes a checkpoint would show in the count
  // below, and the 100th write is the one that may start it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(s.completedCheckpoints(), 0);
  s.setInt("Key_Coin", 100);
  ASSERT_TRUE(waitFor([&] { return s.completedCheckpoints() == 1; }));
  EXPECT_EQ(coinsInTheDatabaseFile(file()), 100);
}

TEST_F(SqliteStoreTest, AQuietIntervalAfterAWriteWakesTheCheckpointThread) {
  SqliteStore s(folder.path(),
                {.checkpointAfterWrites = 1000000, .checkpointInterval = std::chrono::milliseconds(20)});
  s.setInt("Key_Coin", 7);
  ASSERT_TRUE(waitFor([&] { return s.completedCheckpoints() >= 1; }));
  EXPECT_EQ(coinsInTheDatabaseFile(file()), 7);
}

TEST_F(SqliteStoreTest, WritesReadsAndCheckpointsOverlapWithoutLosingAValue) {
  {
    SqliteStore s(folder.path(),
                  {.checkpointAfterWrites = 5, .checkpointInterval = std::chrono::milliseconds(1)});
    for (int i = 0; i < 3000; ++i) {
      const std::string key = "watch" + std::to_string(i % 40);
      s.setInt(key, i);
      // The default of -1 equals no written value, so a key that is lost for a moment during a
      // checkpoint fails here.
      ASSERT_EQ(s.getInt(key, -1), i);
    }
    EXPECT_GT(s.completedCheckpoints(), 0);
    EXPECT_EQ(s.entries().size(), 40u);
  }
  SqliteStore s(folder.path());
  // The last round over the 40 keys is i = 2960 to 2999. Since 2960 is a multiple of 40, "watch0"
  // ends at 2960 and "watch39" at 2999.
  for (int k = 0; k < 40; ++k) EXPECT_EQ(s.getInt("watch" + std::to_string(k)), 2960 + k);
}

TEST_F(SqliteStoreTest, TheWritingConnectionNeverCheckpointsByItself) {
  // SQLite would checkpoint on the writer after 1000 log pages; with the background thread off,
  // the log must keep growing instead.
  SqliteStore s(folder.path(), {.backgroundCheckpoints = false});
  // Each set is its own commit and adds at least one page to the log, so 2,500 of them pass the
  // 2,000 pages checked below. A checkpoint by the writer would let the log be reused from its
  // start and stay smaller.
  for (int i = 0; i < 2500; ++i) s.setInt("Key_Coin", i);
  EXPECT_GT(fs::file_size(folder / "save.db-wal"), 2000u * 4096u);
  EXPECT_EQ(coinsInTheDatabaseFile(file()), -1) << "nothing was copied back";
  EXPECT_EQ(s.getInt("Key_Coin"), 2499);
}

}  // namespace
