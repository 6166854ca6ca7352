#pragma once
// A small HTTP client over libcurl for the remote settings, the icon download and the
// analytics upload. One worker thread per client runs the requests one after another.
//
// Every accepted request ends in exactly one callback, on the worker thread, unless the client
// is destroyed first (then the request in flight is cancelled and no further callback runs).
// Limits per request: a total timeout, and a size cap on the body — a response that declares
// or delivers more is abandoned at once (HttpError::TooLarge), never buffered whole.
// Only http and https are spoken, also when following a redirect (at most 3).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // refused if a value holds CR/LF
  std::optional<std::string> postBody;                       // set: POST with this body
  std::string contentType = "application/json";              // of the POST body
  double timeoutSeconds = 5.0;  // held to kMinTimeoutSeconds..kMaxTimeoutSeconds; NaN: 5
  size_t maxBytes = 1 << 20;
};

inline constexpr double kMinTimeoutSeconds = 0.001;
inline constexpr double kMaxTimeoutSeconds = 600;
// A request's timeout in milliseconds, clamped before the conversion (a setting may hold any
// number), with a log line when it had to be.
long timeoutMillis(double seconds);

enum class HttpError { None, Refused, Network, Timeout, TooLarge, Cancelled };
const char* toString(HttpError e);

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;  // 0 when no response arrived
  std::string body;
  std::string errorText;  // for the log: the transport error or "HTTP <status>"
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
  // A response arrived with a 2xx status.
  bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
  std::string header(std::string_view lowerCaseName) const;
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;
  struct Settings {
    size_t maxQueued = 16;  // requests waiting behind the one in flight
    std::string userAgent = "slimetoy/0.1";
  };

  HttpClient();
  explicit HttpClient(Settings settings);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any thread. False when the queue is full (the callback is never called): the caller drops
  // or retries. A malformed request is accepted and answered with HttpError::Refused.
  bool send(HttpRequest request, Callback done);
  bool get(std::string url, Callback done, double timeoutSeconds = 5.0, size_t maxBytes = 1 << 20);

 private:
  struct Job {
    HttpRequest request;
    Callback done;
  };
  void run();
  HttpResponse perform(const HttpRequest& request);

  Settings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::atomic<bool> stopping_{false};  // also read by the transfer's progress check
  std::thread thread_;                 // last: starts after the members above
};

}  // namespace eng
