/*
 * Records each analytics event as one line of JSON appended to a local file and, when an http or
 * https endpoint is configured, also posts that line there. customEvent() formats the line, writes
 * it, then hands it to upload(), which queues the request without waiting for the reply. Failures
 * on either path end as log warnings, and neither path depends on the other succeeding.
 */
#include "platform/analytics/file_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/net/http_client.h"

namespace eng {

std::string formatUtcTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = std::time_t(ms / 1000);
  int frac = int(ms % 1000);
  // Division truncates toward zero, so -1 ms gives 0 s and -1; the shift makes it -1 s and 999,
  // printed as 1969-12-31T23:59:59.999Z.
  if (frac < 0) {  // before 1970: keep the fraction positive
    frac += 1000;
    --secs;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, frac);
  return buf;
}

std::string formatAnalyticsLine(std::string_view name, const AnalyticsParams& params,
                                std::chrono::system_clock::time_point t) {
  nlohmann::json j;
  j["name"] = std::string(name);
  j["params"] = nlohmann::json::object();
  for (auto& [k, v] : params) j["params"][k] = v;
  j["time"] = formatUtcTime(t);
  // Indent -1 keeps the object on one line, and line breaks inside values are escaped, so one
  // event stays one line. The replace handler substitutes invalid UTF-8, where the default would
  // throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

FileAnalytics::FileAnalytics(FileAnalyticsSettings settings) : settings_(std::move(settings)) {
  if (settings_.endpoint.empty()) return;
  std::string scheme = settings_.endpoint.substr(0, settings_.endpoint.find(':'));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") {
    log::warning("analytics: endpoint is not an http or https address; events are only written to " +
                 settings_.file.string());
    return;
  }
  http_ = std::make_unique<HttpClient>(HttpClient::Settings{.maxQueued = settings_.maxQueuedUploads});
}

FileAnalytics::~FileAnalytics() = default;

void FileAnalytics::customEvent(std::string_view name, const AnalyticsParams& params) {
  std::string line = formatAnalyticsLine(name, params, settings_.now());
  // One write() of the whole line on an O_APPEND descriptor: lines never interleave, and a
  // line is either there whole or (disk full) reported.
  std::string record = line + "\n";
  // Opened anew for each event, so a file moved or deleted between events is simply created again.
  int fd = ::open(settings_.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::warning("analytics: could not open " + settings_.file.string() + ": " + std::strerror(errno));
  } else {
    ssize_t n;
    // Only an interrupted write that wrote nothing is repeated; a short write is reported, not
    // continued.
    do n = ::write(fd, record.data(), record.size());
    while (n < 0 && errno == EINTR);
    if (n != ssize_t(record.size()))
      log::warning("analytics: could not write " + settings_.file.string() + ": " +
                   (n < 0 ? std::strerror(errno) : "short write"));
    ::close(fd);
  }
  if (http_) upload(line);
}

void FileAnalytics::upload(const std::string& line) {
  HttpRequest req;
  req.url = settings_.endpoint;
  req.postBody = line;
  req.timeoutSeconds = settings_.uploadTimeoutSeconds;
  req.maxBytes = 16 * 1024;  // the reply is not read; keep it small
  // The callback captures nothing, so it does not rely on this object still existing when the
  // reply arrives.
  bool queued = http_->send(std::move(req), [](HttpResponse r) {
    if (!r.ok()) log::warning("analytics: upload failed: " + r.errorText);
  });
  if (!queued) log::warning("analytics: upload queue full; event kept only in " + settings_.file.string());
}

}  // namespace eng
