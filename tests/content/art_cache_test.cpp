// The painted art kept between runs: a picture read back is the one stored, a damaged or
// truncated file is never trusted (a log line, the file goes, the picture is painted again),
// and in the whole game the second start reads the first one's pictures from the cache folder,
// which is beside the save of a --data-dir run and the XDG cache folder otherwise.
#include "content/art/art_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/log/log.h"
#include "tests/support/temp_folder.h"

// The first three tests drive the disk cache directly in a temporary folder: store a picture,
// spoil or block the file, then look at what load returns and what was logged. The last one treats
// the cache as a black box, running the game binary as a child process and judging it by its exit
// code, its printed output and the files it leaves. Its three starts build on each other, since
// each count is compared with the number of files the first start stored.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The diagonal of half-transparent pixels makes the rows differ, so a shifted or flipped read
// would show. The modulo keeps y inside the 8 rows: x = 9 writes row 1.
std::shared_ptr<eng::Texture> picture() {
  auto t = eng::Texture::make("tex_marble", 16, 8, eng::Color{0.2f, 0.4f, 0.6f, 1});
  for (int x = 0; x < 16; ++x) t->setPixel(x, x % 8, eng::Color{1, 0.5f, 0, 0.5f});
  t->repeat = true;
  t->mipmaps = false;
  return t;
}

// A file that cannot be opened reads as an empty string, with no error.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// caller's next read.
void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects log lines from construction to destruction. The sink holds this object's address, so
// the object must not be copied or moved; `lines` is declared first so that it exists before the
// sink can write to it.
struct LogLines {
  std::vector<std::string> lines;
  int sink = eng::log::addSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
  ~LogLines() { eng::log::removeSink(sink); }
  bool has(const std::string& part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(ArtDiskCache, APictureReadBackIsTheOneStoredAndOtherKeysMiss) {
  test_support::TempFolder dir;
  content::art::DiskCache cache(dir.path());
  auto t = picture();
  EXPECT_EQ(cache.load("tex|tex_marble|ff00ffff"), nullptr);
  cache.store("tex|tex_marble|ff00ffff", *t);
  auto back = cache.load("tex|tex_marble|ff00ffff");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, t->name);
  EXPECT_EQ(back->width, 16);
  EXPECT_EQ(back->height, 8);
  EXPECT_EQ(back->rgba, t->rgba);
  EXPECT_TRUE(back->repeat);
  EXPECT_FALSE(back->mipmaps);
  EXPECT_TRUE(back->smooth);
  EXPECT_EQ(cache.load("tex|tex_marble|00ff00ff"), nullptr) << "another colour is another picture";
  EXPECT_EQ(cache.fileFor("a").parent_path(), dir.path() / "art");
}

TEST(ArtDiskCache, DamagedFilesAreLoggedRemovedAndNeverTrusted) {
  const std::string key = "ui|button_pink";
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
    const char* logged;
  };
  const Damage damages[] = {
      {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }, "truncated"},
      {"one byte short", [](std::string b) { return b.substr(0, b.size() - 1); }, "truncated"},
      {"empty", [](std::string) { return std::string(); }, "truncated"},
      {"a pixel changed",
       [](std::string b) {
         // Flipping one bit keeps the file's length, so a size check alone could not notice it.
         b.at(b.size() - 5) ^= 0x10;
         return b;
       },
       "damaged"},
      {"its name changed",
       [](std::string b) {
         // The key "ui|button_pink" has 14 characters, so the name starts at byte 54 and byte 55
         // is its second letter: the "e" of "tex_marble" becomes "E". A key of another length
         // needs another offset.
         const size_t at = 40 + 15;  // inside the name, after the 40-byte header and the key
         b.replace(at, 1, 1, char(b.at(at) ^ 0x20));
         return b;
       },
       "damaged"},
      {"another kind of file",
       [](std::string b) {
         b.at(0) = 'X';
         return b;
       },
       "not a picture"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    test_support::TempFolder dir;
    content::art::DiskCache cache(dir.path());
    cache.store(key, *picture());
    const fs::path file = cache.fileFor(key);
    writeAll(file, d.apply(readAll(file)));
    // Created after the store, so only what load logs is searched.
    LogLines log;
    EXPECT_EQ(cache.load(key), nullptr);
    EXPECT_TRUE(log.has(d.logged)) << "a log line says why";
    EXPECT_FALSE(fs::exists(file)) << "the bad file goes, so the next store replaces it";
    cache.store(key, *picture());
    EXPECT_NE(cache.load(key), nullptr);
  }
}

