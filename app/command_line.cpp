#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <ostream>

#include "app/game_app.h"
#include "app/store_command.h"
#include "platform/files/data_folder.h"
#include "platform/store/sqlite_store.h"

namespace game_app {
namespace {

std::atomic<bool> gStop{false};

// "WxH" with both sides 1..16384.
bool parseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= 16384;
  };
  return whole(std::string_view(text).substr(0, x), width) &&
         whole(std::string_view(text).substr(x + 1), height);
}

template <class T>
bool parseWhole(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// `store ...` as the first word is read by hand: a stored text VALUE may itself look like an
// option ("-x", "--data-dir"), which CLI11 cannot take as a positional after `--` in a
// subcommand. Every word is a store word except --data-dir DIR, --data-dir=DIR and -h/--help;
// after `--` every word is a store word.
std::optional<ParsedCommandLine> parseStoreWords(const std::vector<std::string>& args, CLI::App& store,
                                                 std::ostream& out, std::ostream& err) {
  Options o;
  o.storeCommand = true;
  bool literal = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (literal) {
      o.storeArgs.push_back(a);
    } else if (a == "--") {
      literal = true;
    } else if (a == "-h" || a == "--help") {
      out << store.help("slimetoy");
      return ParsedCommandLine{std::nullopt, 0};
    } else if (a == "--data-dir" || a.starts_with("--data-dir=")) {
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
  if (o.storeArgs.empty()) {
    err << "slimetoy store: say what to do: list, get KEY, set KEY int|real|text VALUE or delete KEY\n";
    return ParsedCommandLine{std::nullopt, kExitUsage};
  }
  return ParsedCommandLine{std::move(o), 0};
}

}  // namespace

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
  Options o;
  CLI::App app{"slimetoy: squish, collect, create and play slimes", "slimetoy"};
  app.get_formatter()->column_width(34);

  std::string ads = "fill", size, script, dataDir, screenshot;
  std::string seed, frames;
  app.add_flag("--headless", o.headless, "Run with no window and no sound device");
  auto* scriptOpt = app.add_option("--script", script, "Drive the game from a script on a fixed 1/60 s clock")
                        ->type_name("FILE")
                        ->check(CLI::Validator(CLI::ExistingFile).description(""));
  auto* dataOpt =
      app.add_option("--data-dir", dataDir, "Store and pictures folder (default: the XDG data folder)")
          ->type_name("DIR");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random source")->type_name("N");
  app.add_option("--ads", ads, "Local ad provider: fill, nofill or close-early")
      ->type_name("MODE")
      ->check(CLI::Validator(CLI::IsMember({"fill", "nofill", "close-early"})).description(""));
  auto* sizeOpt =
      app.add_option("--size", size, "Screen size in pixels (headless default 1080x2220)")->type_name("WxH");
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->type_name("N");
  app.add_flag("--tree", o.tree, "Print the scene tree at exit");
  app.add_flag("--dump-store", o.dumpStore, "Print the store at exit");
  app.add_flag("--stats", o.stats, "Print frame times at exit (median, p95, max and their parts)");
  auto* shotOpt =
      app.add_option("--screenshot", screenshot, "PNG of the last frame (window only)")->type_name("FILE");
  app.add_option("--setting", o.settings, "Override one entry of assets/settings.json (repeatable)")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false)
      ->check(
          [](const std::string& v) -> std::string {
            size_t eq = v.find('=');
            return eq == std::string::npos || eq == 0 ? "--setting takes NAME=VALUE" : "";
          },
          "");

  CLI::App* store = app.add_subcommand("store", "Read and edit a save without starting the game");
  store->footer(
      "  store list                          print every entry as one JSON line\n"
      "  store get KEY                       print one value\n"
      "  store set KEY int|real|text VALUE   write one value\n"
      "  store delete KEY                    remove one key\n"
      "A VALUE that looks like one of the options above goes after --: store set K text -- --help");
  std::string storeDataDir;
  store->add_option("words", o.storeArgs, "list | get KEY | set KEY int|real|text VALUE | delete KEY")
      ->required();
  auto* storeDataOpt =
      store->add_option("--data-dir", storeDataDir, "The save's data folder")->type_name("DIR");

  if (!args.empty() && args[0] == "store")
    if (auto handled = parseStoreWords(args, *store, out, err)) return std::move(*handled);

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e, out, err);
    return {std::nullopt, code == 0 ? 0 : kExitUsage};
  }

  if (*scriptOpt) o.script = script;
  if (*dataOpt) o.dataDir = dataDir;
  if (*storeDataOpt) o.dataDir = storeDataDir;
  if (*seedOpt) {
    uint64_t v = 0;
    if (!parseWhole(seed, v)) {
      err << "slimetoy: --seed takes a whole number 0 to 18446744073709551615, not '" << seed << "'\n";
      return {std::nullopt, kExitUsage};
    }
    o.seed = v;
  }
  if (*framesOpt) {
    int64_t v = 0;
    if (!parseWhole(frames, v) || v < 0) {
      err << "slimetoy: --frames takes a whole number 0 or more, not '" << frames << "'\n";
      return {std::nullopt, kExitUsage};
    }
    o.frames = v;
  }
  if (*shotOpt) o.screenshot = screenshot;
  o.ads = *eng::parseAdFillMode(ads);
  if (*sizeOpt && !parseSize(size, o.width, o.height)) {
    err << "slimetoy: --size takes WxH in pixels, each 1 to 16384 (for example 1080x2220), not '" << size
        << "'\n";
    return {std::nullopt, kExitUsage};
  }
  if (o.dataDir && o.dataDir->empty()) {
    err << "slimetoy: --data-dir needs a folder\n";
    return {std::nullopt, kExitUsage};
  }
  o.storeCommand = store->parsed();
  return {std::move(o), 0};
}

int runMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed = parseCommandLine(args, out, err);
  if (!parsed.options) return parsed.exitCode;
  const Options& o = *parsed.options;
  if (o.storeCommand) {
    std::filesystem::path dir = o.dataDir ? *o.dataDir : eng::defaultDataFolder();
    return runStoreCommand(o.storeArgs, dir, out, err);
  }
  if (!o.headless) return runWindow(o, out, err);
  if (o.screenshot) {
    err << "slimetoy: --screenshot needs the window; it cannot be used with --headless\n";
    return kExitUsage;
  }
  GameApp app(o, out, err);
  return app.runHeadless();
}

}  // namespace game_app
