// Reading JSON documents: what each kind of value answers to each typed read, the difference
// between null and absent, iteration, and what a damaged document says.
#include "platform/json/json.h"

#include <gtest/gtest.h>

namespace {

using eng::JsonDocument;
using eng::JsonValue;
using Kind = JsonValue::Kind;

TEST(Json, EachKindAnswersOnlyItsOwnTypedRead) {
  const JsonDocument doc = JsonDocument::parse(R"({
    "t": true, "i": -7, "u": 18446744073709551615, "big": 9223372036854775807, "f": 2.0,
    "s": "héllo", "a": [1, 2], "o": {"k": 1}, "n": null})");
  ASSERT_TRUE(doc.ok()) << doc.error();
  const JsonValue r = doc.root();
  // The expected answer of each typed read; an empty optional means the read must give nothing
  // rather than convert.
  struct Case {
    const char* key;
    Kind kind;
    std::optional<bool> boolean;
    std::optional<long long> integer;
    std::optional<double> number;
    std::optional<std::string> text;
  };
  // number() also answers for integers, rounded to the nearest double: 18446744073709551615 reads
  // as 2^64 and 9223372036854775807 as 2^63. The expected literals round the same way, so exact
  // comparison works.
  const Case cases[] = {
      {"t", Kind::Boolean, true, {}, {}, {}},
      {"i", Kind::Integer, {}, -7, -7.0, {}},
      {"u", Kind::Integer, {}, {}, 18446744073709551615.0, {}},  // whole, but past long long
      {"big", Kind::Integer, {}, 9223372036854775807LL, 9223372036854775807.0, {}},
      {"f", Kind::Number, {}, {}, 2.0, {}},  // written as a fraction: not a whole number
      {"s", Kind::Text, {}, {}, {}, "héllo"},
      {"a", Kind::Array, {}, {}, {}, {}},
      {"o", Kind::Object, {}, {}, {}, {}},
      {"n", Kind::Null, {}, {}, {}, {}},
      {"absent", Kind::Missing, {}, {}, {}, {}},
  };
  // The expected results of the ...Or reads come from the same optionals, so a value of the wrong
  // kind, null and an absent key must all yield the fallback.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const JsonValue v = r[c.key];
    EXPECT_EQ(v.kind(), c.kind);
    EXPECT_EQ(v.exists(), c.kind != Kind::Missing);
    EXPECT_EQ(v.boolean(), c.boolean);
    EXPECT_EQ(v.integer(), c.integer);
    EXPECT_EQ(v.number(), c.number);
    EXPECT_EQ(v.text(), c.text);
    EXPECT_EQ(v.textOr("d"), c.text.value_or("d"));
    EXPECT_EQ(v.integerOr(42), c.integer.value_or(42));
    EXPECT_EQ(v.boolOr(false), c.boolean.value_or(false));
  }
  // "u" counts as an integer by kind although integer() gives nothing for it, so isInteger() does
  // not promise that integer() has a value.
  EXPECT_TRUE(r["u"].isInteger() && r["f"].isNumber() && !r["f"].isInteger());
}

// A lookup that does not fit the value gives a missing value instead of failing, and a missing
// value accepts further lookups. That is why a long chain needs one check at its end.
TEST(Json, LookupsOnTheWrongShapeGiveMissingValues) {
  const JsonDocument doc = JsonDocument::parse(R"({"list": [10, {"x": 1}], "n": null, "s": "t"})");
  const JsonValue r = doc.root();
  EXPECT_FALSE(r["list"]["x"].exists()) << "a key of an array";
  EXPECT_FALSE(r["s"]["x"].exists()) << "a key of a text";
  EXPECT_FALSE(r["n"]["x"].exists()) << "a key of null";
  EXPECT_FALSE(r["list"].at(2).exists()) << "past the end";
  EXPECT_FALSE(r.at(0).exists()) << "an index of an object";
  EXPECT_EQ(r["list"].at(1)["x"].integer(), 1);
  EXPECT_TRUE(r.has("n")) << "null is there";
  EXPECT_FALSE(r.has("absent"));
  EXPECT_FALSE(r["absent"]["deeper"].at(3)["still"].exists());
}

