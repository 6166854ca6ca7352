// The command line: what each option sets, the store words, usage errors, and a whole headless
// run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "app/command_line.h"
#include "tests/support/temp_folder.h"
#include "app/game_app.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/settings/settings.h"
#include "platform/store/key_value_store.h"

namespace {

using game_app::Options;
using game_app::parseCommandLine;

// An empty result stands for a usage error and equally for --help or --version, and the exit code
// is dropped. Tests that need to tell these apart call parseCommandLine directly.
std::optional<Options> parse(std::vector<std::string> args, std::string* err = nullptr) {
  std::ostringstream o, e;
  auto parsed = parseCommandLine(args, o, e);
  if (err) *err = e.str();
  return parsed.options;
}

TEST(CommandLine, EveryOptionLandsInOptions) {
  // The script path has to name an existing file, since a missing one is a usage error, so this
  // source file serves as one. The data folder is not checked that way. The seed is 2^64 - 1, the
  // largest unsigned 64-bit value, so parsing through a signed type would show up here.
  auto o = parse(
      {"--headless",   "--script",    __FILE__, "--data-dir", "/tmp/d",   "--seed",    "18446744073709551615",
       "--ads",        "close-early", "--size", "720x1480",   "--frames", "0",         "--tree",
       "--dump-store", "--setting",   "a=1",    "--setting",  "b=x=y",    "--setting", "a=2"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script->string(), __FILE__);
  EXPECT_EQ(o->dataDir->string(), "/tmp/d");
  EXPECT_EQ(*o->seed, 18446744073709551615ull);
  EXPECT_EQ(o->ads, eng::AdFillMode::CloseEarly);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1480);
  // Zero frames is a real value, distinct from leaving the option out, which keeps the optional
  // empty as the defaults below show.
  EXPECT_EQ(*o->frames, 0);
  EXPECT_TRUE(o->tree && o->dumpStore);
  // Overrides are kept whole, in the order given and with repeated names: "b=x=y" is not split at
  // its second equals sign, and both values of "a" survive parsing.
  EXPECT_EQ(o->settings, (std::vector<std::string>{"a=1", "b=x=y", "a=2"}));
  EXPECT_FALSE(o->storeCommand);

  auto defaults = parse({});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless || defaults->seed || defaults->frames || defaults->dataDir);
  EXPECT_EQ(defaults->ads, eng::AdFillMode::Fill);
}

TEST(CommandLine, StoreWordsGoToTheStoreCommandAsWritten) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> words;
    std::string dataDir;
  };
  // The --data-dir option is taken out of the words wherever it stands, in either spelling, while
  // "-5" and "-x" pass through as plain values. A bare "--" is dropped and ends option handling,
  // so the "--data-dir" after it stays a word and no folder is set.
  const Case cases[] = {
      {{"store", "list"}, {"list"}, ""},
      {{"store", "get", "Key_Coin", "--data-dir", "/tmp/s"}, {"get", "Key_Coin"}, "/tmp/s"},
      {{"store", "--data-dir=/tmp/s", "set", "Key_Coin", "int", "-5"},
       {"set", "Key_Coin", "int", "-5"},
       "/tmp/s"},
      {{"store", "set", "Name", "text", "--", "--data-dir"}, {"set", "Name", "text", "--data-dir"}, ""},
      {{"store", "set", "Name", "text", "-x"}, {"set", "Name", "text", "-x"}, ""},
      {{"store", "delete", "Key_Gem"}, {"delete", "Key_Gem"}, ""},
  };
  for (const Case& c : cases) {
    auto o = parse(c.args);
    ASSERT_TRUE(o) << c.args.back();
    EXPECT_TRUE(o->storeCommand);
    EXPECT_EQ(o->storeArgs, c.words);
    EXPECT_EQ(o->dataDir ? o->dataDir->string() : "", c.dataDir);
  }
}

