#pragma once
// The slimetoy command line.
//
//   slimetoy [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--ads fill|nofill|close-early]
//            [--size WxH] [--frames N] [--tree] [--dump-store] [--screenshot FILE]
//            [--setting NAME=VALUE]... [--stats] [--help]
//   slimetoy store list|get KEY|set KEY int|real|text VALUE|delete KEY [--data-dir DIR]
//
// Exit codes: 0 success; 1 the run failed (a script failure, a game that cannot start, a store
// command that failed); 2 the command line itself is wrong (unknown option, bad value).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_fill_mode.h"

namespace game_app {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dataDir;  // empty: the default data folder
  std::optional<uint64_t> seed;                  // empty: a fresh seed, logged so a run can be repeated
  eng::AdFillMode ads = eng::AdFillMode::Fill;
  int width = 0, height = 0;      // 0: the backend's default size
  std::optional<int64_t> frames;  // stop after this many frames
  bool tree = false;
  bool dumpStore = false;
  std::optional<std::filesystem::path> screenshot;
  std::vector<std::string> settings;  // NAME=VALUE, in command-line order (later ones win)
  bool stats = false;                 // print the frame times at exit

  bool storeCommand = false;
  std::vector<std::string> storeArgs;  // the words after "store", without --data-dir
};

struct ParsedCommandLine {
  std::optional<Options> options;  // empty: exit with exitCode (help printed, or a usage error)
  int exitCode = 0;
};

// `args` are the words after the program name. Help goes to `out`, usage errors to `err`.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err);

// Parses and runs: the store command, the headless run or the window.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Asks a running game loop to stop after its current frame (safe to call from a signal handler);
// the run then ends normally, printing what --tree and --dump-store asked for.
void requestStop();
bool stopRequested();
void clearStopRequest();

}  // namespace game_app