TEST(Json, IteratesArraysAndMembers) {
  const JsonDocument doc = JsonDocument::parse(R"({"b": [1, "x", null], "a": 2, "c": {}})");
  std::vector<Kind> kinds;
  for (JsonValue v : doc.root()["b"]) kinds.push_back(v.kind());
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Integer, Kind::Text, Kind::Null}));
  int steps = 0;
  // Both loops must run zero times. Counting exists() alone would overlook a missing value being
  // handed out, but any real member would raise the count.
  for (JsonValue v : doc.root()) steps += v.exists();  // an object is not iterated as an array
  for (JsonValue v : doc.root()["missing"]) steps += v.exists();
  EXPECT_EQ(steps, 0);
  std::vector<std::string> keys;
  // Members arrive sorted by key, not in document order: b, a, c in the text becomes a, b, c here.
  for (auto& [key, value] : doc.root().members()) keys.push_back(key + "=" + value.dump());
  EXPECT_EQ(keys, (std::vector<std::string>{"a=2", "b=[1,\"x\",null]", "c={}"}));
  // size() counts an object's members too, and is zero for a plain value such as the number 2.
  EXPECT_EQ(doc.root().size(), 3u);
  EXPECT_EQ(doc.root()["a"].size(), 0u);
  EXPECT_EQ(doc.root()["a"].members().size(), 0u);
}

// Spaces go and keys are sorted, so z before a comes out as a before z. A missing value dumps as
// empty text, whereas a null inside a document dumps as null.
TEST(Json, DumpsCompactTextForLogLines) {
  const JsonDocument doc = JsonDocument::parse("{ \"z\" : [ 1 , 2.5 ], \"a\" : \"q\\\"\" }");
  EXPECT_EQ(doc.root().dump(), R"({"a":"q\"","z":[1,2.5]})");
  EXPECT_EQ(JsonValue().dump(), "");
}

TEST(Json, ADamagedDocumentSaysWhereAndHasNoRoot) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Columns count from one and point at the character that broke the parse, or one past the end
  // when the text stops early: {"a": 1 has seven characters, hence column 8. In {"a": tru} the
  // closing brace is the tenth character, found where the e was due. 1e999 is well-formed but
  // exceeds the largest double, about 1.8e308.
  const Case cases[] = {
      {"", "line 1, column 1"},
      {"{\"a\": 1", "line 1, column 8"},
      {"{\"a\": tru}", "line 1, column 10"},
      {"[1, 2]\n]", "line 2, column 1"},  // trailing garbage
      {"{\"a\": \"\xff\"}", "ill-formed UTF-8"},
      {"[1e999]", "number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonDocument doc = JsonDocument::parse(c.text);
    EXPECT_FALSE(doc.ok());
    EXPECT_NE(doc.error().find(c.says), std::string::npos) << doc.error();
    EXPECT_EQ(doc.error().find("json.exception"), std::string::npos) << "no library prefix";
    // With no root, lookups on a failed document give missing values, so a reader that skips ok()
    // gets fallbacks.
    EXPECT_FALSE(doc.root().exists());
    EXPECT_FALSE(doc.root()["a"].exists());
  }
  EXPECT_TRUE(JsonDocument::parse("null").ok()) << "null alone is a document";
  EXPECT_TRUE(JsonDocument::parse("null").root().isNull());
}

// The value is taken before the move and read after it, so it must not depend on the address of
// the JsonDocument object it came from.
TEST(Json, ValuesStayValidWhenTheDocumentMoves) {
  JsonDocument doc = JsonDocument::parse(R"({"k": [5]})");
  const JsonValue k = doc.root()["k"];
  JsonDocument moved = std::move(doc);
  EXPECT_EQ(k.at(0).integer(), 5);
  EXPECT_EQ(moved.root()["k"].at(0).integer(), 5);
}

}  // namespace
