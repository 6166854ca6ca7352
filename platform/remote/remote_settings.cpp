/*
 * Holds a set of text values that a server may replace and that outlive a failed fetch.
 * HttpRemoteSettings sends the request to the HTTP worker, where the body is parsed, saved to the
 * cache file and swapped in; a failure keeps the values in use or, when there are none, loads the
 * cache. Either way finish() then hands the origin to the registered handlers. One mutex guards
 * the values, user id and handler list, and it is released before handlers run. FakeRemoteSettings
 * offers the same interface without network or disk.
 */
#include "platform/remote/remote_settings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/task/main_thread_queue.h"

namespace eng {

using nlohmann::json;

const char* toString(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default:
      return "defaults";
    case ConfigOrigin::Cached:
      return "cached";
    case ConfigOrigin::Remote:
      return "fresh";
  }
  return "defaults";
}

// Accepts a document whole or not at all: {"a": "1", "b": 2} is refused because of b, and a is not
// kept. An empty object is valid and gives an empty set, which is not the same as nullopt.
std::optional<RemoteValues> parseRemoteSettingsDocument(std::string_view text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<RemoteValues> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("not a JSON object");
  RemoteValues values;
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) return fail("the value of '" + key + "' is not a text");
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

HttpRemoteSettings::HttpRemoteSettings(HttpRemoteSettingsConfig config)
    : config_(std::move(config)), http_(std::make_unique<HttpClient>(HttpClient::Settings{.maxQueued = 4})) {}

HttpRemoteSettings::~HttpRemoteSettings() {
  http_.reset();
}

void HttpRemoteSettings::onFetchCompleted(FetchHandler handler) {
  std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

void HttpRemoteSettings::setCustomUserId(std::string id) {
  // The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative there and count
  // as below 0x20.
  bool clean = std::none_of(id.begin(), id.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (!clean) {
    log::warning("remote settings: the user identifier holds control characters; it is not sent");
    // A refused id also replaces the earlier one, so the next fetch carries no id instead of a
    // stale one.
    id.clear();
  }
  std::lock_guard lock(mutex_);
  userId_ = std::move(id);
}

void HttpRemoteSettings::fetchConfigs() {
  if (config_.url.empty()) {
    // Without a URL neither the cache file nor origin_ is touched; the handlers just get Default.
    finish(ConfigOrigin::Default);
    return;
  }
  HttpRequest req;
  req.url = config_.url;
  req.timeoutSeconds = config_.timeoutSeconds;
  req.maxBytes = config_.maxBytes;
  {
    std::lock_guard lock(mutex_);
    if (!userId_.empty()) req.headers.emplace_back("X-User-Id", userId_);
  }
  bool queued = http_->send(std::move(req), [this](HttpResponse r) {
    // On the HTTP worker; the client (and so this callback) never outlives the service.
    ConfigOrigin origin;
    std::string why;
    std::optional<RemoteValues> values;
    if (!r.ok()) {
      log::warning("remote settings: fetch failed: " + r.errorText);
    } else if (!(values = parseRemoteSettingsDocument(r.body, &why))) {
      log::warning("remote settings: rejected the fetched document: " + why);
    }
    if (values) {
      Document doc{std::move(*values), r.header("x-assignment-id")};
      // The file is written before the lock is taken, so slow disk work does not hold up readers,
      // and before doc is moved from.
      writeCache(doc);
      std::lock_guard lock(mutex_);
      current_ = std::move(doc);
      haveGood_ = true;
      origin_ = origin = ConfigOrigin::Remote;
    } else {
      std::lock_guard lock(mutex_);
      origin = fallBack();
    }
    finish(origin);
  });
  // For a refused request the fallback and finish() run here, on the thread that called
  // fetchConfigs(), so this attempt still ends with a completion.
  if (!queued) {
    log::warning("remote settings: too many fetches waiting; this one is skipped");
    ConfigOrigin origin;
    {
      std::lock_guard lock(mutex_);
      origin = fallBack();
    }
    finish(origin);
  }
}

// Values already held win over the file, which is read only while nothing good is loaded. If a
// second fetch fails after an accepted one, the values stay but origin_ goes from Remote to
// Cached. The caller holds mutex_, so readCache() must not lock it.
ConfigOrigin HttpRemoteSettings::fallBack() {
  if (!haveGood_) {
    if (auto cached = readCache()) {
      current_ = std::move(*cached);
      haveGood_ = true;
    }
  }
  origin_ = haveGood_ ? ConfigOrigin::Cached : ConfigOrigin::Default;
  return origin_;
}

void HttpRemoteSettings::finish(ConfigOrigin origin) {
  std::vector<FetchHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    // Copied so that handlers run unlocked: std::mutex is not recursive, and a handler calling
    // getString() would otherwise deadlock.
    handlers = handlers_;
  }
  // The closure owns its handlers and origin and does not capture this, so a posted completion
  // does not need the service to still exist.
  auto run = [handlers = std::move(handlers), origin] {
    ConfigResponse response{origin};
    for (auto& h : handlers)
      if (h) h(response);
  };
  if (config_.completeOn)
    config_.completeOn->post(std::move(run));
  else
    run();
}

void HttpRemoteSettings::writeCache(const Document& doc) const {
  if (config_.cacheFile.empty()) return;
  // Written beside and renamed over, so a crash mid-write never leaves half a cache.
  std::filesystem::path tmp = config_.cacheFile;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << writeRemoteSettingsCache(doc);
    // The stream state also remembers a failed open or write, so this one test covers those as
    // well as the flush.
    if (!out.flush()) {
      log::warning("remote settings: could not write the cache " + tmp.string());
      std::error_code ec;
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  // The block above has closed the stream, so a finished file is renamed. If the rename fails, the
  // previous cache stays.
  std::error_code ec;
  std::filesystem::rename(tmp, config_.cacheFile, ec);
  if (ec)
    log::warning("remote settings: could not write the cache " + config_.cacheFile.string() + ": " +
                 ec.message());
}

std::string writeRemoteSettingsCache(const RemoteSettingsCache& cache) {
  json j;
  j["assignment_id"] = cache.assignmentId;
  j["values"] = json::object();
  for (auto& [k, v] : cache.values) j["values"][k] = v;
  // The default strict handler would throw on invalid UTF-8. Fetched values have passed the JSON
  // parser, but the assignment id comes from a response header.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<RemoteSettingsCache> parseRemoteSettingsCache(std::string_view text, std::string* why) {
  json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) {
    if (why) *why = "not a cache document";
    return std::nullopt;
  }
  // Turning the inner object back into text puts the cache through the same check as a fetched
  // document, so one non-text value voids it.
  auto values = parseRemoteSettingsDocument(j["values"].dump(), why);
  if (!values) return std::nullopt;
  auto id = j.find("assignment_id");
  return RemoteSettingsCache{std::move(*values),
                             id != j.end() && id->is_string() ? id->get<std::string>() : ""};
}

std::optional<HttpRemoteSettings::Document> HttpRemoteSettings::readCache() const {
  if (config_.cacheFile.empty()) return std::nullopt;
  std::error_code ec;
  // The size is checked before anything is read into memory. With the default maxBytes of 65536
  // the limit is 132096 bytes.
  auto size = std::filesystem::file_size(config_.cacheFile, ec);
  if (ec) return std::nullopt;  // no cache yet
  // The cache holds one accepted document plus its wrapper; anything far larger is damage.
  if (size > config_.maxBytes * 2 + 1024) {
    log::warning("remote settings: the cache " + config_.cacheFile.string() + " is too large; ignored");
    return std::nullopt;
  }
  std::ifstream in(config_.cacheFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (auto cache = parseRemoteSettingsCache(ss.str(), &why)) return cache;
  log::warning("remote settings: the cache " + config_.cacheFile.string() + " is damaged (" + why +
               "); ignored");
  return std::nullopt;
}

// Returns a copy, since a fetch may replace the map once the lock is released. Until a first fetch
// ends the map is empty, so reads give their fallback even if a cache file exists.
std::string HttpRemoteSettings::getString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  auto it = current_.values.find(key);
  return it == current_.values.end() ? std::string(fallback) : it->second;
}

bool HttpRemoteSettings::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return current_.values.find(key) != current_.values.end();
}

