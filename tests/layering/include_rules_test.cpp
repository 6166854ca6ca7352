// The include rules of the source tree, read off the files themselves:
//   - dependencies point one way: app -> content -> shell -> the subsystem folders -> platform;
//     among the subsystems core < services < play < saved < progression < creator, and each
//     mini-game sees only core, services, platform, its own folder and the kit they share
//     (minigames/arcade/ and the files directly in minigames/);
//   - platform/ never includes a game folder, and only app/ and a backend itself include a
//     backend (the browser backend, a web variant of the window backend, includes it too);
//   - only platform/ includes library headers: everywhere else an angle-bracket include is the
//     C++ standard library (or a compiler intrinsic header).
// A failure names the file, the line and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(SLIME_ASSETS_DIR).parent_path();

// The folders each source folder may include (besides its own); "minigames/*" stands for a
// mini-game's own folder only.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {"platform"}},
    {"services", {"platform", "core"}},
    {"play", {"platform", "core", "services"}},
    {"saved", {"platform", "core", "services", "play"}},
    {"progression", {"platform", "core", "services", "play", "saved"}},
    {"creator", {"platform", "core", "services", "play", "saved", "progression"}},
    {"minigames", {"platform", "core", "services"}},
    {"shell", {"platform", "core", "services", "play", "saved", "creator", "progression", "minigames"}},
    {"content", {"platform", "core", "services", "play", "saved", "creator", "progression", "minigames", "shell"}},
    {"app", {"platform", "core", "services", "play", "saved", "creator", "progression", "minigames", "shell",
             "content"}},
};

const std::set<std::string> kStandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfloat",
    "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare", "concepts",
    "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio",
    "cstdlib", "cstring", "ctime", "cwchar", "cwctype", "deque", "exception", "execution", "expected",
    "filesystem", "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip",
    "ios", "iosfwd", "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory",
    "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random",
    "ranges", "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location",
    "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
    "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
    "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
    // The compiler's own vector intrinsics (no library behind them).
    "immintrin.h", "wasm_simd128.h"};

struct Include {
  fs::path file;
  int line;
  std::string target;
  bool angle;
};

std::vector<Include> includesUnder(const std::string& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  if (!fs::is_directory(kRoot / folder)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        out.push_back({fs::relative(entry.path(), kRoot), n, m[2].str(), m[1].str() == "<"});
    }
  }
  return out;
}

std::string firstFolder(const std::string& path) {
  return path.substr(0, path.find('/'));
}

std::string where(const Include& i) {
  return i.file.string() + ":" + std::to_string(i.line) + " includes " + i.target;
}

TEST(IncludeRules, GameFoldersIncludeOnlyTheirOwnAndLowerFloors) {
  for (const auto& [folder, allowed] : kMayInclude) {
    for (const Include& i : includesUnder(folder)) {
      if (i.angle) continue;
      const std::string to = firstFolder(i.target);
      if (to == folder && folder != "minigames") continue;
      if (folder == "minigames" && to == "minigames") {
        // A mini-game includes its own folder, the shared arcade kit (minigames/arcade/) and the
        // helpers directly in minigames/, never another game's folder.
        const std::string own = i.file.string().substr(0, i.file.string().find('/', 10) + 1);
        const bool shared = i.target.rfind("minigames/arcade/", 0) == 0 || i.target.find('/', 10) == std::string::npos;
        EXPECT_TRUE(i.target.rfind(own, 0) == 0 || shared) << where(i) << ": a mini-game includes another's folder";
        continue;
      }
      if (to == "platform" && i.target.rfind("platform/backend/", 0) == 0) {
        EXPECT_EQ(folder, "app") << where(i) << ": only the app chooses a backend";
        continue;
      }
      EXPECT_TRUE(allowed.count(to)) << where(i) << ": " << folder << "/ may not include " << to
                                     << "/ (a call upward moves to shell/ or goes through a base the lower "
                                        "folder owns)";
    }
  }
}

TEST(IncludeRules, PlatformIncludesNoGameFolderAndBackendsStayApart) {
  for (const Include& i : includesUnder("platform")) {
    if (i.angle) continue;
    const std::string to = firstFolder(i.target);
    EXPECT_EQ(to, "platform") << where(i) << ": the engine layer knows no game folder";
    const std::string file = i.file.string();
    if (i.target.rfind("platform/backend/", 0) == 0) {
      // A backend includes itself; nothing else in platform/ includes a backend, but for the
      // browser's, which is the window backend's web variant and builds on it.
      const std::string backend = i.target.substr(0, i.target.find('/', 17) + 1);
      const bool webOnWindow =
          file.rfind("platform/backend/web/", 0) == 0 && backend == "platform/backend/sdl/";
      EXPECT_TRUE(file.rfind(backend, 0) == 0 || webOnWindow) << where(i) << ": only the backend itself includes it";
    }
  }
}

TEST(IncludeRules, OnlyThePlatformIncludesLibraryHeaders) {
  for (const auto& [folder, allowed] : kMayInclude) {
    for (const Include& i : includesUnder(folder)) {
      if (!i.angle) continue;
      EXPECT_TRUE(kStandardHeaders.count(i.target))
          << where(i) << ": a library header outside platform/ (wrap it in platform/)";
    }
  }
}

}  // namespace
