#pragma once
// The slimetoy command line.
//
//   slimetoy [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--ads fill|nofill|close-early]
//            [--size WxH] [--frames N] [--tree] [--dump-store] [--screenshot FILE]
//            [--setting NAME=VALUE]... [--stats] [--verbose] [--version] [--help]
//   slimetoy store list|get KEY|set KEY int|real|text VALUE|delete KEY [--data-dir DIR]
//
// Exit codes: 0 success; 1 the run failed (a script failure, a game that cannot start, a store
// command that failed, the game already running on the data folder); 2 the command line itself
// is wrong (unknown option, bad value, an unknown --setting name).
//
// Every message of the program starts with "slimetoy: " ("slimetoy store: " for the store
// command); the game's own diagnostic lines are printed with --verbose only.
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
  bool verbose = false;
  // Where the save keeps writes that wait for disk space (not a command-line option; tests
  // point it into their own folder). Empty: the user's runtime folder.
  std::filesystem::path pendingWritesDir;
  // Where the painted art is cached (not a command-line option; tests share one in the build
  // tree). Empty: beside the save of a --data-dir run, else the user's cache folder.
  std::filesystem::path cacheDir;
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

// "slimetoy 0.1": what --version prints.
std::string versionText();

// Parses and runs: the store command, the headless run or the window.
int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Asks a running game loop to stop after its current frame (safe to call from a signal handler);
// the run then ends normally, printing what --tree and --dump-store asked for.
void requestStop();
bool stopRequested();
void clearStopRequest();

}  // namespace game_app
