// Settings from assets/settings.json with command-line overrides over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace {

using eng::Settings;

// The capture is created before fromJson because the skipped-entry message is logged while the
// JSON is parsed. Quiet mode is switched on for the whole test and must be switched off again at
// the end.
TEST(Settings, TypedReadsWithDefaults) {
  eng::log::Capture log;
  eng::log::setQuiet(true);
  Settings s = Settings::fromJson(
      R"({"size": 1024, "hours": 24.5, "url": "https://example.org", "on": true, "big": 9999999999,
          "list": [1, 2], "none": null})",
      "test");
  // One stored number answers three getters: 1024 as an int, 1024.0 as a real and "1024" as text,
  // with no decimal point added.
  EXPECT_EQ(s.getInt("size", 1), 1024);
  EXPECT_DOUBLE_EQ(s.getReal("size"), 1024.0);
  EXPECT_EQ(s.getText("size"), "1024");
  EXPECT_DOUBLE_EQ(s.getReal("hours"), 24.5);
  EXPECT_EQ(s.getText("url"), "https://example.org");
  EXPECT_TRUE(s.getBool("on"));
  EXPECT_EQ(s.getText("on"), "true");
  EXPECT_EQ(s.getInt("missing", 7), 7);
  EXPECT_EQ(s.getText("missing", "x"), "x");
  EXPECT_FALSE(s.has("list")) << "arrays and null are not settings";
  EXPECT_FALSE(s.has("none"));
  EXPECT_TRUE(log.contains("setting 'list' in test is not text, a number or true/false; skipped"));

  EXPECT_EQ(s.getInt("big", 3), 3) << "out of int range gives the default, not a wrapped value";
  EXPECT_EQ(s.getInt("hours", 3), 3) << "24.5 is not a whole number";
  EXPECT_EQ(s.getInt("url", 3), 3);
  EXPECT_FALSE(s.getBool("url", false));
  eng::log::setQuiet(false);
  EXPECT_TRUE(log.contains("setting 'url' is 'https://example.org', not a whole number"));
}

TEST(Settings, OverridesWinOverTheFileAndLaterOverridesWin) {
  Settings s =
      Settings::fromJson(R"({"paint_texture_size": 1024, "store_page_url": "", "flag": false})", "test");
  ASSERT_TRUE(s.applyOverride("paint_texture_size=512"));
  ASSERT_TRUE(s.applyOverride("store_page_url=https://a.example/?x=1&y=2"));
  // The file already holds false for this name, so only an override that is both accepted and
  // understood as a boolean makes getBool true.
  ASSERT_TRUE(s.applyOverride("flag=yes"));
  ASSERT_TRUE(s.applyOverride("new_one=3.25"));
  ASSERT_TRUE(s.applyOverride("paint_texture_size=256"));
  EXPECT_EQ(s.getInt("paint_texture_size"), 256);
  EXPECT_EQ(s.getText("store_page_url"), "https://a.example/?x=1&y=2") << "only the first '=' splits";
  EXPECT_TRUE(s.getBool("flag"));
  EXPECT_DOUBLE_EQ(s.getReal("new_one"), 3.25);
  // Reading back with a non-empty default separates a stored empty text from a name that is not
  // set, which would give "fallback".
  ASSERT_TRUE(s.applyOverride("store_page_url="));
  EXPECT_EQ(s.getText("store_page_url", "fallback"), "") << "an empty override is a value";

  std::string why;
  EXPECT_FALSE(s.applyOverride("no_equals", &why));
  EXPECT_NE(why.find("NAME=VALUE"), std::string::npos);
  EXPECT_FALSE(s.applyOverride("=5", &why));
}

TEST(Settings, BadOrMissingFileGivesDefaultsAndOneLogLine) {
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  auto dir = std::filesystem::temp_directory_path() / ("slimetoy_settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the text is on disk before
  // loadFile reads it. The "a": 1 ahead of the cut-off lets the loop check that nothing from a
  // half-read file is kept: getInt("a", 9) must still give 9.
  std::ofstream(dir / "bad.json") << "{\"a\": 1,";
  std::ofstream(dir / "array.json") << "[1, 2]";
  eng::log::setQuiet(true);
  for (const char* name : {"bad.json", "array.json", "missing.json"}) {
    SCOPED_TRACE(name);
    // A new capture for each file makes the count of one line apply to that file alone.
    eng::log::Capture log;
    Settings s = Settings::loadFile(dir / name);
    EXPECT_TRUE(s.names().empty());
    EXPECT_EQ(s.getInt("a", 9), 9);
    EXPECT_EQ(log.lines().size(), 1u);
  }
  eng::log::setQuiet(false);
  std::filesystem::remove_all(dir);
}

TEST(Settings, TheShippedFileReads) {
  eng::log::Capture log;
  Settings s = Settings::loadFile(std::filesystem::path(SLIME_ASSETS_DIR) / "settings.json");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.getInt("paint_texture_size"), 1024);
  EXPECT_EQ(s.getText("currency_shop_template"), "Shop_Currency");
}

}  // namespace
