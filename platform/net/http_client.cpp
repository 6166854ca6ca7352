/*
 * Queues HTTP requests from any thread and runs them one at a time on a worker thread. send() adds
 * a job and wakes run(), which takes it out, has perform() check the address and headers, passes
 * it to detail::transfer and hands the response to the callback. The mutex guards the queue;
 * stopping_ is atomic because the transfer also polls it without the lock.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/log/log.h"
#include "platform/net/http_transfer.h"

namespace eng {

long timeoutMillis(double seconds) {
  // Clamped while still a double: a setting of 1e308 must not reach the conversion to an
  // integer, which would be undefined and in practice leave a timeout of a millisecond.
  if (std::isnan(seconds)) seconds = HttpRequest{}.timeoutSeconds;
  // The lower bound also keeps 0 from reaching libcurl, where it means no timeout: 0 s becomes
  // 0.001 s, then 1 ms.
  const double clamped = std::clamp(seconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
  if (clamped != seconds) {
    char line[160];
    std::snprintf(line, sizeof line, "an HTTP timeout of %g s is outside %g to %g s; using %g s", seconds,
                  kMinTimeoutSeconds, kMaxTimeoutSeconds, clamped);
    log::warning(line);
  }
  return std::lround(clamped * 1000);
}

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only http(s) addresses, with no byte that could end a request line.
bool plausibleHttpUrl(std::string_view url) {
  std::string head = lower(url.substr(0, 8));
  if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool validHeader(const std::pair<std::string, std::string>& h) {
  if (h.first.empty()) return false;
  for (char c : h.first)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  // A line break in a value would start another header line, and a NUL would cut the text short
  // once it is passed on as a C string.
  return std::none_of(h.second.begin(), h.second.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

const char* toString(HttpError e) {
  switch (e) {
    case HttpError::None:
      return "none";
    case HttpError::Refused:
      return "refused";
    case HttpError::Network:
      return "network";
    case HttpError::Timeout:
      return "timeout";
    case HttpError::TooLarge:
      return "too large";
    case HttpError::Cancelled:
      return "cancelled";
  }
  return "none";
}

std::string HttpResponse::header(std::string_view name) const {
  // Names are compared exactly, so the argument must be lower case; of repeated headers the first
  // wins.
  for (auto& [k, v] : headers)
    if (k == name) return v;
  return {};
}

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : settings_(std::move(settings)) {
  thread_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the worker cannot test its wait condition, miss the notification
    // and then sleep forever while join() waits.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool HttpClient::send(HttpRequest request, Callback done) {
  {
    std::lock_guard lock(mutex_);
    // The job in flight has already left the queue, so a maxQueued of 16 allows 17 unfinished
    // requests.
    if (stopping_ || queue_.size() >= settings_.maxQueued) return false;
    queue_.push_back(Job{std::move(request), std::move(done)});
  }
  wake_.notify_one();
  return true;
}

bool HttpClient::get(std::string url, Callback done, double timeoutSeconds, size_t maxBytes) {
  HttpRequest r;
  r.url = std::move(url);
  r.timeoutSeconds = timeoutSeconds;
  r.maxBytes = maxBytes;
  return send(std::move(r), std::move(done));
}

void HttpClient::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked during the transfer and the callback, so other threads can queue meanwhile and a
    // callback may call send() itself.
    lock.unlock();
    HttpResponse response = perform(job.request);
    if (!stopping_ && job.done) job.done(std::move(response));
    // Frees the request and whatever the callback captured now, outside the lock, rather than
    // keeping them through the next wait.
    job = {};
    lock.lock();
  }
}

HttpResponse HttpClient::perform(const HttpRequest& req) {
  HttpResponse out;
  if (!plausibleHttpUrl(req.url)) {
    out.error = HttpError::Refused;
    out.errorText = "only http and https addresses are fetched";
    return out;
  }
  for (auto& h : req.headers)
    if (!validHeader(h)) {
      out.error = HttpError::Refused;
      out.errorText = "malformed request header '" + h.first + "'";
      return out;
    }

  // The context holds references to members; they outlive the call because the destructor joins
  // this thread first.
  return detail::transfer(req, {settings_.userAgent, stopping_});
}

}  // namespace eng