std::vector<std::string> HttpRemoteSettings::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& [k, v] : current_.values) out.push_back(k);
  return out;
}

std::string HttpRemoteSettings::assignmentId() const {
  std::lock_guard lock(mutex_);
  return current_.assignmentId;
}

ConfigOrigin HttpRemoteSettings::origin() const {
  std::lock_guard lock(mutex_);
  return origin_;
}

// ---- FakeRemoteSettings ----

void FakeRemoteSettings::onFetchCompleted(FetchHandler handler) {
  std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

void FakeRemoteSettings::setCustomUserId(std::string id) {
  std::lock_guard lock(mutex_);
  userId_ = std::move(id);
}

void FakeRemoteSettings::fetchConfigs() {
  std::lock_guard lock(mutex_);
  fetches_.push_back(userId_);
}

std::string FakeRemoteSettings::getString(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool FakeRemoteSettings::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::vector<std::string> FakeRemoteSettings::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

std::string FakeRemoteSettings::assignmentId() const {
  std::lock_guard lock(mutex_);
  return assignmentId_;
}

ConfigOrigin FakeRemoteSettings::origin() const {
  std::lock_guard lock(mutex_);
  return origin_;
}

// Leaves origin_ alone and runs no handlers; call it before completeFetch() when handlers should
// read the new values.
void FakeRemoteSettings::setValues(RemoteValues values, std::string assignmentId) {
  std::lock_guard lock(mutex_);
  values_ = std::move(values);
  assignmentId_ = std::move(assignmentId);
}

void FakeRemoteSettings::completeFetch(ConfigOrigin origin) {
  std::vector<FetchHandler> handlers;
  {
    std::lock_guard lock(mutex_);
    origin_ = origin;
    handlers = handlers_;
  }
  for (auto& h : handlers)
    if (h) h(ConfigResponse{origin});
}

int FakeRemoteSettings::fetchCount() const {
  std::lock_guard lock(mutex_);
  return int(fetches_.size());
}

std::string FakeRemoteSettings::customUserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

std::vector<std::string> FakeRemoteSettings::userIdsAtFetch() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

}  // namespace eng
