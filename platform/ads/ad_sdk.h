#pragma once
// The advertising SDK the game's ad service talks to: initialisation with an application
// identifier, an ad request builder and rewarded-video ad objects.
//
// Threads: like a real mobile SDK, an implementation delivers every event of an ad object on a
// thread of its own, never on the caller's. A handler must therefore not touch game state: it
// hands its work to the main thread (eng::MainThreadQueue) and returns. Calls into the SDK
// (load, show, isLoaded, destroy) are safe from any thread, including from inside a handler.
//
// Lifetime: an ad object is shared. The SDK keeps an ad alive while it has events pending for
// it, so dropping the last reference of the game side is fine (a reload makes a new object and
// drops the old one). Handlers may still arrive until destroy() returns or the SDK is gone;
// a handler should capture only what stays valid (a shared queue, a weak handle to resolve on
// the main thread).
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const AdDate&, const AdDate&) = default;
};

// What the game tells the ad network about one request. Lists keep the order they were added.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  AdGender gender = AdGender::Unknown;
  std::optional<AdDate> birthday;
  std::optional<bool> childDirectedTreatment;  // unset: the network's default
  std::vector<std::pair<std::string, std::string>> extras;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& addTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
  }
  Builder& addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
  }
  Builder& setGender(AdGender gender) {
    request_.gender = gender;
    return *this;
  }
  Builder& setBirthday(AdDate date) {
    request_.birthday = date;
    return *this;
  }
  Builder& tagForChildDirectedTreatment(bool on) {
    request_.childDirectedTreatment = on;
    return *this;
  }
  Builder& addExtra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

struct AdError {
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// One rewarded-video ad of one ad unit. Events, in the order a successful run sees them:
// loaded, opening, userEarnedReward, closed. A failed load gives failedToLoad; show() on an ad
// that is not loaded (or while another ad is on screen) gives failedToShow. An ad that closed
// before its video finished gives closed without userEarnedReward. Once shown, the object is
// used up: isLoaded() is false until a new load() fills it again.
class RewardedAd {
 public:
  using Handler = std::function<void()>;
  using ErrorHandler = std::function<void(const AdError&)>;
  using RewardHandler = std::function<void(const AdReward&)>;

  virtual ~RewardedAd() = default;
  RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  virtual const std::string& adUnitId() const = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // No event of this object is delivered after destroy() returns (when called on the SDK's
  // thread, from inside a handler, the handler that is running finishes first).
  virtual void destroy() = 0;

  // Subscriptions; each event may have several handlers, called in the order they were added.
  void onLoaded(Handler h);
  void onFailedToLoad(ErrorHandler h);
  void onOpening(Handler h);
  void onClosed(Handler h);
  void onUserEarnedReward(RewardHandler h);
  void onFailedToShow(ErrorHandler h);

 protected:
  // For implementations: call on the SDK's thread, with no SDK lock held.
  void emitLoaded();
  void emitFailedToLoad(const AdError& e);
  void emitOpening();
  void emitClosed();
  void emitUserEarnedReward(const AdReward& r);
  void emitFailedToShow(const AdError& e);
  void clearHandlers();

 private:
  template <class H, class... A>
  void emit(std::vector<H> RewardedAd::*list, const A&... args);
  mutable std::mutex handlersMutex_;
  std::vector<Handler> loaded_, opening_, closed_;
  std::vector<ErrorHandler> failedToLoad_, failedToShow_;
  std::vector<RewardHandler> earnedReward_;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Whether the app is paused while a full-screen ad is on screen (honoured where the platform
  // supports it; recorded elsewhere).
  virtual void setAppPauseOnFullScreenAd(bool pause) = 0;
  // onDone runs on the SDK's thread once initialisation has finished.
  virtual void initialize(const std::string& applicationId, std::function<void()> onDone = {}) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace eng
