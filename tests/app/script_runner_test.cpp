// The script driver against a headless game: the input phases each line produces, the y flip
// between script and engine coordinates, and failures that stop the run with their line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "tests/app/test_ui.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace app_test;
using game_app::GameApp;
using game_app::Options;

// Drives a headless GameApp with script text and compares what the engine saw, frame by frame,
// with exact expected lines. The scene from buildScene holds a recorder whose update() appends to
// the fixture's log through the global pointer below, so SetUp must set that pointer before a
// frame runs, and TearDown destroys the app before clearing it. ScriptRunnerTest parses script
// strings and runs them against this small scene. ScriptFileTest writes scripts to disk instead
// and runs them through the command line or GameApp's options, without buildScene.
std::vector<std::string>* gInputLog = nullptr;

std::string phaseName(eng::TouchPhase p) {
  switch (p) {
    case eng::TouchPhase::Began:
      return "began";
    case eng::TouchPhase::Moved:
      return "moved";
    case eng::TouchPhase::Stationary:
      return "still";
    case eng::TouchPhase::Ended:
      return "ended";
    case eng::TouchPhase::Canceled:
      return "canceled";
  }
  return "?";
}

// The int casts drop any fraction, so the logs compare whole pixels only.
std::string pos(eng::Vec2 p) {
  return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
}

// Writes one line per frame that has any input: "F<frame> <touches> [down|up|held] [key...]".
class InputRecorder : public eng::Behaviour<InputRecorder> {
 public:
  // The order of the parts is fixed because the tests compare whole strings. Touches carry their
  // finger number, while the down and up words come from the separate pointer state; in the
  // expected logs these words accompany finger 0 and not finger 1.
  void update() override {
    eng::Input& in = world().input();
    std::string line;
    for (const eng::Touch& t : in.touches())
      line += " " + std::to_string(t.fingerId) + ":" + phaseName(t.phase) + pos(t.position);
    if (in.pointerDown()) line += " down";
    if (in.pointerUp()) line += " up";
    if (in.keyDown(eng::Key::Space)) line += " space-down";
    if (in.keyUp(eng::Key::Space)) line += " space-up";
    // Frames without input leave no entry, so a missing frame number in the log means an idle
    // frame. The pointer is used unchecked and must be set while the app can step.
    if (!line.empty()) gInputLog->push_back("F" + std::to_string(world().time().frameCount) + line);
  }
};

