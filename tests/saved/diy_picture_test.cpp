// The picture files of created slimes: named by the creation number in the data folder, made
// with the folder when it is missing, replacing an existing file; a failed write logs exactly
// the two warnings and nothing else.
#include "saved/diy_picture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/files/data_folder_service.h"
#include "platform/image/jpeg.h"
#include "platform/log/log.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The folder named by sub is only registered as the data folder, not created, so each test decides
// whether it is missing, blocked by a file or read-only. The world is declared after dir and so
// goes away before it.
struct PictureWorld {
  test_support::TempFolder dir;
  eng::World world;
  explicit PictureWorld(const fs::path& sub = {}) {
    world.services().set<eng::DataFolder>(
        std::make_unique<eng::DataFolder>(eng::DataFolder{dir.path() / sub}));
  }
};

// The pixel buffer must have its full size, four bytes a pixel, before setPixel writes into it.
// The size_t cast comes first so that the product is not computed in int.
eng::Texture painted(int w, int h, eng::Color c) {
  eng::Texture t;
  t.width = w;
  t.height = h;
  t.rgba.resize(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.setPixel(x, y, c);
  return t;
}

// Keeps lines of every level, so a test can also prove that nothing else was logged. The sink
// captures this, which is why the destructor has to take it out again.
struct Lines {
  std::vector<std::pair<eng::log::Level, std::string>> lines;
  int id;
  Lines()
      : id(eng::log::addSink([this](eng::log::Level l, std::string_view s) { lines.emplace_back(l, s); })) {}
  ~Lines() { eng::log::removeSink(id); }
};

// The warning prints the path with backslashes, so "/a/b" is expected as "\a\b". The argument is a
// copy, and the caller's path stays usable.
std::string backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST(DiyPicture, WritesNumberedJpegsIntoTheDataFolderMadeWhenMissing) {
  PictureWorld w("not/yet/there");
  EXPECT_EQ(game::Func_Picture_Path(w.world, "0"), (w.dir.path() / "not/yet/there").string() + "/0.jpg");
  ASSERT_TRUE(game::Func_Save_Picture(w.world, "0", painted(128, 64, {1, 0, 0, 1})));
  ASSERT_TRUE(game::Func_Save_Picture(w.world, "4", painted(32, 32, {0, 0, 1, 1})));
  const fs::path folder = w.dir.path() / "not/yet/there";
  auto first = eng::readJpegFile(folder / "0.jpg");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 128);
  EXPECT_EQ(first->height, 64);
  // JPEG is lossy, so colours are compared with a tolerance.
  EXPECT_NEAR(first->pixel(10, 10).r, 1, 0.05);
  EXPECT_TRUE(fs::exists(folder / "4.jpg"));
  EXPECT_FALSE(fs::exists(folder / "1.jpg"));

  // Saving a number whose file is already there replaces it.
  ASSERT_TRUE(game::Func_Save_Picture(w.world, "0", painted(16, 8, {0, 1, 0, 1})));
  // Saving takes the number as text and loading takes it as an int; both lead to 0.jpg. A width of
  // 16 instead of 128 shows that the second save won.
  std::shared_ptr<eng::Texture> again = game::Func_Load_Picture(w.world, 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width, 16);
  EXPECT_TRUE(again->repeat);
  EXPECT_NEAR(again->pixel(4, 4).g, 1, 0.05);
  EXPECT_FALSE(game::Func_Load_Picture(w.world, 1));
}

TEST(DiyPicture, AFailedWriteLogsTheTwoWarningsAndNothingElse) {
  PictureWorld w("blocker");
  // A regular file occupies the folder's own path, so the folder cannot be made, whoever runs the
  // test.
  std::ofstream(w.dir.path() / "blocker") << "a file where the data folder should be";
  Lines log;
  EXPECT_FALSE(game::Func_Save_Picture(w.world, "3", painted(8, 8, {1, 1, 1, 1})));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].first, eng::log::Level::Warning);
  EXPECT_EQ(log.lines[0].second,
            "Failed To Save Data to: " + backslashed((w.dir.path() / "blocker").string()) + "\\3.jpg");
  EXPECT_EQ(log.lines[1].first, eng::log::Level::Warning);
  // A match at position 0 means "starts with". The reason after it comes from the system, so it
  // only has to be non-empty.
  EXPECT_EQ(log.lines[1].second.rfind("Error: ", 0), 0u);
  EXPECT_GT(log.lines[1].second.size(), std::string("Error: ").size());
}

TEST(DiyPicture, AReadOnlyDataFolderLogsTheTwoWarnings) {
  PictureWorld w("data");
  const fs::path data = w.dir.path() / "data";
  fs::create_directory(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Other users need search permission on the parent folder too, or the child could not reach data
  // at all.
  fs::permissions(w.dir.path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  // Root writes anywhere, so the child drops to the unprivileged "nobody" first.
  pid_t pid = fork();
  // The child reports through its exit code, as a failed expectation there would not reach the
  // parent: 200 and 201 mean the set-up failed, 1 to 5 name the broken check.
  if (pid == 0) {
    // The group is changed first, because after setuid the process no longer has the right to do
    // it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(200);
    if (access(data.c_str(), W_OK) == 0) _exit(201);
    eng::log::setQuiet(true);
    Lines log;
    bool saved = game::Func_Save_Picture(w.world, "0", painted(8, 8, {1, 1, 1, 1}));
    if (saved) _exit(1);
    if (log.lines.size() != 2) _exit(2);
    if (log.lines[0].second != "Failed To Save Data to: " + backslashed(data.string()) + "\\0.jpg") _exit(3);
    if (log.lines[1].second != "Error: Permission denied") _exit(4);
    if (fs::exists(data / "0.jpg") || fs::exists(data / "0.jpg.part")) _exit(5);
    // _exit skips the destructors, so the child does not delete the temp folder the parent still
    // uses.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Write permission comes back before the asserts, so the folder can be removed however they end.
  fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DiyPicture, WithoutADataFolderNothingIsWrittenAndTheTwoWarningsSaySo) {
  eng::World world;
  Lines log;
  EXPECT_FALSE(game::Func_Save_Picture(world, "0", painted(8, 8, {1, 1, 1, 1})));
  ASSERT_EQ(log.lines.size(), 2u);
  // With no folder to join, the warning names the bare file.
  EXPECT_EQ(log.lines[0].second, "Failed To Save Data to: 0.jpg");
  EXPECT_EQ(log.lines[1].second, "Error: the game has no data folder");
  EXPECT_FALSE(game::Func_Load_Picture(world, 0));
}

// The files a damaged save takes along when it is set aside.
TEST(PictureFileNames, AreTheNumberedPicturesAndThoseBeingWritten) {
  // The accepted form is one or more digits, then ".jpg", then optionally ".part".
  for (const char* yes : {"0.jpg", "12.jpg", "3.jpg.part"}) EXPECT_TRUE(game::isPictureFileName(yes)) << yes;
  for (const char* no : {".jpg", "a.jpg", "1.png", "save.db", "1.jpg.bak", "-1.jpg", "1 .jpg"})
    EXPECT_FALSE(game::isPictureFileName(no)) << no;
}

}  // namespace
