#pragma once
// The script driver: plays a script of input and checks against a running game, one line at a
// time, on the fixed 1/60 s clock.
//
// Lines (one per line; blank lines are skipped):
//   wait S                      advance S seconds (the nearest whole number of frames)
//   frames N                    advance N frames
//   tap PATH                    press pointer 0 at the centre of the object's screen rectangle,
//                               release it one frame later (two frames in all)
//   tap-all GLOB                tap every active object whose path matches, in hierarchy order;
//                               `*` matches within one name (`Grid/*/Buy`, `Row*`)
//   tap-text TEXT               tap the first active button whose label (its own text or an
//                               active descendant's) is TEXT
//   tap-at X Y                  tap at a screen point
//   hold PATH S / hold-at X Y S hold pointer 0 there for S seconds, then release (one more frame)
//   touch-down ID X Y / touch-move ID X Y / touch-up ID
//                               raw touches for several fingers. A run of consecutive touch
//                               lines is delivered in one frame, advanced after the last of them
//   type PATH TEXT              type into an input field as a player would, then one frame
//   key NAME                    press a key for one frame, release it the next: space, escape,
//                               enter, backspace, left, right, up, down
//   ads MODE                    switch the local ad provider: fill, nofill, close-early
//   expect-text PATH TEXT       the object's text element reads exactly TEXT
//   expect-active PATH true|false   the object is (not) active in the hierarchy
//   expect-store KEY VALUE      the stored value: ints and reals compared as numbers, texts exactly
//   tree / dump-store           print the scene tree / the store (one JSON line) to the output
//   screenshot FILE             write a PNG of the last frame (window runs only; fails headless)
//   load-scene NAME             load the scene registered as NAME, as a game button would, then
//                               one frame (the load happens at the end of it)
//
// Words are separated by spaces or tabs. A word may be written in double quotes to hold spaces
// ("Canvas/Play Button") with \" \\ \n \t inside. TEXT and VALUE are the rest of the line, trimmed,
// or one quoted word (the only way to write an empty text, or one with edge spaces or " #").
// `#` at the start of a word, outside quotes, starts a comment to the end of the line.
//
// Coordinates X Y are pixels from the TOP-left corner, y down, like the tree, or shares of the
// screen's width and height ("50% 75%": a script that runs at any size); the runner turns them
// into engine coordinates in app/screen_coords.h. PATH is the slash-joined names from a scene
// root, persistent objects included (the tree's first field).
//
// Failures (a malformed line, an unknown or inactive object, a failed expect, a point off the
// screen) stop the script and are reported as "FILE:LINE: message"; the app exits non-zero.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_fill_mode.h"
#include "platform/input/input.h"
#include "platform/math/vec.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace game_app {

enum class ScriptOp {
  Wait,
  Frames,
  Tap,
  TapAll,
  TapText,
  TapAt,
  Hold,
  HoldAt,
  TouchDown,
  TouchMove,
  TouchUp,
  Type,
  Key,
  Ads,
  ExpectText,
  ExpectActive,
  ExpectStore,
  Tree,
  DumpStore,
  Screenshot,
  LoadScene,
};

struct ScriptCommand {
  int line = 0;
  ScriptOp op = ScriptOp::Frames;
  std::string path;   // PATH, GLOB, KEY or FILE
  std::string text;   // TEXT or VALUE
  eng::Vec2 point{};  // X Y as written (top-left origin)
  bool xShare = false, yShare = false;  // X or Y written as a share of the screen ("50%")
  double seconds = 0;
  int64_t count = 0;  // frames N
  int finger = 0;     // touch ID
  bool flag = false;  // expect-active
  eng::Key key = eng::Key::Space;
  eng::AdFillMode ads = eng::AdFillMode::Fill;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first malformed line; commands is then empty
};

// Parses the whole script before anything runs, so a malformed line fails the run at once.
ParsedScript parseScript(std::string_view text);

// What the runner needs from the run that hosts it: the headless clock or the window backend
// driving the fixed clock.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual eng::World& world() = 0;
  virtual void step() = 0;           // one frame of 1/60 s
  virtual bool stopped() const = 0;  // frame limit reached or the game quit: the script ends
  // Writes a PNG of the last frame; false with `error` set when this run cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(ScriptHost& host, std::ostream& out) : host_(host), out_(out) {}

  // Runs the commands in order until the last, a failure, or the host stops. Returns the failure.
  std::optional<ScriptError> run(const std::vector<ScriptCommand>& commands);
  // The line the run stopped at when the host stopped it early (0 when it ran to the end).
  int stoppedAtLine() const { return stoppedAt_; }

 private:
  std::optional<std::string> execute(const ScriptCommand& c, bool lastOfTouchRun);
  std::optional<std::string> tapAt(eng::Vec2 enginePoint, int holdFrames);
  std::optional<std::string> tapObject(const std::string& path, int holdFrames);
  std::optional<std::string> tapObject(eng::GameObject& object, const std::string& path, int holdFrames);
  std::optional<std::string> checkPoint(eng::Vec2 enginePoint, const std::string& what);
  void stepFrames(int64_t n);

  ScriptHost& host_;
  std::ostream& out_;
  std::vector<int> fingersDown_;  // touch-down ids not yet released
  int stoppedAt_ = 0;
};

// Reads, parses and runs a script file. Prints "FILE:LINE: message" to `err` on failure and
// returns 1; 0 when the script ran to its end or the host stopped it.
int runScriptFile(const std::filesystem::path& file, ScriptHost& host, std::ostream& out, std::ostream& err);

}  // namespace game_app
