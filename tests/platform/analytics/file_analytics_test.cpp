// Analytics events as JSON lines in the data folder, and uploaded when an endpoint is set.
#include "platform/analytics/file_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "platform/log/log.h"
#include "tests/platform/net/loopback_http_server.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;
using testnet::LoopbackHttpServer;

// Gives each test a folder of its own, named after the process id and the test, so that test
// processes running side by side do not share an analytics file. The settings write there and
// lines() reads the result back.
class FileAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("slime_analytics_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, since events are appended
    // and old lines would change the counts.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Reads the file anew on each call and strips the newlines. A missing file gives an empty list.
  std::vector<std::string> lines() const {
    std::ifstream in(dir / kAnalyticsFileName);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  FileAnalyticsSettings settings() const {
    FileAnalyticsSettings s;
    s.file = dir / kAnalyticsFileName;
    return s;
  }
  fs::path dir;
};

TEST_F(FileAnalyticsTest, AppendsOneParseableLinePerEvent) {
  {
    std::ofstream(dir / kAnalyticsFileName) << R"({"name":"earlier run"})"
                                            << "\n";
  }
  FileAnalyticsSettings s = settings();
  // A fixed clock makes the whole line comparable: 1740821412345 ms after the epoch is
  // 09:30:12.345 UTC on 1 March 2025.
  s.now = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1740821412345)); };
  FileAnalytics analytics(s);
  analytics.customEvent("Game", {{"Type", "Helix"}, {"Other", ""}});
  // The quote and the newline must be escaped, or one event would spread over two lines. The bytes
  // ff and fe are not valid UTF-8 and must not stop the event from being written.
  analytics.customEvent("Gallery", {{"Type", "Gallery \"Unlock\"\n"}, {"Other", "\xff\xfe bad utf-8"}});
  analytics.customEvent("Plain");

  auto got = lines();
  ASSERT_EQ(got.size(), 4u) << "appended after what was there";
  EXPECT_EQ(got[0], R"({"name":"earlier run"})");
  // The keys come out in alphabetical order, so Other stands before Type although Type was passed
  // first.
  EXPECT_EQ(got[1],
            R"({"name":"Game","params":{"Other":"","Type":"Helix"},"time":"2025-03-01T09:30:12.345Z"})");
  auto second = nlohmann::json::parse(got[2]);
  EXPECT_EQ(second["name"], "Gallery");
  EXPECT_EQ(second["params"]["Type"], "Gallery \"Unlock\"\n");
  // Each invalid byte becomes one replacement character, ef bf bd in UTF-8, so two bad bytes give
  // two of them.
  EXPECT_EQ(second["params"]["Other"], "\xef\xbf\xbd\xef\xbf\xbd bad utf-8");
  auto third = nlohmann::json::parse(got[3]);
  // An event without parameters still carries an empty object, so a reader can rely on params
  // being there.
  EXPECT_TRUE(third["params"].is_object() && third["params"].empty());
}

TEST_F(FileAnalyticsTest, TimesAreIsoUtcWithMilliseconds) {
  FileAnalytics analytics(settings());
  analytics.customEvent("DIY", {{"Type", "Play DIY"}});
  auto j = nlohmann::json::parse(lines().at(0));
  EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)")));
  using std::chrono::system_clock;
  EXPECT_EQ(formatUtcTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
  // Times before the epoch must round down to the earlier second: -1 ms is second -1 plus 999 ms,
  // not second 0 minus 1 ms.
  EXPECT_EQ(formatUtcTime(system_clock::time_point(std::chrono::milliseconds(-1))),
            "1969-12-31T23:59:59.999Z");
}

TEST_F(FileAnalyticsTest, AWriteFailureIsLoggedAndTheGameGoesOn) {
  FileAnalyticsSettings s = settings();
  // The parent folder does not exist and is not created, so opening the file fails.
  s.file = dir / "missing-folder" / kAnalyticsFileName;
  FileAnalytics analytics(s);
  log::setQuiet(true);
  log::Capture capture;
  analytics.customEvent("Game", {{"Type", "x"}});
  FileAnalyticsSettings full = settings();
  // On Linux this device opens normally and refuses every write as if the disk were full, which
  // reaches the write error rather than the open error.
  full.file = "/dev/full";
  FileAnalytics(full).customEvent("Game", {{"Type", "x"}});
  log::setQuiet(false);
  EXPECT_TRUE(capture.contains("analytics: could not open"));
  EXPECT_TRUE(capture.contains("analytics: could not write /dev/full"));
}

TEST_F(FileAnalyticsTest, PostsEachEventToTheEndpointAndLogsFailures) {
  // Atomic because the reply handler reads it while uploads run and the test changes it in
  // between.
  std::atomic<int> status{200};
  LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
    LoopbackHttpServer::Reply r;
    r.status = status;
    return r;
  });
  FileAnalyticsSettings s = settings();
  s.endpoint = server.url("/collect");
  log::setQuiet(true);
  log::Capture capture;
  {
    FileAnalytics analytics(s);
    analytics.customEvent("Game", {{"Type", "Helix"}, {"Other", ""}});
    analytics.customEvent("DIY", {{"Type", "Play DIY"}, {"Other", ""}});
    // Waits up to 2 s (200 times 10 ms) for both uploads, so that the switch to status 500 is
    // meant for the third event.
    for (int i = 0; i < 200 && server.requests().size() < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    status = 500;
    analytics.customEvent("Gallery", {{"Type", "Play Gallery"}, {"Other", ""}});
    // The failure has to be logged before the block ends, as destroying the analytics object does
    // not wait for an upload to finish.
    for (int i = 0; i < 200 && !capture.contains("upload failed"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  log::setQuiet(false);
  auto sent = server.requests();
  auto written = lines();
  ASSERT_EQ(sent.size(), 3u);
  ASSERT_EQ(written.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].method, "POST");
    EXPECT_EQ(sent[i].target, "/collect");
    // The upload carries the same text as the line in the file, in the same order.
    EXPECT_EQ(sent[i].body, written[i]);
  }
  EXPECT_TRUE(capture.contains("analytics: upload failed: HTTP 500"));
}

TEST_F(FileAnalyticsTest, AStalledEndpointDropsUploadsBeyondTheBoundButKeepsEveryLine) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    LoopbackHttpServer::Reply r;
    r.hang = true;
    return r;
  });
  FileAnalyticsSettings s = settings();
  s.endpoint = server.url("/collect");
  // With the first upload hanging, ten events cannot fit into a queue of two, so some uploads must
  // be dropped.
  s.maxQueuedUploads = 2;
  s.uploadTimeoutSeconds = 30;
  log::setQuiet(true);
  log::Capture capture;
  {
    FileAnalytics analytics(s);
    for (int i = 0; i < 10; ++i) analytics.customEvent("Game", {{"Type", std::to_string(i)}});
  }  // leaves at once although the first upload hangs
  log::setQuiet(false);
  // Writing the file does not depend on the upload, so a dropped upload loses no line.
  EXPECT_EQ(lines().size(), 10u);
  EXPECT_TRUE(capture.contains("analytics: upload queue full"));

  s.endpoint = "file:///tmp/x";
  log::Capture refused;
  log::setQuiet(true);
  FileAnalytics(s).customEvent("Game");
  log::setQuiet(false);
  EXPECT_TRUE(refused.contains("analytics: endpoint is not an http or https address"));
}

}  // namespace
