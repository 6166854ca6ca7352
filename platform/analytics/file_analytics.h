#pragma once
// The analytics service of the desktop build: each event is appended as one JSON line to a
// file in the data folder,
//   {"name":"Game","params":{"Other":"","Type":"Helix"},"time":"2025-03-01T09:30:12.345Z"}
// (params sorted by key, time in UTC), and, when an endpoint is set (the setting
// "analytics_url"), the same object is POSTed there as application/json on a worker thread
// with a short timeout. A failed write or upload is logged and never stops the game; uploads
// beyond the queue bound are dropped from the upload (the file keeps them).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/analytics.h"

namespace eng {

class HttpClient;

constexpr const char* kAnalyticsFileName = "analytics.jsonl";

struct FileAnalyticsSettings {
  std::filesystem::path file;  // usually <data folder>/analytics.jsonl
  std::string endpoint;        // empty: no upload
  double uploadTimeoutSeconds = 3;
  size_t maxQueuedUploads = 32;
  std::function<std::chrono::system_clock::time_point()> now = [] {
    return std::chrono::system_clock::now();
  };
};

// "2025-03-01T09:30:12.345Z"
std::string formatUtcTime(std::chrono::system_clock::time_point t);
// One event as its JSON line (without the newline). Bytes that are not UTF-8 become U+FFFD.
std::string formatAnalyticsLine(std::string_view name, const AnalyticsParams& params,
                                std::chrono::system_clock::time_point t);

class FileAnalytics : public Analytics {
 public:
  explicit FileAnalytics(FileAnalyticsSettings settings);
  ~FileAnalytics() override;  // an upload in flight is abandoned
  void customEvent(std::string_view name, const AnalyticsParams& params = {}) override;

 private:
  void upload(const std::string& line);
  FileAnalyticsSettings settings_;
  std::unique_ptr<HttpClient> http_;  // null when there is no endpoint
};

}  // namespace eng
