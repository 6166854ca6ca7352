#pragma once
// Remote settings: a small set of text values fetched from a server when the game starts.
//
// The document is one flat JSON object of text values, {"in_active": "1", "in_link": "..."}.
// Anything else (not JSON, not an object, a value that is not a text, a body over the size
// cap) is rejected with a log line and leaves the values as they were.
//
// Origins of the configuration a fetch ends with:
//   Remote   ("fresh")    fetched and accepted in this run
//   Cached   ("cached")   the fetch failed; the last good document (kept in the data folder
//                         from this or an earlier run) is in use
//   Default  ("defaults") nothing fetched and nothing cached; every read gives its fallback
//
// The custom user identifier travels in the request header "X-User-Id" (a header rather than
// a query parameter: it needs no escaping and stays out of access logs). An identifier with
// control characters is not sent. No user or app attributes are sent.
// The service's assignment identifier of a fetched configuration is the response header
// "X-Assignment-Id" (empty when the server sends none); it is cached with the values.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class HttpClient;
class MainThreadQueue;

enum class ConfigOrigin { Default, Cached, Remote };
const char* toString(ConfigOrigin origin);  // "defaults", "cached", "fresh"

struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::Default;
};

using RemoteValues = std::map<std::string, std::string, std::less<>>;

class RemoteSettingsService {
 public:
  using FetchHandler = std::function<void(const ConfigResponse&)>;
  virtual ~RemoteSettingsService() = default;
  // Handlers run in the order added, once per fetch.
  virtual void onFetchCompleted(FetchHandler handler) = 0;
  virtual void setCustomUserId(std::string id) = 0;
  virtual void fetchConfigs() = 0;

  // The configuration in use.
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;
  virtual std::string assignmentId() const = 0;
  virtual ConfigOrigin origin() const = 0;
};

// The document parser (shared with the fuzz target). On failure `why` says what was wrong.
std::optional<RemoteValues> parseRemoteSettingsDocument(std::string_view text, std::string* why = nullptr);

// The cache file's text: {"assignment_id": "...", "values": {<a document as above>}}. Reading
// gives nothing (and `why`) for a text that is not that. Texts that are not UTF-8 are written
// with U+FFFD in their place; any other cache reads back as written.
struct RemoteSettingsCache {
  RemoteValues values;
  std::string assignmentId;
};
std::string writeRemoteSettingsCache(const RemoteSettingsCache& cache);
std::optional<RemoteSettingsCache> parseRemoteSettingsCache(std::string_view text,
                                                            std::string* why = nullptr);

constexpr const char* kRemoteSettingsCacheFileName = "remote_settings.json";

struct HttpRemoteSettingsConfig {
  std::string url;                  // the setting remote_settings_url; empty: nothing is fetched
  std::filesystem::path cacheFile;  // usually <data folder>/remote_settings.json
  double timeoutSeconds = 5;
  size_t maxBytes = 64 * 1024;
  // Where the completion handlers run: posted to this queue (the main thread) when set,
  // otherwise on the HTTP worker thread (or inside fetchConfigs when nothing is fetched).
  std::shared_ptr<MainThreadQueue> completeOn;
};

class HttpRemoteSettings : public RemoteSettingsService {
 public:
  explicit HttpRemoteSettings(HttpRemoteSettingsConfig config);
  ~HttpRemoteSettings() override;  // abandons a fetch in flight; its handlers never run

  void onFetchCompleted(FetchHandler handler) override;
  void setCustomUserId(std::string id) override;
  void fetchConfigs() override;

  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::string> keys() const override;
  std::string assignmentId() const override;
  ConfigOrigin origin() const override;

 private:
  using Document = RemoteSettingsCache;
  void finish(ConfigOrigin origin);
  ConfigOrigin fallBack();  // lock held
  void writeCache(const Document& doc) const;
  std::optional<Document> readCache() const;

  HttpRemoteSettingsConfig config_;
  mutable std::mutex mutex_;
  std::vector<FetchHandler> handlers_;
  std::string userId_;
  Document current_;
  bool haveGood_ = false;  // current_ came from a fetch or the cache
  ConfigOrigin origin_ = ConfigOrigin::Default;
  std::unique_ptr<HttpClient> http_;  // last: its worker stops before the members above go
};

// Test double: the test decides the values and when, and with which origin, a fetch ends.
class FakeRemoteSettings : public RemoteSettingsService {
 public:
  void onFetchCompleted(FetchHandler handler) override;
  void setCustomUserId(std::string id) override;
  void fetchConfigs() override;  // recorded; completes only when the test says
  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::string> keys() const override;
  std::string assignmentId() const override;
  ConfigOrigin origin() const override;

  void setValues(RemoteValues values, std::string assignmentId = "");
  // Runs the handlers on the calling thread with this origin.
  void completeFetch(ConfigOrigin origin);
  int fetchCount() const;
  std::string customUserId() const;
  // The user id at the time of each fetch, in order.
  std::vector<std::string> userIdsAtFetch() const;

 private:
  mutable std::mutex mutex_;
  std::vector<FetchHandler> handlers_;
  RemoteValues values_;
  std::string assignmentId_, userId_;
  std::vector<std::string> fetches_;
  ConfigOrigin origin_ = ConfigOrigin::Default;
};

}  // namespace eng
