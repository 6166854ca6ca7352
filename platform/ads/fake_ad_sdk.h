#pragma once
// A scripted ad SDK for tests of the game's ad service. It records what the game asks for
// (initialisation, the ad objects it creates, each load request, each show) and lets the test
// fire any event of any ad, in any order. Events are delivered on the fake's own thread, as a
// real SDK does; each fire call returns once the handlers have run.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_sdk.h"

namespace eng {

namespace detail {
class FakeAdThread;
}

class FakeRewardedAd final : public RewardedAd {
 public:
  FakeRewardedAd(std::shared_ptr<detail::FakeAdThread> thread, std::string adUnitId);

  // ---- RewardedAd ----
  const std::string& adUnitId() const override { return adUnitId_; }
  void load(const AdRequest& request) override;
  bool isLoaded() const override;
  void show() override;  // recorded; the ad is used up (not loaded) until it loads again
  void destroy() override;

  // ---- what the game did ----
  std::vector<AdRequest> loadRequests() const;
  int showCount() const;
  bool destroyed() const;

  // ---- events, on the fake SDK's thread ----
  void fireLoaded();  // also makes isLoaded() true
  void fireFailedToLoad(const std::string& message);
  void fireOpening();
  void fireUserEarnedReward(AdReward reward = {"Reward", 1});
  void fireClosed();
  void fireFailedToShow(const std::string& message);
  void setLoaded(bool loaded);

 private:
  template <class F>
  void fire(F&& f);
  std::shared_ptr<detail::FakeAdThread> thread_;
  std::string adUnitId_;
  mutable std::mutex mutex_;
  std::vector<AdRequest> requests_;
  int shows_ = 0;
  bool loaded_ = false;
  bool destroyed_ = false;
};

class FakeAdSdk : public AdSdk {
 public:
  FakeAdSdk();
  ~FakeAdSdk() override;

  void setAppPauseOnFullScreenAd(bool pause) override;
  void initialize(const std::string& applicationId, std::function<void()> onDone = {}) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;

  std::string applicationId() const;
  int initializeCount() const;
  bool appPauseOnFullScreenAd() const;
  // Every ad object created, oldest first.
  std::vector<std::shared_ptr<FakeRewardedAd>> ads() const;
  // The newest ad of an ad unit (null when none).
  std::shared_ptr<FakeRewardedAd> latest(std::string_view adUnitId) const;
  // Runs the onDone of every initialize call so far, on the fake's thread.
  void completeInitialization();

 private:
  std::shared_ptr<detail::FakeAdThread> thread_;
  mutable std::mutex mutex_;
  std::string applicationId_;
  int initializeCount_ = 0;
  bool appPause_ = false;
  std::vector<std::function<void()>> pendingInit_;
  std::vector<std::shared_ptr<FakeRewardedAd>> ads_;
};

}  // namespace eng
