// The script parser: every line form, words in quotes, comments, and malformed lines reported
// with their line number.
#include <gtest/gtest.h>

#include "app/script_runner.h"

namespace {

using game_app::parseScript;
using game_app::ScriptCommand;
using game_app::ScriptOp;

// Parses a script of one command. On failure it returns a default command instead of indexing an
// empty list, so the caller's comparisons fail normally rather than crash. The error message is
// read only when the check fails, which is when an error exists.
ScriptCommand parseOne(const std::string& line) {
  auto parsed = parseScript(line);
  EXPECT_FALSE(parsed.error) << line << ": " << parsed.error->message;
  EXPECT_EQ(parsed.commands.size(), 1u) << line;
  return parsed.commands.empty() ? ScriptCommand{} : parsed.commands[0];
}

TEST(ScriptParser, EveryLineForm) {
  // The fields are filled by position, so a case spells out the zeros before the one it needs:
  // "touch-up 3" passes x, y, seconds and count as 0 to reach finger. All of them are compared, so
  // a line form must also leave the fields it does not use at their defaults.
  struct Case {
    std::string line;
    ScriptOp op;
    std::string path = "", text = "";
    float x = 0, y = 0;
    double seconds = 0;
    int64_t count = 0;
    int finger = 0;
  };
  // Free text loses the spaces at its ends but keeps those inside, so "My  slime" still has two.
  // Quotes keep the ends as well and allow escapes for tab, newline, quote and backslash. A '#'
  // starts a comment only at the beginning of a word: Coin#1 is whole, while "Coin #1" needs
  // quotes. A negative coordinate parses, since the screen's limits are checked when the script
  // runs.
  const Case cases[] = {
      {"wait 1.5", ScriptOp::Wait, "", "", 0, 0, 1.5},
      {"frames 12", ScriptOp::Frames, "", "", 0, 0, 0, 12},
      {"tap Canvas/Play", ScriptOp::Tap, "Canvas/Play"},
      {"tap \"Canvas/Play Button\"", ScriptOp::Tap, "Canvas/Play Button"},
      {"tap-all Grid/*/Buy", ScriptOp::TapAll, "Grid/*/Buy"},
      {"tap-text Start game", ScriptOp::TapText, "", "Start game"},
      {"tap-at 10 20.5", ScriptOp::TapAt, "", "", 10, 20.5f},
      {"hold Canvas/Slime 2", ScriptOp::Hold, "Canvas/Slime", "", 0, 0, 2},
      {"hold-at 540 1100 0.25", ScriptOp::HoldAt, "", "", 540, 1100, 0.25},
      {"touch-down 1 30 40", ScriptOp::TouchDown, "", "", 30, 40, 0, 0, 1},
      {"touch-move 2 -5 7", ScriptOp::TouchMove, "", "", -5, 7, 0, 0, 2},
      {"touch-up 3", ScriptOp::TouchUp, "", "", 0, 0, 0, 0, 3},
      {"type Canvas/Name  My  slime  ", ScriptOp::Type, "Canvas/Name", "My  slime"},
      {"type Canvas/Name \"\"", ScriptOp::Type, "Canvas/Name", ""},
      {"expect-text Coins/Label 105", ScriptOp::ExpectText, "Coins/Label", "105"},
      {"expect-text L \" two\\tparts\\n\\\"q\\\" \\\\ \"", ScriptOp::ExpectText, "L",
       " two\tparts\n\"q\" \\ "},
      {"expect-text L Coin#1 # a comment", ScriptOp::ExpectText, "L", "Coin#1"},
      {"expect-text L \"Coin #1\"  # quoted keeps the hash", ScriptOp::ExpectText, "L", "Coin #1"},
      {"expect-store Key_Coin 42", ScriptOp::ExpectStore, "Key_Coin", "42"},
      {"expect-store DIY_Slime_Save a b,c", ScriptOp::ExpectStore, "DIY_Slime_Save", "a b,c"},
      {"tree", ScriptOp::Tree},
      {"dump-store   # trailing comment", ScriptOp::DumpStore},
      {"screenshot out/last.png", ScriptOp::Screenshot, "out/last.png"},
      {"load-scene HelixTower", ScriptOp::LoadScene, "HelixTower"},
      {"\t  tap\tA  ", ScriptOp::Tap, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptCommand got = parseOne(c.line);
    EXPECT_EQ(got.op, c.op);
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.text, c.text);
    // Exact comparison works because the fractions used, such as 20.5 and 0.25, have exact binary
    // forms.
    EXPECT_EQ(got.point.x, c.x);
    EXPECT_EQ(got.point.y, c.y);
    EXPECT_EQ(got.seconds, c.seconds);
    EXPECT_EQ(got.count, c.count);
    EXPECT_EQ(got.finger, c.finger);
  }
  // These forms fill key, ads and flag, which the table above does not compare.
  EXPECT_EQ(parseOne("key escape").key, eng::Key::Escape);
  EXPECT_EQ(parseOne("ads close-early").ads, eng::AdFillMode::CloseEarly);
  EXPECT_TRUE(parseOne("expect-active A/B true").flag);
  EXPECT_FALSE(parseOne("expect-active A/B false").flag);
}

TEST(ScriptParser, CommentsBlankLinesAndLineNumbers) {
  auto parsed = parseScript("# start\n\n   \ntap A\r\n  # indented comment\nframes 2\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].line, 4);
  EXPECT_EQ(parsed.commands[0].path, "A") << "a CR of a CRLF file is not part of the word";
  EXPECT_EQ(parsed.commands[1].line, 6);
}

TEST(ScriptParser, MalformedLinesNameTheirLine) {
  struct Case {
    std::string script;
    int line;
    std::string fragment;
  };
  // "nan" needs its own refusal, because a check for values below 0 lets it through. A comment is
  // removed before TEXT is looked for, so "tap-text # only a comment" has none, whereas an
  // explicit "" counts as text. A path with a space must be quoted, or its second part is one word
  // too many.
  const Case cases[] = {
      {"tapp A", 1, "unknown command 'tapp'"},
      {"tap A\n\nwait", 3, "missing S"},
      {"wait soon", 1, "must be a number"},
      {"wait -1", 1, "must not be negative"},
      {"wait nan", 1, "must be a number"},
      {"frames 1.5", 1, "whole number"},
      {"frames -2", 1, "must not be negative"},
      {"tap", 1, "missing PATH"},
      {"tap A B", 1, "too many words"},
      {"tap-text", 1, "missing TEXT"},
      {"tap-text # only a comment", 1, "missing TEXT"},
      {"tap-at 10", 1, "missing Y"},
      {"hold A", 1, "missing S"},
      {"hold-at 1 2", 1, "missing S"},
      {"touch-down -1 0 0", 1, "ID (finger) must be"},
      {"touch-move 1 5", 1, "missing Y"},
      {"touch-up", 1, "missing ID"},
      {"touch-up 1 2", 1, "too many words"},
      {"type A", 1, "missing TEXT"},
      {"key f1", 1, "unknown key 'f1'"},
      {"ads sometimes", 1, "unknown ads mode 'sometimes'"},
      {"expect-active A yes", 1, "true or false"},
      {"expect-store Key_Coin", 1, "missing VALUE"},
      {"tree now", 1, "too many words"},
      {"screenshot", 1, "missing FILE"},
      {"tap \"A B", 1, "quote is not closed"},
      {"tap \"A\"B", 1, "closing quote must end"},
      {"tap A\"B\"", 1, "quote inside a word"},
      {"expect-text A \"x\\q\"", 1, "unknown escape"},
      {"expect-text A \"x\" y", 1, "too many words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto parsed = parseScript(c.script);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, c.line);
    EXPECT_NE(parsed.error->message.find(c.fragment), std::string::npos) << parsed.error->message;
    // Holds also for the second case, whose first line is valid: the whole script is parsed before
    // a command is given out.
    EXPECT_TRUE(parsed.commands.empty()) << "nothing of a malformed script runs";
  }
  // The usage of the command is part of the message.
  EXPECT_NE(parseScript("hold A").error->message.find("usage: hold PATH S"), std::string::npos);
}

}  // namespace
