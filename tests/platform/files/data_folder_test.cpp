// Where the player's data lives: the XDG rules, the explicit folder, and creating it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/files/data_folder.h"
#include "platform/log/log.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One row of variables and the folder they must give. A null pointer means the variable is unset,
// which is a different input from an empty string even where both lead to the same fallback.
struct EnvCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataFolderTest, DefaultFollowsTheXdgRules) {
  const EnvCase cases[] = {
      {"/srv/data", "/home/ana", "/srv/data/slimetoy"},
      {nullptr, "/home/ana", "/home/ana/.local/share/slimetoy"},
      {"", "/home/ana", "/home/ana/.local/share/slimetoy"},
      // A relative XDG_DATA_HOME is not to be used.
      {"relative/data", "/home/ana", "/home/ana/.local/share/slimetoy"},
  };
  for (const EnvCase& c : cases)
    EXPECT_EQ(eng::defaultDataFolder(c.xdg, c.home), fs::path(c.expected))
        << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
}

// Same rules as for the data folder, but the fallback under the home is .cache.
TEST(DataFolderTest, CacheFolderFollowsTheXdgRules) {
  const EnvCase cases[] = {
      {"/srv/cache", "/home/ana", "/srv/cache/slimetoy"},
      {nullptr, "/home/ana", "/home/ana/.cache/slimetoy"},
      {"relative/cache", "/home/ana", "/home/ana/.cache/slimetoy"},
  };
  for (const EnvCase& c : cases)
    EXPECT_EQ(eng::defaultCacheFolder(c.xdg, c.home), fs::path(c.expected))
        << "XDG_CACHE_HOME=" << (c.xdg ? c.xdg : "(unset)");
}

// The real home differs per machine, so only the last path element and absoluteness can be
// checked.
TEST(DataFolderTest, WithoutHomeTheUsersHomeIsLookedUp) {
  fs::path p = eng::defaultDataFolder(nullptr, nullptr);
  EXPECT_EQ(p.filename(), "slimetoy");
  EXPECT_TRUE(p.is_absolute());
}

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // An empty optional means the variable was unset, so it is removed again rather than left as an
  // empty string. As a destructor this also runs when an ASSERT leaves the test early.
  ~EnvOverride() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, ResolveCreatesTheDefaultFromTheEnvironment) {
  test_support::TempFolder tmp;
  EnvOverride xdg("XDG_DATA_HOME", (tmp / "share").string());
  fs::path p = eng::resolveDataFolder();
  EXPECT_EQ(p, tmp / "share" / "slimetoy");
  EXPECT_TRUE(fs::is_directory(p));
}

// XDG_DATA_HOME is set as well, to show that the default folder is neither chosen nor created:
// "share" must not exist afterwards.
TEST(DataFolderTest, AnExplicitFolderWinsAndIsCreatedWithItsParents) {
  test_support::TempFolder tmp;
  EnvOverride xdg("XDG_DATA_HOME", (tmp / "share").string());
  fs::path p = eng::resolveDataFolder(tmp / "a" / "b" / "c");
  EXPECT_EQ(p, tmp / "a" / "b" / "c");
  EXPECT_TRUE(fs::is_directory(p));
  EXPECT_FALSE(fs::exists(tmp / "share"));
}

TEST(DataFolderTest, ARelativeExplicitFolderIsMadeAbsolute) {
  test_support::TempFolder tmp;
  // The working directory belongs to the whole process, so it is put back before the checks, and
  // later tests resolve relative paths as before.
  fs::path old = fs::current_path();
  fs::current_path(tmp.path());
  fs::path p = eng::resolveDataFolder("saves");
  fs::current_path(old);
  EXPECT_EQ(p, tmp / "saves");
  EXPECT_TRUE(fs::is_directory(p));
}

TEST(DataFolderTest, AFolderThatCannotBeCreatedIsLoggedNotFatal) {
  test_support::TempFolder tmp;
  // The temporary stream closes at the end of this statement, leaving a regular file where a
  // parent folder is needed. Creating anything beneath it must fail even for a privileged user,
  // which removed permissions would not guarantee.
  std::ofstream(tmp / "file") << "in the way";
  eng::log::Capture log;
  fs::path p = eng::resolveDataFolder(tmp / "file" / "slimetoy");
  EXPECT_EQ(p, tmp / "file" / "slimetoy");
  EXPECT_TRUE(log.contains("cannot create the data folder"));
  // A path that exists but is a file does not count as a folder.
  EXPECT_FALSE(eng::ensureFolder(tmp / "file"));
}

}  // namespace