// Screen 1000 x 2000. Engine rectangles are lower-left based: Play's centre is engine
// (200, 1750), which is script (200, 250).
void buildScene(eng::World& world) {
  // Registers the inspector callbacks that read rectangles, labels, buttons and fields out of the
  // test components created below.
  installTestUi(world);
  // One value of each kind (int, real, text), so that expect-store can be checked against all
  // three.
  world.services().require<eng::KeyValueStore>().setInt("Key_Coin", 4);
  world.services().require<eng::KeyValueStore>().setReal("Time_Play", 1.5);
  world.services().require<eng::KeyValueStore>().setText("Name", "Blob by");
  world.registerScene("Test", [](eng::World& w) {
    eng::GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<TestRect>(eng::Rect{0, 0, 1000, 2000});
    eng::GameObject& play = w.createObject("Play", &canvas);
    play.addComponent<TestRect>(eng::Rect{100, 1700, 200, 100});
    play.addComponent<TestButton>();
    w.createObject("Label", &play).addComponent<TestLabel>("Play now");
    eng::GameObject& grid = w.createObject("Grid", &canvas);
    for (int i = 1; i <= 3; ++i) {
      eng::GameObject& cell = w.createObject("Cell" + std::to_string(i), &grid);
      // The cells start at x 100, 200 and 300 and are 50 wide, so their centres are (125,125),
      // (225,125) and (325,125) in engine coordinates.
      cell.addComponent<TestRect>(eng::Rect{float(100 * i), 100, 50, 50});
      cell.addComponent<TestButton>();
      // Cell3 matches the pattern Cell* and is a button, but it is inactive, which gives tap-all
      // something to leave out.
      if (i == 3) cell.setActive(false);
    }
    eng::GameObject& name = w.createObject("Name", &canvas);
    name.addComponent<TestRect>(eng::Rect{0, 500, 400, 80});
    name.addComponent<TestField>();
    eng::GameObject& hidden = w.createObject("Hidden", &canvas);
    hidden.addComponent<TestRect>(eng::Rect{0, 0, 10, 10});
    hidden.setActive(false);
    // Child's own active flag is left alone; it is inactive only through Hidden. The failure
    // message for it must therefore name the ancestor.
    w.createObject("Child", &hidden);
    // The rectangle starts at x 2000 on a screen 1000 wide, so its centre can't be tapped.
    w.createObject("Off", &canvas).addComponent<TestRect>(eng::Rect{2000, 0, 10, 10});
    // It has no rectangle, label or button, for the failure of a tap on an object without a screen
    // area.
    w.createObject("Bare", &canvas);
    w.createObject("Recorder").addComponent<InputRecorder>();
  });
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  test_support::TempFolder data;  // the scene writes to the store: never the player's
  std::vector<std::string> log;
  std::ostringstream out, err;
  // Declared last, so it is destroyed before the streams and the data folder it was built with.
  std::unique_ptr<GameApp> app;

  void SetUp() override {
    // Comes before the app is built, because the recorder writes through this pointer as soon as
    // frames run.
    gInputLog = &log;
    eng::log::setQuiet(true);
    Options o;
    o.headless = true;
    o.seed = 7;
    o.width = 1000;
    o.height = 2000;
    o.dataDir = data.path();
    app = std::make_unique<GameApp>(o, out, err, buildScene);
    ASSERT_TRUE(app->start()) << err.str();
  }
  void TearDown() override {
    // The app goes first: while it lives, its recorder may still write through gInputLog.
    app.reset();
    gInputLog = nullptr;
    eng::log::setQuiet(false);
  }
  // Returns the runner's failure, or nothing when every line passed. Each call makes a new runner
  // on the same app, so frame numbers carry on from one call to the next.
  std::optional<game_app::ScriptError> run(const std::string& script) {
    auto parsed = game_app::parseScript(script);
    // The streamed message is evaluated only when the check fails, so the empty optional is not
    // dereferenced on success. The same holds in expectRuns.
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    game_app::ScriptRunner runner(*app, out);
    return runner.run(parsed.commands);
  }
  void expectRuns(const std::string& script) {
    auto failure = run(script);
    EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->message;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(ScriptRunnerTest, TapPressesAtTheCentreAndReleasesOneFrameLater) {
  // Play's rectangle is 100, 1700, 200 x 100, so the centre is (100 + 200/2, 1700 + 100/2) = (200,
  // 1750). The tap uses two frames in all, one for each phase.
  expectRuns("tap Canvas/Play");
  EXPECT_EQ(log, (Lines{"F1 0:began(200,1750) down", "F2 0:ended(200,1750) up"}));
  EXPECT_EQ(app->framesRun(), 2u);
}

TEST_F(ScriptRunnerTest, ScriptPointsAreTopLeftAndFlippedForTheEngine) {
  // Only y is flipped: 2000 - 30 = 1970.
  expectRuns("tap-at 10 30");
  EXPECT_EQ(log, (Lines{"F1 0:began(10,1970) down", "F2 0:ended(10,1970) up"}));
}

TEST_F(ScriptRunnerTest, APointMayBeAShareOfTheScreen) {
  // Each share is taken of its own axis: 20% of 1000 is 200, and 1.5% of 2000 is 30, which flips
  // to 1970. The touch-down takes frame 3 itself, before the frame asked for by "frames 1", and
  // the closing touch-up still gets its frame at the end of the script.
  expectRuns("tap-at 20% 1.5%\ntouch-down 1 50% 50%\nframes 1\ntouch-up 1");
  EXPECT_EQ(log, (Lines{"F1 0:began(200,1970) down", "F2 0:ended(200,1970) up", "F3 1:began(500,1000)",
                        "F4 1:still(500,1000)", "F5 1:ended(500,1000)"}));
  // A malformed share is refused by the parser, before there is anything to run.
  auto bad = game_app::parseScript("tap-at 10%% 5");
  ASSERT_TRUE(bad.error);
  EXPECT_NE(bad.error->message.find("a share like 50%"), std::string::npos) << bad.error->message;
}

TEST_F(ScriptRunnerTest, HoldKeepsThePointerDownForItsSeconds) {
  // At 60 frames a second, 0.1 s is 6 frames with the pointer down (F1 to F6) and the release
  // falls on F7. The second hold starts on the next frame: 0.05 s is 3 frames, F8 to F10, with the
  // release on F11.
  expectRuns("hold Canvas/Play 0.1\nhold-at 500 1000 0.05");
  Lines want{"F1 0:began(200,1750) down"};
  for (int f = 2; f <= 6; ++f) want.push_back("F" + std::to_string(f) + " 0:still(200,1750)");
  want.push_back("F7 0:ended(200,1750) up");
  want.push_back("F8 0:began(500,1000) down");
  for (int f = 9; f <= 10; ++f) want.push_back("F" + std::to_string(f) + " 0:still(500,1000)");
  want.push_back("F11 0:ended(500,1000) up");
  EXPECT_EQ(log, want);
}

TEST_F(ScriptRunnerTest, ConsecutiveTouchLinesShareOneFrame) {
  // Neighbouring touch lines are gathered and delivered together in one frame once another kind of
  // line, or the end of the script, follows. The two presses share F1, "frames 1" is F2, the move
  // and the release share F3, and so on to F5. A finger with no line of its own in a frame reports
  // "still".
  expectRuns(
      "touch-down 0 100 100\n"
      "touch-down 1 200 200\n"
      "frames 1\n"
      "touch-move 1 250 200\n"
      "touch-up 0\n"
      "frames 1\n"
      "touch-up 1\n");
  EXPECT_EQ(log, (Lines{
                     "F1 0:began(100,1900) 1:began(200,1800) down",
                     "F2 0:still(100,1900) 1:still(200,1800)",
                     "F3 0:ended(100,1900) 1:moved(250,1800) up",
                     "F4 1:still(250,1800)",
                     "F5 1:ended(250,1800)",
                 }));
}

TEST_F(ScriptRunnerTest, KeyIsDownOneFrameAndUpTheNext) {
  expectRuns("key space");
  EXPECT_EQ(log, (Lines{"F1 space-down", "F2 space-up"}));
}

TEST_F(ScriptRunnerTest, TypeFillsTheFieldAsAPlayerWould) {
  // The text runs to the end of the line, spaces included. One change in all shows that it arrives
  // as a single edit and not letter by letter.
  expectRuns("type Canvas/Name Blobby the Great\nexpect-text Canvas/Name Blobby the Great");
  auto* field = app->world().find("Canvas/Name")->getComponent<TestField>();
  EXPECT_EQ(field->text, "Blobby the Great");
  EXPECT_EQ(field->changes, 1);
}

TEST_F(ScriptRunnerTest, TapTextAndTapAllFindActiveButtons) {
  // The label sits on Play's child object, yet the tap lands on the centre of Play, the button
  // above it.
  expectRuns("tap-text Play now\ntap-all Canvas/Grid/Cell*");
  Lines downs;
  // Keeps just the press frames and cuts off the leading "F<n> ", so the test doesn't depend on
  // how many frames pass between taps.
  for (auto& l : log)
    if (l.ends_with("down")) downs.push_back(l.substr(l.find(' ') + 1));
  // Cell3 is inactive: tap-all skips it.
  EXPECT_EQ(downs, (Lines{"0:began(200,1750) down", "0:began(125,125) down", "0:began(225,125) down"}));
}

TEST_F(ScriptRunnerTest, AdsLineSwitchesTheLocalProvider) {
  auto& ads = app->world().services().require<eng::LocalAdProvider>();
  EXPECT_EQ(ads.mode(), eng::AdFillMode::Fill);
  expectRuns("ads nofill");
  EXPECT_EQ(ads.mode(), eng::AdFillMode::NoFill);
}

TEST_F(ScriptRunnerTest, PassingExpectations) {
  // Hidden/Child counts as inactive through its parent, and the stored text "Blob by" is matched
  // whole, with its space.
  expectRuns(
      "expect-text Canvas/Play/Label Play now\n"
      "expect-active Canvas/Play true\n"
      "expect-active Canvas/Hidden/Child false\n"
      "expect-store Key_Coin 4\n"
      "expect-store Time_Play 1.5\n"
      "expect-store Name Blob by\n");
}

TEST_F(ScriptRunnerTest, FailuresStopTheRunAtTheirLine) {
  struct Case {
    std::string script;
    int line;
    std::string fragment;
  };
  const Case cases[] = {
      {"frames 1\ntap Canvas/Nope", 2, "no object at 'Canvas/Nope'"},
      {"tap Canvas/Hidden", 1, "'Canvas/Hidden' is not active"},
      {"tap Canvas/Bare", 1, "'Canvas/Bare' has no screen rectangle"},
      {"tap Canvas/Off", 1, "is off the 1000x2000 screen"},
      {"tap-at 1001 5", 1, "(1001, 5) is off the 1000x2000 screen"},
      {"touch-down 3 5 -1", 1, "off the 1000x2000 screen"},
      {"expect-text Canvas/Play/Label Play later", 1,
       "expected the text of 'Canvas/Play/Label' to be \"Play later\", found \"Play now\""},
      {"expect-text Canvas/Play x", 1, "'Canvas/Play' has no text element"},
      {"expect-text Nowhere x", 1, "no object at 'Nowhere'"},
      {"\n\nexpect-active Canvas/Hidden/Child true", 3, "its ancestor 'Canvas/Hidden' is switched off"},
      {"expect-active Canvas/Grid/Cell1 false", 1, "to be inactive, but it is active"},
      {"expect-store Key_Gem 5", 1, "'Key_Gem' to be \"5\", but it is not set"},
      {"expect-store Key_Coin 5", 1, "found 4 (int)"},
      {"expect-store Key_Coin 4.0", 1, "found 4 (int)"},
      {"expect-store Time_Play 1.25", 1, "found 1.5 (real)"},
      {"expect-store Name Blob", 1, "found \"Blob by\" (text)"},
      {"touch-up 2", 1, "finger 2 is not down"},
      {"touch-down 1 5 5\ntouch-down 1 6 6", 2, "finger 1 is already down"},
      {"touch-down 0 5 5\ntap Canvas/Play", 2, "pointer 0 is still down"},
      {"type Canvas/Play x", 1, "'Canvas/Play' is not an input field"},
      {"tap-all Nothing/*", 1, "no active object matches 'Nothing/*'"},
      {"tap-text Nobody", 1, "no active button is labelled \"Nobody\""},
      {"screenshot a.png", 1, "need the window backend"},
      {"load-scene Nowhere", 1, "no scene is registered as \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Runs in addition to the call made before the test body. The new app replaces the old one, so
    // a finger left down by one case can't affect the next. The log and the streams are not
    // cleared and keep growing.
    SetUp();  // a fresh game for each case
    auto failure = run(c.script);
    // Must be fatal, since the lines below dereference the failure.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, c.line);
    EXPECT_NE(failure->message.find(c.fragment), std::string::npos) << failure->message;
  }
}

TEST_F(ScriptRunnerTest, LoadSceneReplacesTheSceneWithinItsFrame) {
  // Registered after the app has started; load-scene looks scenes up by name when its line runs.
  app->world().registerScene("Other", [](eng::World& w) { w.createObject("OtherRoot"); });
  uint64_t before = app->world().time().frameCount;
  expectRuns("load-scene Other\nexpect-active OtherRoot true");
  // The load costs exactly one frame, and the expectation after it sees the new scene without
  // using another.
  EXPECT_EQ(app->world().time().frameCount, before + 1);
  EXPECT_EQ(app->world().activeSceneName(), "Other");
}

TEST_F(ScriptRunnerTest, TreeAndDumpStoreLinesPrint) {
  // The dump comes first so that its JSON can be checked at the very start of the output. Keys
  // print in alphabetical order, not in the order buildScene set them.
  expectRuns("dump-store\ntree");
  std::string text = out.str();
  EXPECT_TRUE(text.starts_with("{\"Key_Coin\":4,\"Name\":\"Blob by\",\"Time_Play\":1.5}\n")) << text;
  EXPECT_NE(text.find("Canvas/Play/Label\tactive=1\trect=-\tcomponents=TestLabel\ttext=Play now\n"),
            std::string::npos)
      << text;
}

// ---- through the whole command line ----

class ScriptFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    eng::log::setQuiet(true);
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Anything left under the same name is removed before use.
    dir = std::filesystem::temp_directory_path() /
          ("slimetoy_script_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    eng::log::setQuiet(false);
  }
  std::string write(const std::string& text) {
    auto file = dir / "run.script";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file) << text;
    return file.string();
  }
  // Runs the whole command line in this process and returns its exit code. Pass null for a stream
  // whose text isn't needed.
  int runMain(std::vector<std::string> args, std::string* outText = nullptr, std::string* errText = nullptr) {
    std::ostringstream out, err;
    int code = game_app::runMain(args, out, err);
    if (outText) *outText = out.str();
    if (errText) *errText = err.str();
    return code;
  }
};

TEST_F(ScriptFileTest, AFailedExpectExitsNonZeroWithFileAndLine) {
  std::string file =
      write("frames 2\nexpect-active Managers true\nexpect-active Managers false\nframes 100\n");
  std::string out, err;
  int code = runMain(
      {"--headless", "--script", file, "--data-dir", (dir / "data").string(), "--seed", "1", "--tree"}, &out,
      &err);
  EXPECT_EQ(code, 1);
  // A failure is reported as path, line and message, here for the third line of the script.
  EXPECT_NE(err.find(file + ":3: expected 'Managers' to be inactive, but it is active"), std::string::npos)
      << err;
  EXPECT_NE(out.find("Managers/GameMng\tactive=1\trect=-\tcomponents=GameMng\n"), std::string::npos)
      << "--tree still prints the state at exit";
}

TEST_F(ScriptFileTest, AMalformedScriptFailsBeforeTheGameRuns) {
  std::string file = write("frames 2\n\nhold Main\n");
  std::string out, err;
  EXPECT_EQ(runMain({"--headless", "--script", file, "--data-dir", (dir / "data").string(), "--seed", "1",
                     "--dump-store"},
                    &out, &err),
            1);
  EXPECT_NE(err.find(file + ":3: missing S"), std::string::npos) << err;
  EXPECT_EQ(out, "") << "nothing ran, so nothing is reported";
}

TEST_F(ScriptFileTest, FramesLimitEndsAScriptEarlyWithoutFailing) {
  // The limit of 4 frames falls inside "frames 10", so the run stops there with code 0 and the
  // expectation is not reached.
  std::string file = write("frames 10\nexpect-active Main false\n");
  Options o;
  o.headless = true;
  o.seed = 1;
  o.frames = 4;
  o.script = file;
  o.dataDir = dir / "data";
  std::ostringstream out, err;
  GameApp app(o, out, err);
  EXPECT_EQ(app.runHeadless(), 0) << err.str();
  EXPECT_EQ(app.framesRun(), 4u);
}

TEST_F(ScriptFileTest, ScriptEndEndsTheRun) {
  // No frame limit is set, so the script alone decides the length: 5 frames plus 0.5 s at 60
  // frames a second is 5 + 30 = 35.
  std::string file = write("frames 5\nwait 0.5\n");
  Options o;
  o.headless = true;
  o.seed = 1;
  o.script = file;
  o.dataDir = dir / "data";
  std::ostringstream out, err;
  GameApp app(o, out, err);
  EXPECT_EQ(app.runHeadless(), 0) << err.str();
  EXPECT_EQ(app.framesRun(), 35u);
}

}  // namespace
