// Tests never touch a player's data: the app's tests that start the game, run again in a child
// process whose HOME is a fresh folder and with no XDG folders set, leave that folder empty. A
// test that started the game without a temporary data folder of its own would leave a save in
// HOME/.local/share/slimetoy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

TEST(DataFolderGuard, TheScriptTestsWriteNothingUnderTheUsersHome) {
  test_support::TempFolder home, logs;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "ScriptRunnerTest.*:ScriptFileTest.*:HeadlessRunTest.*:CommandLine.*";
  const std::filesystem::path log = logs / "child.log";
  const std::string command = "env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME='" +
                              home.path().string() + "' '" + self + "' --gtest_filter='" + filter +
                              "' --gtest_brief=1 > '" + log.string() + "' 2>&1";
  const int code = std::system(command.c_str());
  std::stringstream childOutput;
  childOutput << std::ifstream(log).rdbuf();
  ASSERT_EQ(code, 0) << "the script tests themselves failed:\n" << childOutput.str();
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
    left.push_back(std::filesystem::relative(entry.path(), home.path()).string());
  EXPECT_TRUE(left.empty()) << "written under HOME: " << (left.empty() ? "" : left.front());
}

}  // namespace
