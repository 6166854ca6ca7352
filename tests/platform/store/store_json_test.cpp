// The one-line store format that `store list`, --dump-store and scripts read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "platform/store/key_value_store.h"

namespace {

using eng::formatStoreJson;
using eng::formatStoreValueJson;
using eng::StoreValue;

// The expected text is compared byte for byte, so a change in how a number or an escape is spelt
// fails here even if a JSON parser would read it the same way.
TEST(StoreJsonTest, ValuesInTheirJsonForm) {
  // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int, so its negation
  // would have a wider type. Infinity expects null because JSON has no spelling for it.
  const std::pair<StoreValue, const char*> cases[] = {
      {0, "0"},
      {-2147483647 - 1, "-2147483648"},
      // Reals always show they are reals.
      {3.0, "3.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {123456789012.0, "123456789012.0"},
      {1e300, "1e+300"},
      {2.5e-7, "2.5e-07"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::string("plain"), "\"plain\""},
      {std::string("q\"b\\n\nt\tc\x01"), R"("q\"b\\n\nt\tc\u0001")"},
      {std::string("\xC3\xA9t\xC3\xA9"), "\"\xC3\xA9t\xC3\xA9\""},
      {std::string(""), "\"\""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatStoreValueJson(value), text);
}

TEST(StoreJsonTest, AWholeStoreIsOneObjectOnOneLineThatReadsBack) {
  std::vector<eng::StoreEntry> entries = {{"Key_Coin", 125},
                                          {"Line\nKey", std::string("two\nlines")},
                                          {"Time_Play", 0.1},
                                          {"bad", std::string("\xFF")}};
  std::string line = formatStoreJson(entries);
  // The expectation joins three literals: a raw string keeps \n as a backslash and an n, so the
  // U+FFFD bytes must sit in an ordinary literal to be read as escapes.
  EXPECT_EQ(line, R"({"Key_Coin":125,"Line\nKey":"two\nlines","Time_Play":0.1,"bad":")"
                  "\xEF\xBF\xBD"  // bytes that are not UTF-8 become U+FFFD, so the line stays JSON
                  R"("})");
  EXPECT_EQ(line.find('\n'), std::string::npos);
  auto parsed = nlohmann::json::parse(line);
  EXPECT_TRUE(parsed["Key_Coin"].is_number_integer());
  EXPECT_TRUE(parsed["Time_Play"].is_number_float());
  EXPECT_EQ(parsed["Time_Play"].get<double>(), 0.1);
  EXPECT_EQ(formatStoreJson({}), "{}");
}

}  // namespace
