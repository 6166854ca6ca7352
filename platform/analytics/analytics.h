#pragma once
// Analytics: named custom events with text parameters, fire-and-forget. Nothing is reported
// back to the caller; failures are the service's to log.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using AnalyticsParams = std::map<std::string, std::string>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void customEvent(std::string_view name, const AnalyticsParams& params = {}) = 0;
};

// Test double: keeps every event in order.
class RecordingAnalytics : public Analytics {
 public:
  void customEvent(std::string_view name, const AnalyticsParams& params = {}) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), params});
  }
  std::vector<AnalyticsEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace eng
