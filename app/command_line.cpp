/*
 * Turns the program's words into an Options value and starts the mode they ask for. runMain hands
 * the words to parseCommandLine, which passes a leading "store" to a hand-written reader and all
 * else to the option parser, whose text values it then checks. A result without options means the
 * run is already over and carries its exit code; otherwise runMain goes on to the store command,
 * the window or the headless run. Apart from that path, one process-wide stop flag links
 * requestStop to the loops that poll stopRequested.
 */
#include "app/command_line.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <ostream>

#include "app/game_app.h"
#include "app/store_command.h"
#include "platform/cli/option_parser.h"
#include "platform/files/data_folder.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"

namespace game_app {
namespace {

// Once set it stays set until clearStopRequest, so a later run in the same process would stop at
// once without that call.
std::atomic<bool> gStop{false};

constexpr const char* kStoreHelp =
    "usage: slimetoy store list | get KEY | set KEY int|real|text VALUE | delete KEY [--data-dir DIR]\n"
    "Reads and edits a save without starting the game.\n"
    "  store list                          print every entry as one JSON line\n"
    "  store get KEY                       print one value\n"
    "  store set KEY int|real|text VALUE   write one value\n"
    "  store delete KEY                    remove one key\n"
    "  --data-dir DIR                      the save's data folder (default: the XDG data folder)\n"
    "A VALUE that looks like an option goes after --: store set K text -- --help\n";

// "WxH" with both sides 1..16384.
bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1080x2220" gives 1080 and 2220, while "10x20x30" leaves "20x30" for
  // the height and fails there. The width may already be written when the height fails, so the
  // outputs count only on true.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars is content with a leading number, so the end check is what refuses "1080px". A
    // number too big for int comes back as an error in ec.
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= 16384;
  };
  return whole(std::string_view(text).substr(0, x), width) &&
         whole(std::string_view(text).substr(x + 1), height);
}

// T sets the accepted range: "-1" fails for uint64_t but parses for int64_t. Leading spaces and a
// plus sign are refused, and overflow is an error, not a wrapped value.
template <class T>
bool parseWhole(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

ParsedCommandLine usageError(std::ostream& err, const std::string& message) {
  err << "slimetoy: " << message << " (slimetoy --help lists the options)\n";
  return {std::nullopt, kExitUsage};
}

// `store ...` as the first word is read by hand: a stored text VALUE may itself look like an
// option ("-x", "--data-dir"). Every word is a store word except --data-dir DIR, --data-dir=DIR
// and -h/--help; after `--` every word is a store word.
ParsedCommandLine parseStoreWords(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  Options o;
  o.storeCommand = true;
  bool literal = false;
  // Starts at 1 because args[0] is the word "store" itself.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (literal) {
      o.storeArgs.push_back(a);
    } else if (a == "--") {
      // The marker is dropped, so "store set K text -- --help" stores the words set, K, text and
      // --help. A second "--" is kept as a word.
      literal = true;
    } else if (a == "-h" || a == "--help") {
      out << kStoreHelp;
      return ParsedCommandLine{std::nullopt, 0};
    } else if (a == "--data-dir" || a.starts_with("--data-dir=")) {
      // The prefix "--data-dir=" is 11 characters long, so substr(11) is the folder. The two-word
      // form takes the next word whatever it looks like, and a missing one becomes the empty
      // string refused below. When the option is repeated, the last folder wins.
      std::string dir = a == "--data-dir" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(11);
      if (dir.empty()) {
        err << "slimetoy store: --data-dir needs a folder\n";
        return ParsedCommandLine{std::nullopt, kExitUsage};
      }
      o.dataDir = dir;
    } else {
      o.storeArgs.push_back(a);
    }
  }
  // Only a missing command is caught here; the words themselves go on to runStoreCommand
  // unchecked.
  if (o.storeArgs.empty()) {
    err << "slimetoy store: say what to do: list, get KEY, set KEY int|real|text VALUE or delete KEY\n";
    return ParsedCommandLine{std::nullopt, kExitUsage};
  }
  return ParsedCommandLine{std::move(o), 0};
}

}  // namespace

std::string versionText() {
  return std::string("slimetoy ") + SLIME_VERSION;
}

