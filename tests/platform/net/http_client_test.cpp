// The HTTP helper against a real server on the loopback address: statuses, limits, refusals,
// and a client that goes away while a request hangs.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>

#include "tests/platform/net/loopback_http_server.h"

namespace {

using namespace eng;
using testnet::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Sends and waits (bounded) for the one callback.
HttpResponse fetch(HttpClient& client, HttpRequest req) {
  // Shared with the callback because the wait below can give up first: a late answer then still
  // finds a live promise, where one on this stack would be gone. A second callback would make
  // set_value throw.
  auto promise = std::make_shared<std::promise<HttpResponse>>();
  auto result = promise->get_future();
  EXPECT_TRUE(client.send(std::move(req), [promise](HttpResponse r) { promise->set_value(std::move(r)); }));
  // The bound turns a lost callback into a failed test instead of a hung run. It is longer than
  // the default two-second timeout, so the client's own timeout reports first.
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "no callback within 10 s";
    return {};
  }
  return result.get();
}

LoopbackHttpServer::Reply reply(int status, std::string body,
                                std::vector<std::pair<std::string, std::string>> headers = {}) {
  LoopbackHttpServer::Reply r;
  r.status = status;
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

// The small default cap of 1024 bytes is what the size cases rely on: 1024 passes and 4096 does
// not.
HttpRequest request(std::string url, double timeout = 2, size_t maxBytes = 1024) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeoutSeconds = timeout;
  r.maxBytes = maxBytes;
  return r;
}

TEST(HttpClient, ReportsStatusesLimitsAndTransportFailures) {
  // Paths not listed fall through to a 64 KiB body sent without its length, so the client can only
  // notice the excess while reading. "/hang" takes the same way with hang set.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    if (r.target == "/ok") return reply(200, "hello");
    if (r.target == "/missing") return reply(404, "no such thing");
    if (r.target == "/broken") return reply(500, "oops");
    if (r.target == "/big") return reply(200, std::string(4096, 'x'));
    if (r.target == "/exact") return reply(200, std::string(1024, 'x'));
    if (r.target == "/redirect") return reply(302, "", {{"Location", "/ok"}});
    if (r.target == "/to-file") return reply(302, "", {{"Location", "file:///etc/passwd"}});
    LoopbackHttpServer::Reply other = reply(200, std::string(64 * 1024, 'x'));
    other.sendLength = false;  // /big-unannounced
    other.hang = r.target == "/hang";
    return other;
  });
  struct Case {
    std::string path;
    HttpError error;
    int status;
    bool ok;
    size_t bodySize;
  };
  // error tells whether the exchange worked and status what the server said, so a 404 has
  // HttpError::None yet is not ok(), and keeps its 13-byte body. Over the cap, the status stays
  // but the body is dropped, not cut. The allowed redirect ends with the status of its target, the
  // refused one with its own 302.
  const Case cases[] = {
      {"/ok", HttpError::None, 200, true, 5},
      {"/missing", HttpError::None, 404, false, 13},
      {"/broken", HttpError::None, 500, false, 4},
      {"/big", HttpError::TooLarge, 200, false, 0},              // declared too large
      {"/big-unannounced", HttpError::TooLarge, 200, false, 0},  // found too large while reading
      {"/exact", HttpError::None, 200, true, 1024},              // the cap itself is allowed
      {"/redirect", HttpError::None, 200, true, 5},
      {"/to-file", HttpError::Refused, 302, false, 0},  // no redirect off http(s)
  };
  HttpClient client;
  for (const Case& c : cases) {
    HttpResponse r = fetch(client, request(server.url(c.path)));
    EXPECT_EQ(r.error, c.error) << c.path << ": " << r.errorText;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.ok(), c.ok) << c.path;
    EXPECT_EQ(r.body.size(), c.bodySize) << c.path;
    if (c.status >= 400) {
      EXPECT_EQ(r.errorText, "HTTP " + std::to_string(c.status));
    }
  }

  // The limit of 3 s lies far above the 0.3 s timeout, to tolerate a slow machine, and well below
  // the 10 s after which fetch gives up.
  auto t0 = Clock::now();
  HttpResponse hung = fetch(client, request(server.url("/hang"), 0.3));
  EXPECT_EQ(hung.error, HttpError::Timeout) << hung.errorText;
  EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
}

