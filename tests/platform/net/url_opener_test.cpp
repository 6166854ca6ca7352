// Only http and https addresses reach the desktop's handler, and they reach it as one
// argument, with no shell in between.
#include "platform/net/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/log/log.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// Runs one table through a recording opener, so no real handler starts, and checks three results
// for each row: the return value, the address handed on and the logged refusal.
TEST(UrlOpener, AcceptsOnlyWellFormedHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    std::string handedOn;  // empty: refused
  };
  // The row with an embedded NUL passes its length, 10, because a string built from the bare
  // literal would end after the 8 characters before the NUL.
  const Case cases[] = {
      {"https://store.example/app?id=slimetoy", "https://store.example/app?id=slimetoy"},
      {"http://ok.example", "http://ok.example"},
      {"HTTP://ok.example", "http://ok.example"},  // the scheme is case-insensitive
      {"HtTpS://ok.example/Path", "https://ok.example/Path"},
      {"https://user@host.example:8443/a#frag", "https://user@host.example:8443/a#frag"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"JavaScript://ok.example/%0Aalert(1)", ""},
      {"data:text/html;base64,PHNjcmlwdD4=", ""},
      {"ftp://ok.example/file", ""},
      {"intent://scan/#Intent;scheme=zxing;end", ""},
      {"--help", ""},  // an option to the handler, were it passed on
      {"http://x; rm -rf /", ""},  // blanks
      {"http://x\n/evil", ""},     // control characters
      {"http://x\t", ""},
      {std::string("http://x\0y", 10), ""},
      {"http://x/\x7f", ""},
      {"http://ex\xc2\xa0mple.com", ""},  // a non-breaking space (non-ASCII)
      {"http://x/`id`", ""},              // not a URL character
      {"http://x/\"quoted\"", ""},
      {"http://x/a|b", ""},
      {"http:ok.example", ""},  // no "//"
      {"http://", ""},          // no host
      {"http:///path", ""},
      {"http://user@/path", ""},
      {"http://:80/", ""},
      {" http://ok.example", ""},
      {"1http://ok.example", ""},
      {"//ok.example", ""},
      {"", ""},
      {"http", ""},
  };
  log::setQuiet(true);
  RecordingUrlOpener opener;
  for (const Case& c : cases) {
    // A fresh capture for each row, so that a refusal logged for an earlier address cannot satisfy
    // the check for this one.
    log::Capture capture;
    bool ok = opener.openUrl(c.url);
    EXPECT_EQ(ok, !c.handedOn.empty()) << c.url;
    if (ok) {
      EXPECT_EQ(opener.opened().back(), c.handedOn);
    } else {
      EXPECT_TRUE(capture.contains("url opener: refused to open")) << c.url;
    }
  }
  log::setQuiet(false);
  // Refused addresses count as requested too, so the total equals the number of rows.
  EXPECT_EQ(opener.requested().size(), std::size(cases));
}

class DesktopUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("slime_url_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    record = dir / "argv.txt";
    ::setenv("SLIME_ARGV_RECORD", record.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SLIME_ARGV_RECORD");
    // The tests in one process share this path, so a record left behind would look like a handler
    // start to the next test.
    fs::remove_all(dir);
  }
  // The recorder's arguments, waiting (bounded) for it to have run.
  std::vector<std::string> recorded() {
    // At most 200 waits of 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    // If the file never appears, the read leaves n at -1, the loop below does not run and the
    // result is empty.
    int n = -1;
    in >> n;
    // Skips the newline after the count; otherwise the first getline would return an empty
    // argument.
    in.ignore();
    std::vector<std::string> args;
    for (std::string line; n-- > 0 && std::getline(in, line);) args.push_back(line);
    return args;
  }
  fs::path dir, record;
  std::string recorder = std::string(SLIME_TEST_BINARY_DIR) + "/tests/argv_recorder";
};

TEST_F(DesktopUrlOpenerTest, HandsTheAddressOnAsOneArgumentWithoutAShell) {
  // Every shell metacharacter a URL may legally hold: a shell would split, substitute and run.
  const std::string url = "https://ok.example/a;touch$(echo%20pwned)&b='c'*!";
  DesktopUrlOpener opener(recorder);
  ASSERT_TRUE(opener.openUrl(url));
  // Comparing whole vectors also fails if the address arrives split or with extra arguments.
  EXPECT_EQ(recorded(), std::vector<std::string>{url});
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, RefusedAddressesNeverStartTheHandler) {
  DesktopUrlOpener opener(recorder);
  log::setQuiet(true);
  log::Capture capture;
  for (const char* url : {"file:///etc/passwd", "http://x; rm -rf /", "javascript:alert(document.cookie)"})
    EXPECT_FALSE(opener.openUrl(url)) << url;
  log::setQuiet(false);
  // Counted before the missing handler below adds its own message to the same capture.
  EXPECT_EQ(capture.lines().size(), 3u);
  EXPECT_TRUE(capture.contains(
      "url opener: refused to open 'file:///etc/passwd': scheme 'file' is not http or https"));
  // A file's absence cannot be waited for, so this gives a wrongly started recorder time to write.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(record));

  // The address used here is acceptable, so the failure comes from starting the handler and must
  // reach the caller as false.
  DesktopUrlOpener missing(dir.string() + "/no-such-handler");
  log::setQuiet(true);
  EXPECT_FALSE(missing.openUrl("https://ok.example"));
  log::setQuiet(false);
  EXPECT_TRUE(capture.contains("could not start"));
}

}  // namespace