void requestStop() {
  gStop.store(true);
}
bool stopRequested() {
  return gStop.load();
}
void clearStopRequest() {
  gStop.store(false);
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
  // Only the first word selects the store command; after any option, "store" goes to the option
  // parser like other words.
  if (!args.empty() && args[0] == "store") return parseStoreWords(args, out, err);

  Options o;
  eng::cli::OptionParser p("slimetoy", "slimetoy: squish, collect, create and play slimes");
  // Values that need checking are collected as text first, so an error can quote exactly what was
  // typed. The Given flags tell an absent option from an empty value.
  std::string ads = "fill", size, script, dataDir, screenshot, seed, frames;
  bool scriptGiven = false, dataGiven = false, seedGiven = false, sizeGiven = false, framesGiven = false,
       shotGiven = false;
  p.flag("--headless", o.headless, "Run with no window and no sound device");
  p.option("--script", script, "FILE", "Drive the game from a script on a fixed 1/60 s clock", &scriptGiven);
  p.option("--data-dir", dataDir, "DIR", "Store and pictures folder (default: the XDG data folder)",
           &dataGiven);
  p.option("--seed", seed, "N", "Seed of the game's random source", &seedGiven);
  p.option("--ads", ads, "MODE", "Local ad provider: fill, nofill or close-early");
  p.option("--size", size, "WxH", "Screen size in pixels (headless default 1080x2220)", &sizeGiven);
  p.option("--frames", frames, "N", "Stop after N frames", &framesGiven);
  p.flag("--tree", o.tree, "Print the scene tree at exit");
  p.flag("--dump-store", o.dumpStore, "Print the store at exit");
  p.flag("--stats", o.stats, "Print frame times at exit (median, p95, max and their parts)");
  p.option("--screenshot", screenshot, "FILE", "PNG of the last frame (window only)", &shotGiven);
  p.repeatable("--setting", o.settings, "NAME=VALUE",
               "Override one entry of assets/settings.json (repeatable)");
  p.flag("--verbose", o.verbose, "Print the game's diagnostic lines too (warnings and errors always show)");
  p.versionFlag("Print the version and exit");
  p.footer(
      "Subcommand:\n"
      "  store list|get KEY|set KEY int|real|text VALUE|delete KEY [--data-dir DIR]\n"
      "                                    read and edit a save without starting the game\n"
      "                                    (slimetoy store --help says more)");

  eng::cli::ParseResult r = p.parse(args);
  switch (r.outcome) {
    case eng::cli::ParseResult::Outcome::Help:
      out << p.help();
      return {std::nullopt, 0};
    case eng::cli::ParseResult::Outcome::Version:
      out << versionText() << '\n';
      return {std::nullopt, 0};
    case eng::cli::ParseResult::Outcome::Error:
      return usageError(err, r.error);
    case eng::cli::ParseResult::Outcome::Ok:
      break;
  }

  if (scriptGiven) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(script, ec))
      return usageError(err, "--script: no script file '" + script + "'");
    o.script = script;
  }
  if (dataGiven) {
    if (dataDir.empty()) return usageError(err, "--data-dir needs a folder");
    o.dataDir = dataDir;
  }
  if (seedGiven) {
    uint64_t v = 0;
    if (!parseWhole(seed, v))
      return usageError(err, "--seed takes a whole number 0 to 18446744073709551615, not '" + seed + "'");
    o.seed = v;
  }
  if (framesGiven) {
    int64_t v = 0;
    // The sign needs its own test because int64_t parsing accepts a minus. Zero is valid: a
    // headless run without a script then stops before its first step.
    if (!parseWhole(frames, v) || v < 0)
      return usageError(err, "--frames takes a whole number 0 or more, not '" + frames + "'");
    o.frames = v;
  }
  if (shotGiven) o.screenshot = screenshot;
  std::optional<eng::AdFillMode> mode = eng::parseAdFillMode(ads);
  if (!mode) return usageError(err, "--ads takes fill, nofill or close-early, not '" + ads + "'");
  o.ads = *mode;
  if (sizeGiven && !parseSize(size, o.width, o.height))
    return usageError(
        err, "--size takes WxH in pixels, each 1 to 16384 (for example 1080x2220), not '" + size + "'");
  // Checks the shape only: "=5" is refused, "a=" passes. Whether the name exists is known only
  // once GameApp::start has loaded the settings file.
  for (const std::string& entry : o.settings) {
    size_t eq = entry.find('=');
    if (eq == std::string::npos || eq == 0)
      return usageError(err, "--setting takes NAME=VALUE, not '" + entry + "'");
  }
  return {std::move(o), 0};
}

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed = parseCommandLine(args, out, err);
  // Help, version and usage errors have already printed their text, so only the exit code is left
  // to return.
  if (!parsed.options) return parsed.exitCode;
  const Options& o = *parsed.options;
  eng::log::setVerbose(o.verbose);
  if (o.storeCommand) {
    std::filesystem::path dir = o.dataDir ? *o.dataDir : eng::defaultDataFolder();
    return runStoreCommand(o.storeArgs, dir, out, err);
  }
  // The window run leaves here, so the screenshot refusal below concerns headless runs only.
  if (!o.headless) return runWindow(o, out, err);
  if (o.screenshot) {
    err << "slimetoy: --screenshot needs the window; it cannot be used with --headless\n";
    return kExitUsage;
  }
  GameApp app(o, out, err);
  return app.runHeadless();
}

}  // namespace game_app
