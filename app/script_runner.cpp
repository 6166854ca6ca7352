/*
 * Turns script text into commands and plays them against a running game. parseScript cuts the text
 * into lines, LineReader cuts a line into words, and parseLine fills one ScriptCommand from them.
 * ScriptRunner::run then hands the commands in order to execute, which queues input or inspects
 * the world and advances the host through stepFrames. While parsing, a failure is a thrown
 * std::string that parseScript catches and pairs with its line; while running, it is a returned
 * text, and nullopt means success. Taps and raw touches share fingersDown_, so the two cannot both
 * press pointer 0. runScriptFile ties both halves together.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/screen_coords.h"
#include "app/tree_format.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"

namespace game_app {
namespace {

// ===== parsing ======================================================================

bool isSpace(char c) {
  // A carriage return is not a space here; parseScript removes the one at a line's end before a
  // reader sees it.
  return c == ' ' || c == '\t';
}

// Reads the words of one line. Errors are thrown as text and caught per line by parseScript.
class LineReader {
 public:
  // Keeps only a view, so the script text must outlive the reader. The words it hands out are
  // copies.
  explicit LineReader(std::string_view line) : s_(line) {}

  // At the end of the line or at a comment.
  bool atEnd() {
    // Moves past the spaces as a side effect, so the callers below can look at s_[pos_] directly.
    // Since it is asked only between words, a '#' inside one, as in `a#b`, does not start a
    // comment.
    skipSpace();
    return pos_ >= s_.size() || s_[pos_] == '#';
  }

  std::string word(const char* what) {
    // Errors are built as std::string because parseScript catches only that type; a thrown plain
    // literal would slip past both of its handlers.
    if (atEnd()) throw std::string("missing ") + what;
    if (s_[pos_] == '"') return quoted();
    size_t start = pos_;
    while (pos_ < s_.size() && !isSpace(s_[pos_])) {
      // Without this, `Canvas/"Play Button"` would be read as two words, split at the space inside
      // the quotes.
      if (s_[pos_] == '"') throw std::string("a quote inside a word; quote the whole word instead");
      ++pos_;
    }
    return std::string(s_.substr(start, pos_ - start));
  }

  // TEXT / VALUE: one quoted word, or the rest of the line up to a comment, trimmed.
  std::string rest(const char* what) {
    if (atEnd()) throw std::string("missing ") + what;
    // Only the quoted word is consumed. Anything after it other than a comment is left for
    // parseLine to reject as too many words.
    if (s_[pos_] == '"') return quoted();
    size_t start = pos_;
    // One past the last non-space character seen so far, which is what trims the result. For `Play
    // now  # x` it stops at 8, while pos_ runs on to the '#' at 10, giving "Play now".
    size_t end = start;
    while (pos_ < s_.size()) {
      if (s_[pos_] == '#' && isSpace(s_[pos_ - 1])) break;  // pos_ > start here: s_[start] is not '#'
      ++pos_;
      if (!isSpace(s_[pos_ - 1])) end = pos_;
    }
    // Skips the comment as well, so that parseLine's final atEnd check succeeds.
    pos_ = s_.size();
    return std::string(s_.substr(start, end - start));
  }

  // The whole word has to be consumed: "1.5x" stops at the 'x' and is refused. from_chars also
  // reads "inf" and "nan", hence the isfinite test.
  double number(const char* what) {
    std::string w = word(what);
    double v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
      throw std::string(what) + " must be a number, not '" + w + "'";
    return v;
  }

  // "3.0" is refused because reading stops at the dot, and a value too large for 64 bits is
  // refused through ec with the same message.
  int64_t integer(const char* what) {
    std::string w = word(what);
    int64_t v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size())
      throw std::string(what) + " must be a whole number, not '" + w + "'";
    return v;
  }

 private:
  void skipSpace() {
    while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
  }

  // Expects pos_ on the opening quote and leaves it just past the closing one. The result may be
  // empty, for `""`.
  std::string quoted() {
    ++pos_;  // opening quote
    std::string out;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') {
        // Refuses `"a"b`, which would otherwise fall apart into two words with no space between
        // them.
        if (pos_ < s_.size() && !isSpace(s_[pos_])) throw std::string("a closing quote must end its word");
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character of the line has nothing to escape, so it ends in the
      // "not closed" error below.
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        default:
          throw std::string("unknown escape \\") + e + " in quotes (use \\\" \\\\ \\n \\t)";
      }
    }
    throw std::string("a quote is not closed");
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// One row per command: the word that selects it, the op parseLine switches on, and the usage text
// added to errors in its arguments.
struct OpInfo {
  std::string_view name;
  ScriptOp op;
  std::string_view usage;
};

// parseScript takes the first row whose name matches, so names must be unique, and an op without a
// row cannot be written in a script.
constexpr OpInfo kOps[] = {
    {"wait", ScriptOp::Wait, "wait S"},
    {"frames", ScriptOp::Frames, "frames N"},
    {"tap", ScriptOp::Tap, "tap PATH"},
    {"tap-all", ScriptOp::TapAll, "tap-all GLOB"},
    {"tap-text", ScriptOp::TapText, "tap-text TEXT"},
    {"tap-at", ScriptOp::TapAt, "tap-at X Y"},
    {"hold", ScriptOp::Hold, "hold PATH S"},
    {"hold-at", ScriptOp::HoldAt, "hold-at X Y S"},
    {"touch-down", ScriptOp::TouchDown, "touch-down ID X Y"},
    {"touch-move", ScriptOp::TouchMove, "touch-move ID X Y"},
    {"touch-up", ScriptOp::TouchUp, "touch-up ID"},
    {"type", ScriptOp::Type, "type PATH TEXT"},
    {"key", ScriptOp::Key, "key NAME"},
    {"ads", ScriptOp::Ads, "ads fill|nofill|close-early"},
    {"expect-text", ScriptOp::ExpectText, "expect-text PATH TEXT"},
    {"expect-active", ScriptOp::ExpectActive, "expect-active PATH true|false"},
    {"expect-store", ScriptOp::ExpectStore, "expect-store KEY VALUE"},
    {"tree", ScriptOp::Tree, "tree"},
    {"dump-store", ScriptOp::DumpStore, "dump-store"},
    {"screenshot", ScriptOp::Screenshot, "screenshot FILE"},
    {"load-scene", ScriptOp::LoadScene, "load-scene NAME"},
};

struct KeyName {
  std::string_view name;
  eng::Key key;
};
// The unknown-key message in parseLine spells these names out again, so a new row needs its name
// added there too.
constexpr KeyName kKeys[] = {
    {"space", eng::Key::Space}, {"escape", eng::Key::Escape},
    {"enter", eng::Key::Enter}, {"backspace", eng::Key::Backspace},
    {"left", eng::Key::Left},   {"right", eng::Key::Right},
    {"up", eng::Key::Up},       {"down", eng::Key::Down},
};

// run uses this to find where a run of consecutive touch lines ends.
bool isTouch(ScriptOp op) {
  return op == ScriptOp::TouchDown || op == ScriptOp::TouchMove || op == ScriptOp::TouchUp;
}

// Zero is accepted; a hold of zero seconds still lasts one frame, because tapAt raises it to that.
double seconds(LineReader& r) {
  double s = r.number("S (seconds)");
  if (s < 0) throw std::string("S (seconds) must not be negative");
  return s;
}

// The range is checked on the 64-bit value before narrowing, so a huge id cannot wrap round into
// an acceptable int.
int finger(LineReader& r) {
  int64_t id = r.integer("ID (finger)");
  if (id < 0 || id > 1000) throw std::string("ID (finger) must be 0 to 1000");
  return int(id);
}

// One coordinate: pixels, or a share of the screen written with "%".
double coordinate(LineReader& r, const char* what, bool& share) {
  // For "50%" share becomes true and 50 is returned. A lone "%" leaves an empty word, which is
  // refused. There is no range check here: the screen size is not known until the command runs,
  // and checkPoint tests the point then.
  std::string w = r.word(what);
  share = !w.empty() && w.back() == '%';
  if (share) w.pop_back();
  double v = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (w.empty() || ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
    throw std::string(what) + " must be a number of pixels or a share like 50%, not '" + w + (share ? "%'" : "'");
  return v;
}

// Stores the numbers as written, so 50% stays 50 with xShare set. pixels does the conversion when
// the command runs, which lets a script be parsed without any screen.
void point(LineReader& r, ScriptCommand& c) {
  double x = coordinate(r, "X", c.xShare);
  double y = coordinate(r, "Y", c.yShare);
  c.point = {float(x), float(y)};
}

// The command's point in pixels from the top-left corner of this screen.
eng::Vec2 pixels(const ScriptCommand& c, const eng::Screen& screen) {
  // On a screen 800 wide, a share of 50 gives 50 / 100 * 800 = 400; a plain 50 stays 50.
  return {c.xShare ? c.point.x / 100 * float(screen.width) : c.point.x,
          c.yShare ? c.point.y / 100 * float(screen.height) : c.point.y};
}

// The reader is already past the command's name. Arguments are read in the order of the usage
// text, fields an op does not use keep their defaults, and the caller fills in the line number.
ScriptCommand parseLine(const OpInfo& info, LineReader& r) {
  ScriptCommand c;
  c.op = info.op;
  switch (info.op) {
    case ScriptOp::Wait:
      c.seconds = seconds(r);
      break;
    case ScriptOp::Frames:
      c.count = r.integer("N (frames)");
      if (c.count < 0) throw std::string("N (frames) must not be negative");
      break;
    case ScriptOp::Tap:
      c.path = r.word("PATH");
      break;
    case ScriptOp::TapAll:
      c.path = r.word("GLOB");
      break;
    case ScriptOp::TapText:
      c.text = r.rest("TEXT");
      break;
    case ScriptOp::TapAt:
      point(r, c);
      break;
    case ScriptOp::Hold:
      c.path = r.word("PATH");
      c.seconds = seconds(r);
      break;
    case ScriptOp::HoldAt:
      point(r, c);
      c.seconds = seconds(r);
      break;
    case ScriptOp::TouchDown:
    case ScriptOp::TouchMove:
      c.finger = finger(r);
      point(r, c);
      break;
    case ScriptOp::TouchUp:
      c.finger = finger(r);
      break;
    case ScriptOp::Type:
      c.path = r.word("PATH");
      c.text = r.rest("TEXT");
      break;
    case ScriptOp::Key: {
      std::string name = r.word("NAME");
      auto it =
          std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyName& k) { return k.name == name; });
      if (it == std::end(kKeys))
        throw "unknown key '" + name + "' (space, escape, enter, backspace, left, right, up, down)";
      c.key = it->key;
      break;
    }
    case ScriptOp::Ads: {
      std::string name = r.word("MODE");
      auto mode = eng::parseAdFillMode(name);
      if (!mode) throw "unknown ads mode '" + name + "' (" + std::string(eng::kAdFillModeNames) + ")";
      c.ads = *mode;
      break;
    }
    case ScriptOp::ExpectText:
      c.path = r.word("PATH");
      c.text = r.rest("TEXT");
      break;
    case ScriptOp::ExpectActive: {
      c.path = r.word("PATH");
      std::string v = r.word("true|false");
      if (v != "true" && v != "false") throw "expected true or false, not '" + v + "'";
      c.flag = v == "true";
      break;
    }
    case ScriptOp::ExpectStore:
      c.path = r.word("KEY");
      c.text = r.rest("VALUE");
      break;
    case ScriptOp::Tree:
    case ScriptOp::DumpStore:
      break;
    case ScriptOp::Screenshot:
      c.path = r.word("FILE");
      break;
    case ScriptOp::LoadScene:
      c.path = r.word("NAME");
      break;
  }
  // Serves every op at once: it catches `tap A B`, words after `tree`, and words following a
  // quoted TEXT.
  if (!r.atEnd()) throw std::string("too many words");
  return c;
}

// ===== running ======================================================================

bool globName(std::string_view pattern, std::string_view name) {
  // '*' matches any run of characters within one name.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  // Greedy matching that remembers only the latest '*' and returns to it on a mismatch. For
  // `Row*2` against "Row12", the star first matches nothing and '2' fails against '1'; the star
  // then takes the '1', and '2' matches '2'.
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star starts out matching nothing; starN marks where the text it covers ends.
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the star swallow one more character and tries the pattern after it again from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may be left over, as they can match nothing. An empty pattern therefore matches
  // only an empty name.
  return p == pattern.size();
}

// The parts are views into the argument, which must stay alive while they are used. Empty parts
// are kept: "a//b" gives three, and an empty path gives one.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.push_back(
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

bool globPath(const std::vector<std::string_view>& glob, std::string_view path) {
  std::vector<std::string_view> parts = splitPath(path);
  if (parts.size() != glob.size()) return false;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!globName(glob[i], parts[i])) return false;
  return true;
}

std::string quote(std::string_view text) {
  return "\"" + escapeTreeText(text) + "\"";
}

// 17 significant digits tell any two different doubles apart, so a failed expect does not print
// the same number twice. The price is that 0.1 shows as 0.10000000000000001.
std::string numberText(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

// The nearest switched-off object on the way to the root, for messages.
const eng::GameObject* inactiveCause(const eng::GameObject& o) {
  // Starts at the object itself, so the result may be that object. Null means that it and all its
  // ancestors are switched on.
  for (const eng::GameObject* a = &o; a; a = a->parent())
    if (!a->activeSelf()) return a;
  return nullptr;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript out;
  int lineNo = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view line =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // After the last line, start goes one past the size to end the loop. For "wait 1\ntree", 11
    // characters long, start goes 0, 7, 12. A text ending in a newline gives one more empty line,
    // which is skipped.
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Accepts files with CRLF line ends; otherwise the '\r' would stick to the last word and, for
    // example, make "tree" an unknown command.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineReader r(line);
    if (r.atEnd()) continue;
    std::string name;
    try {
      name = r.word("command");
      auto it =
          std::find_if(std::begin(kOps), std::end(kOps), [&](const OpInfo& o) { return o.name == name; });
      if (it == std::end(kOps)) throw "unknown command '" + name + "'";
      // Errors in the arguments pass through two handlers: this one adds the usage text and throws
      // again, the outer one adds the line number. An unknown command is thrown before this try
      // and so gets no usage text.
      try {
        ScriptCommand c = parseLine(*it, r);
        c.line = lineNo;
        out.commands.push_back(std::move(c));
      } catch (const std::string& why) {
        throw why + " (usage: " + std::string(it->usage) + ")";
      }
    } catch (const std::string& why) {
      out.commands.clear();
      out.error = ScriptError{lineNo, why};
      return out;
    }
  }
  return out;
}

// Tests for a stop before each frame and returns quietly when there is one; run notices it before
// the next command. A count of zero advances nothing.
void ScriptRunner::stepFrames(int64_t n) {
  for (int64_t i = 0; i < n && !host_.stopped(); ++i) host_.step();
}

// Takes an engine point but reports it in script coordinates: on a screen 600 high, engine y -20
// is shown as 620. The edges count as on the screen, as onScreen includes both 0 and the full
// width and height.
std::optional<std::string> ScriptRunner::checkPoint(eng::Vec2 p, const std::string& what) {
  const eng::Screen& screen = host_.world().screen();
  if (onScreen(p, screen)) return std::nullopt;
  eng::Vec2 s = scriptToEngine(p, screen);  // the flip is its own inverse
  return what + " (" + numberText(s.x) + ", " + numberText(s.y) + ") is off the " +
         std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen";
}

// Pointer 0 serves both taps and `touch-down 0`, so a tap during such a touch is refused instead
// of mixing two presses on one pointer.
std::optional<std::string> ScriptRunner::tapAt(eng::Vec2 p, int holdFrames) {
  if (std::find(fingersDown_.begin(), fingersDown_.end(), 0) != fingersDown_.end())
    return std::string("pointer 0 is still down from touch-down; touch-up 0 first");
  eng::Input& input = host_.world().input();
  input.queuePointerDown(0, p);
  // At least one frame must run between press and release, even for a hold of zero seconds, so
  // that the game sees the pointer down.
  stepFrames(std::max(1, holdFrames));
  input.queuePointerUp(0);
  // The release is only queued; this frame lets the game act on it before the next command runs.
  stepFrames(1);
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::tapObject(const std::string& path, int holdFrames) {
  eng::World& world = host_.world();
  eng::GameObject* o = world.find(path);
  if (!o) return "no object at '" + path + "' (the tree lists every path)";
  return tapObject(*o, path, holdFrames);
}

// Makes the checks shared by every tap on an object; `path` is used only in messages. The press is
// a pointer event at the centre of the rectangle, not a call on the object. Only that centre has
// to be on the screen, so an object partly outside can still be tapped. The rectangle is already
// in engine coordinates and needs no flip.
std::optional<std::string> ScriptRunner::tapObject(eng::GameObject& object, const std::string& path,
                                                   int holdFrames) {
  eng::World& world = host_.world();
  eng::GameObject* o = &object;
  if (!o->activeInHierarchy()) return "'" + path + "' is not active; a player cannot touch it";
  std::optional<eng::Rect> rect = world.inspector().screenRect(*o);
  if (!rect) return "'" + path + "' has no screen rectangle to touch";
  if (auto bad = checkPoint(rect->center(), "the centre of '" + path + "'")) return bad;
  return tapAt(rect->center(), holdFrames);
}

// Returns nullopt on success or the failure text, to which run adds the line. lastOfTouchRun
// matters only to the three touch ops.
std::optional<std::string> ScriptRunner::execute(const ScriptCommand& c, bool lastOfTouchRun) {
  eng::World& world = host_.world();
  eng::Input& input = world.input();
  auto findObject = [&](const std::string& path) -> std::pair<eng::GameObject*, std::optional<std::string>> {
    eng::GameObject* o = world.find(path);
    if (!o) return {nullptr, "no object at '" + path + "' (the tree lists every path)"};
    return {o, std::nullopt};
  };
  auto fingerIt = [&](int id) { return std::find(fingersDown_.begin(), fingersDown_.end(), id); };

  switch (c.op) {
    case ScriptOp::Wait:
      stepFrames(eng::headless::HeadlessPlatform::framesFor(c.seconds));
      return std::nullopt;
    case ScriptOp::Frames:
      stepFrames(c.count);
      return std::nullopt;
    case ScriptOp::Tap:
      return tapObject(c.path, 1);
    case ScriptOp::Hold:
      return tapObject(c.path, eng::headless::HeadlessPlatform::framesFor(c.seconds));

    case ScriptOp::TapAll: {
      // These views point into c.path, which outlives the loop below.
      std::vector<std::string_view> glob = splitPath(c.path);
      // All matches are collected before the first tap, since each tap advances frames in which
      // the game may change the hierarchy. Refs are held instead of pointers so that a destroyed
      // object can be noticed.
      std::vector<eng::Ref> matches;
      world.walkAll([&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        if (globPath(glob, world.pathOf(o))) matches.push_back(o.ref());
        return true;
      });
      // Finding nothing at the start is a failure, but matches that vanish during the taps are
      // not.
      if (matches.empty()) return "no active object matches '" + c.path + "'";
      for (const eng::Ref& ref : matches) {
        if (host_.stopped()) break;
        // An earlier tap may have closed or destroyed a later match: it is skipped, as a player
        // could not tap it either.
        eng::GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        // The match itself, not the first object on its path: siblings may share a name
        // (pooled copies of one template).
        if (auto bad = tapObject(*o, world.pathOf(*o), 1)) return bad;
      }
      return std::nullopt;
    }

    case ScriptOp::TapText: {
      // Set once and then left alone, so the first match in walk order wins. The label must equal
      // the text exactly, and text on inactive descendants is ignored.
      eng::GameObject* button = nullptr;
      world.walkAll([&](eng::GameObject& o) {
        if (button || !o.activeInHierarchy()) return false;
        if (!world.inspector().isButton(o)) return true;
        world.walk(o, [&](eng::GameObject& x) {
          if (button || !x.activeInHierarchy()) return false;
          if (auto t = world.inspector().text(x); t && *t == c.text) button = &o;
          return true;
        });
        return true;
      });
      if (!button) return "no active button is labelled " + quote(c.text);
      return tapObject(world.pathOf(*button), 1);
    }

    case ScriptOp::TapAt:
    case ScriptOp::HoldAt: {
      // Two steps: shares become pixels, then y is flipped. `50% 75%` on an 800x600 screen is
      // (400, 450) from the top-left, so engine (400, 150).
      eng::Vec2 p = scriptToEngine(pixels(c, world.screen()), world.screen());
      if (auto bad = checkPoint(p, "the point")) return bad;
      int frames = c.op == ScriptOp::TapAt ? 1 : eng::headless::HeadlessPlatform::framesFor(c.seconds);
      return tapAt(p, frames);
    }

    case ScriptOp::TouchDown:
    case ScriptOp::TouchMove:
    case ScriptOp::TouchUp: {
      std::string id = std::to_string(c.finger);
      // All checks come before anything is queued, so a line that fails leaves both the input and
      // fingersDown_ as they were.
      if (c.op == ScriptOp::TouchDown) {
        if (fingerIt(c.finger) != fingersDown_.end()) return "finger " + id + " is already down";
      } else if (fingerIt(c.finger) == fingersDown_.end()) {
        return "finger " + id + " is not down (touch-down " + id + " X Y first)";
      }
      if (c.op != ScriptOp::TouchUp) {
        eng::Vec2 p = scriptToEngine(pixels(c, world.screen()), world.screen());
        if (auto bad = checkPoint(p, "the point")) return bad;
        if (c.op == ScriptOp::TouchDown) {
          input.queuePointerDown(c.finger, p);
          fingersDown_.push_back(c.finger);
        } else {
          input.queuePointerMove(c.finger, p);
        }
      } else {
        input.queuePointerUp(c.finger);
        // The finger is known to be in the list from the check above; erasing the end iterator
        // would be undefined.
        fingersDown_.erase(fingerIt(c.finger));
      }
      // Earlier lines of the run only queue, so several fingers can act within the same frame. It
      // also means that a touch-down directly followed by its touch-up lands in one frame; put a
      // `frames` line between them to keep the finger down.
      if (lastOfTouchRun) stepFrames(1);
      return std::nullopt;
    }

    case ScriptOp::Type: {
      auto [o, bad] = findObject(c.path);
      if (bad) return bad;
      if (!o->activeInHierarchy()) return "'" + c.path + "' is not active; a player cannot type into it";
      if (!world.inspector().typeText(*o, c.text)) return "'" + c.path + "' is not an input field";
      stepFrames(1);
      return std::nullopt;
    }

    case ScriptOp::Key:
      input.queueKey(c.key, true);
      // Press and release each get their own frame, so the key is down for exactly one step.
      stepFrames(1);
      input.queueKey(c.key, false);
      stepFrames(1);
      return std::nullopt;

    case ScriptOp::Ads: {
      auto* ads = world.services().get<eng::LocalAdProvider>();
      if (!ads) return std::string("this run has no local ad provider to switch");
      // No frame is advanced here, so the switch takes no game time.
      ads->setMode(c.ads);
      return std::nullopt;
    }

    case ScriptOp::ExpectText: {
      auto [o, bad] = findObject(c.path);
      if (bad) return bad;
      std::optional<std::string> text = world.inspector().text(*o);
      if (!text) return "'" + c.path + "' has no text element";
      if (*text != c.text)
        return "expected the text of '" + c.path + "' to be " + quote(c.text) + ", found " + quote(*text);
      return std::nullopt;
    }

    case ScriptOp::ExpectActive: {
      auto [o, bad] = findObject(c.path);
      if (bad) return bad;
      bool active = o->activeInHierarchy();
      if (active == c.flag) return std::nullopt;
      if (active) return "expected '" + c.path + "' to be inactive, but it is active";
      std::string why;
      // An ancestor is named only when the object's own switch is on; otherwise the plain message
      // already says enough.
      if (const eng::GameObject* off = inactiveCause(*o); off && off != o)
        why = " (its ancestor '" + world.pathOf(*off) + "' is switched off)";
      return "expected '" + c.path + "' to be active, but it is inactive" + why;
    }

    case ScriptOp::ExpectStore: {
      auto* store = world.services().get<eng::KeyValueStore>();
      if (!store) return std::string("this run has no store");
      std::vector<eng::StoreEntry> entries = store->entries();
      auto it = std::find_if(entries.begin(), entries.end(),
                             [&](const eng::StoreEntry& e) { return e.key == c.path; });
      if (it == entries.end())
        return "expected store key '" + c.path + "' to be " + quote(c.text) + ", but it is not set";
      bool same = false;
      std::string found;
      // The stored type decides how the expected text is read. An int is compared in 64 bits, so a
      // number beyond int range is simply unequal; "5.0" does not match a stored 5, because
      // reading stops at the dot.
      if (auto* i = std::get_if<int>(&it->value)) {
        found = std::to_string(*i);
        int64_t want = 0;
        auto [p, ec] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), want);
        same = ec == std::errc() && p == c.text.data() + c.text.size() && want == *i;
        found += " (int)";
      } else if (auto* d = std::get_if<double>(&it->value)) {
        found = numberText(*d) + " (real)";
        // The allowed difference is 1e-9 times the stored size, and never less than 1e-9: a stored
        // 2000 accepts values within 0.000002, a stored 0 within 0.000000001.
        double want = 0;
        auto [p, ec] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), want);
        // Reals are compared with a tolerance of a few units in the last place of the stored value.
        same = ec == std::errc() && p == c.text.data() + c.text.size() &&
               std::abs(want - *d) <= 1e-9 * std::max(1.0, std::abs(*d));
      } else {
        // Handles whatever is neither int nor double as text; std::get throws if the value holds
        // anything else.
        const std::string& s = std::get<std::string>(it->value);
        same = s == c.text;
        found = quote(s) + " (text)";
      }
      if (!same) return "expected store key '" + c.path + "' to be " + quote(c.text) + ", found " + found;
      return std::nullopt;
    }

    case ScriptOp::Tree:
      writeTree(world, out_);
      return std::nullopt;

    case ScriptOp::DumpStore: {
      auto* store = world.services().get<eng::KeyValueStore>();
      if (!store) return std::string("this run has no store");
      out_ << eng::formatStoreJson(store->entries()) << '\n';
      return std::nullopt;
    }

    case ScriptOp::Screenshot: {
      std::string why;
      if (!host_.screenshot(c.path, why)) return "screenshot " + c.path + ": " + why;
      return std::nullopt;
    }

    case ScriptOp::LoadScene:
      if (!world.hasScene(c.path)) return "no scene is registered as " + quote(c.path);
      world.loadScene(c.path);
      // loadScene alone does not switch at once; the load happens at the end of this frame, so the
      // next command already finds the new scene.
      stepFrames(1);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ScriptError> ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  // Clears the result of an earlier run. fingersDown_ is not cleared, so touches still held carry
  // over into another run on the same runner.
  stoppedAt_ = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    // Checked before each command, so expects after a stop are not evaluated and the run still
    // counts as a success. A stop during the last command leaves stoppedAt_ at 0.
    if (host_.stopped()) {
      stoppedAt_ = c.line;
      return std::nullopt;
    }
    // Looks one command ahead. Blank and comment lines produce no commands, so they do not break a
    // run of touches, while a `tree` or an expect between two touches does.
    bool lastOfTouchRun = isTouch(c.op) && (i + 1 == commands.size() || !isTouch(commands[i + 1].op));
    if (std::optional<std::string> failure = execute(c, lastOfTouchRun)) return ScriptError{c.line, *failure};
  }
  return std::nullopt;
}

int runScriptFile(const std::filesystem::path& file, ScriptHost& host, std::ostream& out, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "slimetoy: cannot read script " << file.string() << '\n';
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string may go away after this line, because the parsed commands hold copies of
  // their words.
  ParsedScript parsed = parseScript(text.str());
  if (parsed.error) {
    err << file.string() << ":" << parsed.error->line << ": " << parsed.error->message << '\n';
    return 1;
  }
  ScriptRunner runner(host, out);
  // A run that the host stopped early returns no failure either, so it also ends in 0.
  if (auto failure = runner.run(parsed.commands)) {
    err << file.string() << ":" << failure->line << ": " << failure->message << '\n';
    return 1;
  }
  return 0;
}

}  // namespace game_app
