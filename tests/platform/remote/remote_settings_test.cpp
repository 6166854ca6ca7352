// Remote settings against a real HTTP server on the loopback address: what each answer of the
// server leaves in use, with and without the cache of an earlier run.
#include "platform/remote/remote_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/log/log.h"
#include "platform/task/main_thread_queue.h"
#include "tests/platform/net/loopback_http_server.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;
using testnet::LoopbackHttpServer;

// Runs HttpRemoteSettings against a loopback server whose answer each test chooses, and checks
// whether the values in use are Remote, Cached or Default. The fixture's fetch() registers a
// handler, starts the request and drains the queue until the handler has run. config() points
// services at one cache file in the test's own directory, so a second service object plays a later
// run of the game, and earlierGoodRun() fills that file beforehand. The document parser and the
// fake service are tested at the end without a server.
const char* kGoodDocument =
    R"({"in_target_id": "com.example.tower", "in_link": "https://store.example/tower", "in_icon": "https://cdn.example/i.png", "in_title": "Tower", "in_active": " 1 "})";

LoopbackHttpServer::Reply reply(int status, std::string body) {
  LoopbackHttpServer::Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // directories. Process ids come round again, so leftovers under the same name are deleted
    // before the directory is made.
    dir = fs::temp_directory_path() / ("slime_remote_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Quiet is a global switch; TearDown turns it off again for the tests that follow.
    log::setQuiet(true);
  }
  void TearDown() override {
    log::setQuiet(false);
    fs::remove_all(dir);
  }

  HttpRemoteSettingsConfig config(std::string url) {
    HttpRemoteSettingsConfig c;
    c.url = std::move(url);
    // The same path for services made by one test: this file is all that passes from an earlier
    // run to a later one.
    c.cacheFile = dir / kRemoteSettingsCacheFileName;
    // Short enough for the hanging server to fail well inside the 3 s that the failure test
    // allows.
    c.timeoutSeconds = 0.4;
    // Room for the good document, but not for the one with a title of 2000 characters.
    c.maxBytes = 1024;
    c.completeOn = queue;
    return c;
  }

  // One fetch as the game makes it; waits (bounded) for the handler on this, the main, thread.
  ConfigOrigin fetch(RemoteSettingsService& s, const std::string& userId = "some-user-id") {
    std::optional<ConfigOrigin> got;
    // As in the picture tests, the handler must run on the thread that drains the queue, so that
    // thread's id is captured when the handler is registered.
    s.onFetchCompleted([&, main = std::this_thread::get_id()](const ConfigResponse& r) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      // The first completion decides; another one during the same wait would not replace it.
      if (!got) got = r.origin;
    });
    // The id goes out with the request, so it has to be set before the fetch starts.
    s.setCustomUserId(userId);
    s.fetchConfigs();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
      queue->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(got) << "no completion within 10 s";
    // After a timeout the caller gets Default, but the check above has already failed the test.
    return got.value_or(ConfigOrigin::Default);
  }

  // A run of the game with a good fetch, leaving the cache behind.
  void earlierGoodRun(LoopbackHttpServer& server) {
    // This handler stays in place afterwards, so a test that wants another answer has to set its
    // own after this call.
    server.setHandler([](auto&) {
      auto r = reply(200, kGoodDocument);
      r.headers = {{"X-Assignment-Id", "assign-7"}};
      return r;
    });
    // The service is destroyed on return; what it leaves is the cache file and one recorded
    // request.
    HttpRemoteSettings earlier(config(server.url("/config")));
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_EQ(fetch(earlier), ConfigOrigin::Remote);
  }

  fs::path dir;
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};

TEST_F(RemoteSettingsTest, AGoodDocumentIsFreshSentWithTheUserIdAndCached) {
  LoopbackHttpServer server([](auto&) {
    auto r = reply(200, kGoodDocument);
    r.headers = {{"X-Assignment-Id", "assign-7"}};
    return r;
  });
  HttpRemoteSettings s(config(server.url("/config")));
  EXPECT_EQ(fetch(s), ConfigOrigin::Remote);
  EXPECT_EQ(s.origin(), ConfigOrigin::Remote);
  EXPECT_STREQ(toString(s.origin()), "fresh");
  // The spaces around the 1 are in the document and must survive: values are handed out untrimmed.
  EXPECT_EQ(s.getString("in_active"), " 1 ");
  EXPECT_EQ(s.getString("in_link"), "https://store.example/tower");
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
  EXPECT_EQ(s.keys().size(), 5u);
  EXPECT_EQ(s.assignmentId(), "assign-7");
  auto sent = server.requests();
  // Guards the indexing of sent[0] below, and shows that one fetch makes one request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].target, "/config");
  // The recorded header names are looked up in lower case.
  EXPECT_EQ(sent[0].headers["x-user-id"], "some-user-id");
  EXPECT_TRUE(fs::exists(dir / kRemoteSettingsCacheFileName));
}