// A timeout from a setting can be any number: it is held to a sane range before it becomes
// milliseconds, so 1e308 waits as long as the longest timeout, not a millisecond.
TEST(HttpClient, ATimeoutOfAnyNumberIsHeldToASaneRange) {
  struct Case {
    double seconds;
    long millis;
  };
  // The range is 1 ms to 600000 ms, ten minutes. Zero and negative values become 1, and NaN, which
  // no comparison can place in a range, gets 5000. Converting 1e308 directly would not work: times
  // 1000 it overflows to infinity, which has no integer value.
  const Case cases[] = {{1e308, 600000},
                        {std::numeric_limits<double>::infinity(), 600000},
                        {std::nan(""), 5000},
                        {-3, 1},
                        {0, 1},
                        {2.5, 2500}};
  for (const Case& c : cases) EXPECT_EQ(timeoutMillis(c.seconds), c.millis) << c.seconds;

  // The 0.2 s delay makes the clamp visible in a real transfer: had 1e308 collapsed to a
  // millisecond, this request would time out.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    LoopbackHttpServer::Reply slow = reply(200, "late but fine");
    slow.delaySeconds = 0.2;
    return slow;
  });
  HttpClient client;
  HttpResponse r = fetch(client, request(server.url("/slow"), 1e308));
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.body, "late but fine");
}

TEST(HttpClient, RefusesWhatIsNotPlainHttpAndCannotReachAClosedPort) {
  HttpClient client;
  // fetch expects send() to accept each of these, so the refusal must arrive through the callback
  // like any other result. Besides foreign schemes and an empty URL, the list has a raw space and
  // a line break, neither of which may stand in a URL.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "",
                          "http://127.0.0.1/a b", "http://127.0.0.1/\r\nX-Evil: 1"}) {
    HttpResponse r = fetch(client, request(url));
    EXPECT_EQ(r.error, HttpError::Refused) << url;
  }
  HttpRequest injected = request("http://127.0.0.1:1/");
  // A line break inside a header value would start a second header on the wire. Refused, rather
  // than the Network of a failed connection, shows that the request was stopped for its content.
  injected.headers = {{"X-User-Id", "a\r\nX-Admin: yes"}};
  EXPECT_EQ(fetch(client, injected).error, HttpError::Refused);

  // Taking the port of a server that has just gone gives a number that was free to use and now has
  // no listener, which a fixed port could not promise.
  int closedPort;
  {
    LoopbackHttpServer gone([](auto&) { return LoopbackHttpServer::Reply{}; });
    closedPort = gone.port();
  }
  HttpResponse r = fetch(client, request("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
  EXPECT_EQ(r.error, HttpError::Network);
  EXPECT_FALSE(r.errorText.empty());
}

TEST(HttpClient, SendsHeadersAndPostBodiesAndReadsResponseHeaders) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
    return reply(200, "{}", {{"X-Assignment-Id", "abc-1"}});
  });
  HttpClient client;
  HttpRequest req = request(server.url("/events"));
  req.headers = {{"X-User-Id", "some-user-id"}};
  req.postBody = R"({"name":"Game"})";
  HttpResponse r = fetch(client, req);
  ASSERT_TRUE(r.ok()) << r.errorText;
  // Header names are matched without regard to case: sent as X-Assignment-Id, found in lower case.
  // The recorded request headers below are looked up in lower case too.
  EXPECT_EQ(r.header("x-assignment-id"), "abc-1");
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  // Setting postBody is enough to turn the request into a POST, and the content type and user
  // agent are added by the client, since the request sets neither.
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, R"({"name":"Game"})");
  EXPECT_EQ(seen[0].headers["content-type"], "application/json");
  EXPECT_EQ(seen[0].headers["x-user-id"], "some-user-id");
  EXPECT_EQ(seen[0].headers["user-agent"], "slimetoy/0.1");
}

TEST(HttpClient, BoundsItsQueueAndStopsPromptlyWithARequestInFlight) {
  LoopbackHttpServer server([](auto&) {
    LoopbackHttpServer::Reply r;
    r.hang = true;
    return r;
  });
  // Declared outside the client's scope because the callbacks hold a reference to it; it has to
  // outlive the client.
  std::atomic<int> callbacks{0};
  auto t0 = Clock::now();
  {
    // The inner scope makes the client's destruction part of the measured time. Each request may
    // take 30 s, so finishing within 3 s proves that the destructor cancels instead of waiting.
    HttpClient client(HttpClient::Settings{.maxQueued = 2});
    int accepted = 0;
    for (int i = 0; i < 6; ++i)
      accepted += client.send(request(server.url("/slow"), 30), [&](HttpResponse) { ++callbacks; });
    // One may already be in flight: at most 2 waiting plus that one.
    EXPECT_GE(accepted, 2);
    // Three are accepted if the first request leaves the queue before the loop ends, two if it
    // does not. The other sends must return false.
    EXPECT_LE(accepted, 3);
    // Gives the client time to start a transfer, so that its destruction meets a request in flight
    // and not just a full queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }  // cancels the hanging transfer
  EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
  EXPECT_EQ(callbacks, 0) << "no callback once the client is going";
}

}  // namespace
