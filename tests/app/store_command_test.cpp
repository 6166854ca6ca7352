// `slimetoy store ...`: each argument line against a save seeded with one value of each type,
// checking the exit code, what is printed and what the save holds afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/store_command.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The exact text that listing the seeded save gives: keys in name order rather than the order
// seed() writes them, and the quote inside the name escaped.
constexpr const char* kSeeded = R"({"Key_Coin":5,"Name":"Sli\"me","Pi":3.5})";

// Because an empty `after` stands for the seeded contents, a case that leaves the save with no
// entries would have to spell out "{}".
struct CommandCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;          // exactly
  std::string errContains;  // empty: nothing on err
  std::string after;        // the store afterwards; empty: unchanged
};

struct CommandResult {
  int code;
  std::string out, err;
};

// Runs the command inside the test process with string streams in place of the terminal, so output
// and error text can be checked separately.
CommandResult run(const std::vector<std::string>& args, const fs::path& dir) {
  std::ostringstream out, err;
  int code = game_app::runStoreCommand(args, dir, out, err);
  return {code, out.str(), err.str()};
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// folder.
class StoreCommandTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  void seed() {
    eng::SqliteStore s(folder.path());
    s.setInt("Key_Coin", 5);
    s.setReal("Pi", 3.5);
    s.setText("Name", "Sli\"me");
  }
  // Opens the store again from the folder, so the comparison sees what was really saved and not
  // something the command held in memory.
  std::string listed() { return eng::formatStoreJson(eng::SqliteStore(folder.path()).entries()); }
};

TEST_F(StoreCommandTest, EachArgumentLine) {
  // Exit code 0 is success, 1 is a well-formed command that could not be carried out, such as a
  // missing key, and 2 is bad usage. The int cases sit on the limits: -2147483648 is accepted and
  // 2147483648, one past the largest int, is refused. A real given as "2" is listed as 2.0, so its
  // type stays visible, and setting an existing key may change its type.
  const CommandCase cases[] = {
      {{"list"}, 0, std::string(kSeeded) + "\n", "", ""},
      {{"store", "list"}, 0, std::string(kSeeded) + "\n", "", ""},
      {{"get", "Key_Coin"}, 0, "5\n", "", ""},
      {{"get", "Pi"}, 0, "3.5\n", "", ""},
      {{"get", "Name"}, 0, "\"Sli\\\"me\"\n", "", ""},
      {{"get", "Key_Gem"}, 1, "", "nothing is stored under \"Key_Gem\"", ""},
      {{"set", "Key_Gem", "int", "-2147483648"},
       0,
       "",
       "",
       R"({"Key_Coin":5,"Key_Gem":-2147483648,"Name":"Sli\"me","Pi":3.5})"},
      {{"set", "Pi", "real", "2"}, 0, "", "", R"({"Key_Coin":5,"Name":"Sli\"me","Pi":2.0})"},
      {{"set", "Pi", "real", "-1.5e-3"}, 0, "", "", R"({"Key_Coin":5,"Name":"Sli\"me","Pi":-0.0015})"},
      {{"set", "Key_Coin", "text", "hello world"},
       0,
       "",
       "",
       R"({"Key_Coin":"hello world","Name":"Sli\"me","Pi":3.5})"},
      {{"set", "Name", "text", ""}, 0, "", "", R"({"Key_Coin":5,"Name":"","Pi":3.5})"},
      {{"delete", "Pi"}, 0, "", "", R"({"Key_Coin":5,"Name":"Sli\"me"})"},
      {{"delete", "Key_Gem"}, 1, "", "nothing is stored under \"Key_Gem\"", ""},
      // Bad usage: exit 2, a message, and the save untouched.
      {{}, 2, "", "usage:", ""},
      {{"frob"}, 2, "", "unknown command \"frob\"", ""},
      {{"list", "extra"}, 2, "", "list takes no arguments", ""},
      {{"get"}, 2, "", "get takes one KEY", ""},
      {{"delete", "a", "b"}, 2, "", "delete takes one KEY", ""},
      {{"set", "Key_Coin", "int"}, 2, "", "set takes KEY", ""},
      {{"set", "Key_Coin", "int", "1", "2"}, 2, "", "set takes KEY", ""},
      {{"set", "Key_Coin", "bool", "1"}, 2, "", "unknown type \"bool\"", ""},
      {{"set", "Key_Coin", "int", "2147483648"}, 2, "", "\"2147483648\" is not a whole number", ""},
      {{"set", "Key_Coin", "int", "1.5"}, 2, "", "is not a whole number", ""},
      {{"set", "Key_Coin", "int", "7abc"}, 2, "", "is not a whole number", ""},
      {{"set", "Key_Coin", "int", " 7"}, 2, "", "is not a whole number", ""},
      {{"set", "Key_Coin", "int", "+7"}, 2, "", "is not a whole number", ""},
      {{"set", "Key_Coin", "int", ""}, 2, "", "is not a whole number", ""},
      {{"set", "Pi", "real", "1e999"}, 2, "", "\"1e999\" is not a finite number", ""},
      {{"set", "Pi", "real", "nan"}, 2, "", "is not a finite number", ""},
      {{"set", "Pi", "real", "inf"}, 2, "", "is not a finite number", ""},
      {{"set", "Pi", "real", "0x10"}, 2, "", "is not a finite number", ""},
      {{"set", "Pi", "real", "3.5 "}, 2, "", "is not a finite number", ""},
  };
  for (const CommandCase& c : cases) {
    std::string line;
    // Brackets around each argument make empty ones and stray spaces visible in a failure message,
    // as in "[set] [Key_Coin] [int] [ 7]".
    for (const auto& a : c.args) line += "[" + a + "] ";
    SCOPED_TRACE(line);
    // All cases share one folder, so the save is emptied and seeded again each time. Otherwise the
    // Key_Gem written by one case would still be there when a later case expects deleting it to
    // fail.
    eng::SqliteStore(folder.path()).deleteAll();
    seed();
    CommandResult r = run(c.args, folder.path());
    EXPECT_EQ(r.code, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    // An empty expectation needs its own comparison, because find("") succeeds on any string and
    // would let unexpected error text through.
    if (c.errContains.empty())
      EXPECT_EQ(r.err, "");
    else
      EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    EXPECT_EQ(listed(), c.after.empty() ? kSeeded : c.after);
  }
}

// The value "x" is refused before the store is opened, which shows in the folder not having been
// created.
TEST_F(StoreCommandTest, BadUsageNeverOpensOrCreatesTheSave) {
  const fs::path dir = folder / "not-yet";
  EXPECT_EQ(run({"set", "Key_Coin", "int", "x"}, dir).code, 2);
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(StoreCommandTest, ASaveThatCannotBeWrittenIsAFailureNotASuccess) {
  // A regular file stands where a parent folder is needed, so the data folder cannot be created
  // whatever permissions the test runs with.
  std::ofstream(folder / "file") << "in the way";
  const fs::path dir = folder / "file" / "data";
  eng::log::Capture log;
  CommandResult set = run({"set", "Key_Coin", "int", "5"}, dir);
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("cannot write the save"), std::string::npos) << set.err;
  // Reading from the same impossible folder is not an error: it lists as an empty save with exit
  // code 0, while the write above fails with 1.
  CommandResult list = run({"list"}, dir);
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.out, "{}\n");
}

TEST_F(StoreCommandTest, ListOfAnEmptyFolderIsAnEmptyObject) {
  CommandResult r = run({"list"}, folder / "fresh");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "{}\n");
}

}  // namespace
