// A damaged save holding tens of megabytes in one text: the game starts and plays as with a
// small one, and its memory grows by a bounded amount, not by twenty times the text. Measured
// as the peak resident memory of the real program, next to a run on an empty save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "platform/store/sqlite_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
const std::string kGame = SLIME_TEST_BINARY_DIR "/app/slimetoy";

long peakMemoryOfARun(const std::filesystem::path& data) {
  test_support::ChildProcess game(
      kGame, {"--headless", "--seed", "1", "--frames", "30", "--data-dir", data.string()},
      {"ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(game.waitExit(120s), 0) << game.err();
  return game.peakMemoryKiB();
}

TEST(HugeStoredText, StartsTheGameWithinABoundedAmountOfMemory) {
  test_support::TempFolder empty, huge;
  { eng::SqliteStore(huge.path()).setInt("Key_Slime_Created", 2); }
  // 40 MB of separators: two slimes' entries and forty million empty ones after them.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((huge / "save.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO store VALUES('DIY_Slime_Topping_And_Color', 'text', ?1)", -1,
                               &put, nullptr),
            SQLITE_OK);
  const std::string text(40'000'000, ';');
  sqlite3_bind_text(put, 1, text.data(), int(text.size()), SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
  sqlite3_finalize(put);
  sqlite3_close(db);

  const long base = peakMemoryOfARun(empty.path());
  const long withText = peakMemoryOfARun(huge.path());
  RecordProperty("peak_kib_empty_save", int(base));
  RecordProperty("peak_kib_huge_text", int(withText));
  // Reading the value costs about its size once or twice (SQLite's copy and ours, more under the
  // sanitizers); splitting all of it into pieces would cost twenty times that.
  EXPECT_LT(withText - base, 400 * 1024)
      << "empty save: " << base << " KiB, with the text: " << withText << " KiB";
}

}  // namespace