TEST_F(RemoteSettingsTest, EveryFailureFallsBackToTheCacheOrTheDefaults) {
  struct Case {
    const char* what;
    LoopbackHttpServer::Reply answer;
    // A fragment of the line that must be logged, which tells a failed transfer from a document
    // that arrived but was rejected.
    const char* logged;
  };
  // The body does not matter here: with hang set, the fetch is expected to end by its own timeout.
  auto hang = reply(200, "");
  hang.hang = true;
  // Some answers are wrong in one respect only. The 500 carries the good document, so the status
  // alone must rule it out; the oversized one is valid JSON, so only its length counts against it;
  // the malformed one lacks just its closing brace.
  const Case cases[] = {
      {"404", reply(404, "{}"), "remote settings: fetch failed: HTTP 404"},
      {"500", reply(500, kGoodDocument), "remote settings: fetch failed: HTTP 500"},
      {"timeout", hang, "remote settings: fetch failed:"},
      {"malformed", reply(200, R"({"in_active": "1")"), "rejected the fetched document: not JSON"},
      {"not an object", reply(200, R"(["in_active", "1"])"),
       "rejected the fetched document: not a JSON object"},
      {"not a text", reply(200, R"({"in_active": 1})"), "the value of 'in_active' is not a text"},
      {"nested", reply(200, R"({"in_active": {"v": "1"}})"), "the value of 'in_active' is not a text"},
      {"oversized", reply(200, "{\"in_title\": \"" + std::string(2000, 'x') + "\"}"),
       "fetch failed: response larger"},
      {"empty", reply(200, ""), "rejected the fetched document: not JSON"},
  };
  for (bool withCache : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withCache ? " with a cache" : " without a cache"));
      // The cases share one directory, so the cache of the previous case has to go, or a case
      // without a cache would find one.
      fs::remove(dir / kRemoteSettingsCacheFileName);
      LoopbackHttpServer server([](auto&) { return reply(404, ""); });
      if (withCache) earlierGoodRun(server);
      // Set after the earlier run, which installed its own handler on the same server.
      server.setHandler([&](auto&) { return c.answer; });

      // Made after the earlier run, so it holds only lines logged from this point on.
      log::Capture capture;
      HttpRemoteSettings s(config(server.url("/config")));
      auto t0 = std::chrono::steady_clock::now();
      ConfigOrigin origin = fetch(s);
      // The bound lies between the 0.4 s timeout and the 10 s wait in fetch(), so a timeout
      // setting that has no effect fails here.
      EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
      EXPECT_TRUE(capture.contains(c.logged)) << (capture.lines().empty() ? "" : capture.lines().back());
      if (withCache) {
        EXPECT_EQ(origin, ConfigOrigin::Cached);
        // The values and the assignment id must come from the file: this service has had no good
        // answer of its own.
        EXPECT_EQ(s.getString("in_target_id"), "com.example.tower");
        EXPECT_EQ(s.keys().size(), 5u);
        EXPECT_EQ(s.assignmentId(), "assign-7");
      } else {
        EXPECT_EQ(origin, ConfigOrigin::Default);
        EXPECT_TRUE(s.keys().empty());
        EXPECT_EQ(s.getString("in_active", "d"), "d");
      }
    }
  }
}

TEST_F(RemoteSettingsTest, ALaterFailedFetchKeepsThePreviousValues) {
  int served = 0;
  LoopbackHttpServer server(
      [&](auto&) { return ++served == 1 ? reply(200, kGoodDocument) : reply(200, "{oops"); });
  HttpRemoteSettings s(config(server.url("/config")));
  EXPECT_EQ(fetch(s), ConfigOrigin::Remote);
  // The values stay, but they are no longer those of the latest fetch, so the origin drops from
  // Remote to Cached.
  EXPECT_EQ(fetch(s), ConfigOrigin::Cached);
  EXPECT_EQ(s.getString("in_title"), "Tower");
  EXPECT_EQ(s.keys().size(), 5u);
}