TEST(ArtDiskCache, AFolderThatCannotBeWrittenIsLoggedOnce) {
  test_support::TempFolder dir;
  // A plain file already holding the folder's name blocks the folder whatever the user's
  // permissions are.
  writeAll(dir.path() / "art", "a file where the folder should be");
  content::art::DiskCache cache(dir.path());
  LogLines log;
  cache.store("a", *picture());
  cache.store("b", *picture());
  int said = 0;
  for (const std::string& l : log.lines) said += l.find("cannot keep the painted art") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(cache.load("a"), nullptr);
}

// ---- the whole game, one process per start ----

struct GameRun {
  // Stays -1 when the process could not be spawned or was ended by a signal.
  int code = -1;
  std::string output;
};

// The game binary, headless for one frame, with `env` added to this process's environment.
GameRun start(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const fs::path& log) {
  std::vector<std::string> words = {
      SLIME_TEST_BINARY_DIR "/app/slimetoy", "--headless", "--frames", "1", "--seed", "1"};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers go into the strings of `words`, which must not grow or change from here until
  // the spawn.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The caller's variables go in first; an inherited one is added only if its name is not among
  // them. Names are compared up to and including the "=", so "HOME=" replaces HOME but leaves
  // XDG_DATA_HOME alone.
  std::vector<std::string> vars(env);
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (const std::string& mine : env)
      replaced |= v.substr(0, v.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
    if (!replaced) vars.push_back(v);
  }
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open: stderr is copied from stdout, which by then is the log file, so both end
  // up in it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  GameRun r;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    // Waiting for the exit means the log is complete when it is read below.
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  r.output = readAll(log);
  return r;
}

// A missing folder counts as 0 rather than throwing, because errors go to `ec`.
size_t filesIn(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

TEST(ArtDiskCache, TheSecondStartReadsTheFirstStartsPicturesAndRepaintsADamagedOne) {
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data", userCache = dir.path() / "xdg_cache";
  const std::vector<std::string> env = {"XDG_CACHE_HOME=" + userCache.string(),
                                        "XDG_DATA_HOME=" + (dir.path() / "xdg_data").string(),
                                        "HOME=" + dir.path().string()};
  const std::vector<std::string> args = {"--data-dir", data.string(), "--verbose"};  // the info lines

  GameRun first = start(args, env, dir.path() / "first.log");
  ASSERT_EQ(first.code, 0) << first.output;
  // The leading space matters: without it "10 pictures from the cache" would match too.
  EXPECT_NE(first.output.find(" 0 pictures from the cache"), std::string::npos) << first.output;
  const size_t stored = filesIn(data / "cache" / "art");
  EXPECT_GT(stored, 50u) << "every painted picture is kept";
  EXPECT_FALSE(fs::exists(userCache / "slimetoy")) << "a --data-dir run keeps its cache beside its save";

  // One file truncated as a crash or a full disk would leave it.
  const fs::path victim = fs::directory_iterator(data / "cache" / "art")->path();
  std::string bytes = readAll(victim);
  writeAll(victim, bytes.substr(0, bytes.size() / 3));
  GameRun second = start(args, env, dir.path() / "second.log");
  ASSERT_EQ(second.code, 0) << second.output;
  // One file was cut, so with 60 stored this expects 59 read and one painted.
  EXPECT_NE(second.output.find(std::to_string(stored - 1) + " pictures from the cache"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("1 painted"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("is truncated; the picture is painted again"), std::string::npos);
  EXPECT_EQ(readAll(victim).size(), bytes.size()) << "the repainted picture is kept again";

  // Without --data-dir the cache is the XDG one.
  GameRun player = start({}, env, dir.path() / "player.log");
  ASSERT_EQ(player.code, 0) << player.output;
  // This cache folder started out empty, so an equal count means the full set was painted and
  // stored again here.
  EXPECT_EQ(filesIn(userCache / "slimetoy" / "art"), stored);
}

}  // namespace