TEST(CommandLine, BadValuesAreUsageErrors) {
  // The cases cover values of the wrong form, values out of range, options with their value
  // missing, and stray words. "0x10" is refused as a size: read as width by height it would be 0
  // by 10, and "10x-5" has a negative height.
  const std::vector<std::vector<std::string>> cases = {
      {"--ads", "sometimes"},
      {"--size", "1080"},
      {"--size", "0x10"},
      {"--size", "10x-5"},
      {"--size", "axb"},
      {"--frames", "-1"},
      {"--frames", "two"},
      {"--seed", "-1"},
      {"--seed", "1.5"},
      {"--setting", "novalue"},
      {"--setting", "=v"},
      {"--script", "/no/such/file"},
      {"--bogus"},
      {"--data-dir", ""},
      {"store"},
      {"store", "--data-dir"},
      {"--seed"},
      {"--headless", "stray"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    auto parsed = parseCommandLine(args, out, err);
    // Some cases are a single word, such as "--bogus", so the second word is read for the message
    // only when there is one.
    EXPECT_FALSE(parsed.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(parsed.exitCode, game_app::kExitUsage);
    // One style for every message: the program's name first, one line.
    const std::string message = err.str();
    EXPECT_TRUE(message.starts_with(args[0] == "store" ? "slimetoy store: " : "slimetoy: ")) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
  std::ostringstream out, err;
  // Help also returns no options, but with exit code 0, so a caller has to take the outcome from
  // exitCode and not treat missing options as a failure.
  auto help = parseCommandLine({"--help"}, out, err);
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  // This list is written by hand, so a new option is checked against the help text only once it is
  // added here.
  for (const char* opt :
       {"--headless", "--script", "--data-dir", "--seed", "--ads", "--size", "--frames", "--tree",
        "--dump-store", "--screenshot", "--setting", "--verbose", "--version", "store"})
    EXPECT_NE(out.str().find(opt), std::string::npos) << opt;

  std::ostringstream versionOut, versionErr;
  auto version = parseCommandLine({"--version"}, versionOut, versionErr);
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(versionOut.str().starts_with("slimetoy ")) << versionOut.str();
  EXPECT_EQ(versionOut.str(), game_app::versionText() + "\n");
  ASSERT_TRUE(parse({"--verbose"}));
  EXPECT_TRUE(parse({"--verbose"})->verbose);
}

TEST(CommandLine, ScreenshotIsRefusedHeadless) {
  test_support::TempFolder data;
  std::ostringstream out, err;
  // The refusal is tested through runMain, which returns an exit code for the whole run. The
  // one-frame limit and the temporary folder keep the run short and contained should the option
  // ever be accepted.
  EXPECT_NE(game_app::runMain({"--headless", "--frames", "1", "--screenshot", "x.png", "--data-dir", data.path().string()},
                              out, err),
            0);
  EXPECT_NE(err.str().find("--screenshot needs the window"), std::string::npos);
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    // One folder per test and process: ctest runs tests side by side.
    dir = std::filesystem::temp_directory_path() /
          ("slimetoy_run_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a run that died before TearDown may have left a folder of the
    // same name, whose old save would spoil the tests that expect an empty one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The quiet switch is not tied to a game or a fixture, so TearDown has to turn it back off for
    // the tests that follow.
    eng::log::setQuiet(true);
  }
  void TearDown() override {
    eng::log::setQuiet(false);
    std::filesystem::remove_all(dir);
  }
};

TEST_F(HeadlessRunTest, ThreeFramesOnAnEmptyDataDirDumpAnEmptyStore) {
  std::ostringstream out, err;
  int code = game_app::runMain({"--headless", "--frames", "3", "--dump-store", "--data-dir", dir.string()},
                               out, err);
  EXPECT_EQ(code, 0) << err.str();
  // The exact match also requires that nothing but the store dump reaches the output stream.
  EXPECT_EQ(out.str(), "{}\n");
}

TEST_F(HeadlessRunTest, GameAppBuildsTheWorldFromTheOptions) {
  Options o;
  o.headless = true;
  o.seed = 42;
  o.width = 720;
  o.height = 1480;
  o.frames = 3;
  o.ads = eng::AdFillMode::NoFill;
  o.settings = {"paint_texture_size=256"};
  o.dataDir = dir;
  std::vector<std::string> order;
  auto registrar = [&](eng::World& w) {
    // Every service is there before the content registers.
    order.push_back("register");
    EXPECT_NE(w.services().get<eng::KeyValueStore>(), nullptr);
    EXPECT_EQ(w.services().require<eng::Settings>().getInt("paint_texture_size"), 256);
    EXPECT_EQ(w.services().require<eng::Settings>().getText("currency_shop_template"), "Shop_Currency");
    EXPECT_EQ(w.services().require<eng::LocalAdProvider>().mode(), eng::AdFillMode::NoFill);
    EXPECT_EQ(w.screen().width, 720);
    EXPECT_EQ(w.screen().height, 1480);
    // Registering only stores the builder; it runs when the scene is loaded. Both builders append
    // to the same list, so the order check further down shows that the first scene was built once
    // and the second not at all.
    w.registerScene("First", [&](eng::World& sw) {
      order.push_back("First");
      sw.createObject("Root");
    });
    w.registerScene("Second", [&](eng::World&) { order.push_back("Second"); });
  };
  std::ostringstream out, err;
  // This game stays alive to the end of the test and keeps hold of its data folder. The second
  // game below relies on that to be refused, and the third needs a different folder because of it.
  game_app::GameApp app(o, out, err, registrar);
  EXPECT_EQ(app.runHeadless(), 0) << err.str();
  EXPECT_EQ(order, (std::vector<std::string>{"register", "First"})) << "build index 0 is loaded";
  EXPECT_EQ(app.framesRun(), 3u);
  EXPECT_EQ(app.world().time().frameCount, 3u);
  EXPECT_EQ(app.dataDir(), dir);

  // A second game on the same folder, while the first holds it, does not start.
  std::ostringstream err2;
  game_app::GameApp second(o, out, err2, [](eng::World& w) { w.registerScene("S", [](eng::World&) {}); });
  EXPECT_EQ(second.run(), game_app::kExitFailure);
  EXPECT_NE(err2.str().find("slimetoy: the game is already running on the data folder " + dir.string()),
            std::string::npos)
      << err2.str();

  // The same seed gives the same draws.
  o.dataDir = dir / "again";
  game_app::GameApp again(o, out, err, [](eng::World& w) { w.registerScene("S", [](eng::World&) {}); });
  // Only start is called, with no frames run, so the next draw is compared with the very first one
  // of a newly seeded world. It matches only while start-up takes no numbers after seeding.
  ASSERT_TRUE(again.start());
  eng::World fresh;
  fresh.random().setSeed(42);
  EXPECT_EQ(again.world().random().nextU64(), fresh.random().nextU64());
}

TEST_F(HeadlessRunTest, NoSceneOrABadOverrideCannotStart) {
  Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dir;
  std::ostringstream out, err;
  game_app::GameApp empty(o, out, err, [](eng::World&) {});
  EXPECT_EQ(empty.runHeadless(), game_app::kExitFailure);
  EXPECT_NE(err.str().find("no scene is registered"), std::string::npos);
  // Earlier games are still in scope, so each new one gets its own folder and cannot fail over a
  // folder already in use instead of over its settings.
  o.dataDir = dir / "second";

  // Options built in code skip the command-line check, so start-up checks the overrides again.
  o.settings = {"missing_equals"};
  std::ostringstream err2;
  game_app::GameApp badSetting(o, out, err2, [](eng::World& w) { w.registerScene("S", [](eng::World&) {}); });
  EXPECT_FALSE(badSetting.start());
  EXPECT_NE(err2.str().find("--setting takes NAME=VALUE"), std::string::npos);

  // A name the settings file does not have is a usage error that lists the ones it has.
  o.dataDir = dir / "third";
  // The valid override comes first, so the failure has to come from the second name. This ends
  // with the usage exit code, unlike the plain failure code for a game without scenes.
  o.settings = {"paint_texture_size=256", "Nope=1"};
  std::ostringstream err3;
  game_app::GameApp unknown(o, out, err3, [](eng::World& w) { w.registerScene("S", [](eng::World&) {}); });
  EXPECT_EQ(unknown.run(), game_app::kExitUsage);
  EXPECT_NE(err3.str().find("slimetoy: unknown setting 'Nope' in --setting; the settings are: "),
            std::string::npos)
      << err3.str();
  EXPECT_NE(err3.str().find("paint_texture_size"), std::string::npos) << err3.str();
}

TEST_F(HeadlessRunTest, StopRequestEndsAnOpenEndedRun) {
  // No frame limit is set, so the stop request is the only thing here that ends the run.
  Options o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dir;
  o.tree = true;
  std::ostringstream out, err;
  int frames = 0;
  game_app::GameApp app(o, out, err, [&](eng::World& w) {
    w.registerScene("S", [&](eng::World& sw) {
      // Stands in for Ctrl-C arriving while the game runs.
      struct Stopper : eng::Behaviour<Stopper> {
        int* frames = nullptr;
        void update() override {
          // The counter belongs to the test and is reached through a pointer, as the component is
          // created inside the scene builder. The fifth update makes the request, that frame still
          // completes, and framesRun is therefore 5.
          if (++*frames == 5) game_app::requestStop();
        }
      };
      sw.createObject("S").addComponent<Stopper>().frames = &frames;
    });
  });
  EXPECT_EQ(app.runHeadless(), 0);
  // The request is made through a free function and is not bound to one game, so it is cleared
  // here to keep it from ending a later run in the same process.
  game_app::clearStopRequest();
  EXPECT_EQ(app.framesRun(), 5u);
  // The tree has one line per object with tab-separated fields, and an object created without a
  // rectangle shows a dash there.
  EXPECT_EQ(out.str(), "S\tactive=1\trect=-\tcomponents=Stopper\n");
}

}  // namespace