TEST_F(RemoteSettingsTest, NoAddressMeansNoFetchAndTheDefaults) {
  LoopbackHttpServer server([](auto&) { return reply(200, kGoodDocument); });
  // A usable cache is on disk, so the Default below shows that without an address the cache is not
  // used either.
  earlierGoodRun(server);
  HttpRemoteSettings s(config(""));
  // The completion still has to arrive even though nothing is sent, as fetch() waits for it.
  EXPECT_EQ(fetch(s), ConfigOrigin::Default);
  EXPECT_EQ(server.requests().size(), 1u) << "only the earlier run asked";
  EXPECT_TRUE(s.keys().empty());
}

TEST_F(RemoteSettingsTest, ADamagedCacheIsIgnoredWithALogLine) {
  { std::ofstream(dir / kRemoteSettingsCacheFileName) << R"({"values": {"in_active": 1}})"; }
  // The cache prepared above is valid JSON with a number where a text belongs. The server fails as
  // well, so only the defaults remain.
  LoopbackHttpServer server([](auto&) { return reply(500, ""); });
  log::Capture capture;
  HttpRemoteSettings s(config(server.url("/config")));
  EXPECT_EQ(fetch(s), ConfigOrigin::Default);
  EXPECT_TRUE(capture.contains("is damaged"));
}

TEST_F(RemoteSettingsTest, AUserIdThatCouldSplitTheRequestIsNotSent) {
  LoopbackHttpServer server([](auto&) { return reply(200, "{}"); });
  HttpRemoteSettings s(config(server.url("/config")));
  log::Capture capture;
  // Only the header is left out: the fetch goes ahead, and the empty object it gets is a valid
  // document, hence Remote.
  EXPECT_EQ(fetch(s, "x\r\nX-Admin: yes"), ConfigOrigin::Remote);
  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].headers.count("x-user-id"), 0u);
  // The part after the line break must not turn up as a header of its own.
  EXPECT_EQ(sent[0].headers.count("x-admin"), 0u);
  EXPECT_TRUE(capture.contains("holds control characters"));
}

TEST(RemoteSettingsDocument, AcceptsOnlyAFlatObjectOfTexts) {
  // An empty object is a document without settings, which is different from the empty result of a
  // rejected text.
  EXPECT_EQ(parseRemoteSettingsDocument("{}")->size(), 0u);
  EXPECT_EQ(parseRemoteSettingsDocument(R"({"a": "", "b": "\u00e9"})")->at("b"), "\xc3\xa9");
  // The last two are easy to let through: text after a complete object, and the byte 0xff, which
  // cannot occur in UTF-8.
  for (const char* bad : {"", "null", "\"text\"", "[]", R"({"a": null})", R"({"a": true})", R"({"a": ["x"]})",
                          R"({"a": "x"} trailing)", "{\"a\": \"\xff\"}"})
    EXPECT_FALSE(parseRemoteSettingsDocument(bad)) << bad;
}

}  // namespace

namespace {

TEST(FakeRemoteSettings, RecordsTheFetchAndCompletesWithTheChosenOrigin) {
  eng::FakeRemoteSettings fake;
  std::vector<eng::ConfigOrigin> seen;
  fake.onFetchCompleted([&](const eng::ConfigResponse& r) { seen.push_back(r.origin); });
  fake.setCustomUserId("some-user-id");
  fake.fetchConfigs();
  // The id is recorded at the moment of the fetch, so the fake also shows whether it was set in
  // time.
  EXPECT_EQ(fake.userIdsAtFetch(), std::vector<std::string>{"some-user-id"});
  EXPECT_TRUE(seen.empty()) << "nothing completes until the test says";
  // Values are put in place before the completion, so a handler that reads them would find the new
  // ones.
  fake.setValues({{"in_active", "1"}}, "a-1");
  fake.completeFetch(eng::ConfigOrigin::Cached);
  // No queue is drained here: the fake calls the handler directly from completeFetch().
  EXPECT_EQ(seen, std::vector<eng::ConfigOrigin>{eng::ConfigOrigin::Cached});
  EXPECT_EQ(fake.origin(), eng::ConfigOrigin::Cached);
  EXPECT_EQ(fake.getString("in_active"), "1");
  EXPECT_EQ(fake.keys().size(), 1u);
}

}  // namespace
