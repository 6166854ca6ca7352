/*
 * Holds the subscription side of RewardedAd. The on... methods append handlers under one mutex,
 * and the emit... methods, called by implementations, pass their list to the shared emit()
 * template.
 */
#include "platform/ads/ad_sdk.h"

namespace eng {

void RewardedAd::onLoaded(Handler h) {
  std::lock_guard lock(handlersMutex_);
  loaded_.push_back(std::move(h));
}
void RewardedAd::onFailedToLoad(ErrorHandler h) {
  std::lock_guard lock(handlersMutex_);
  failedToLoad_.push_back(std::move(h));
}
void RewardedAd::onOpening(Handler h) {
  std::lock_guard lock(handlersMutex_);
  opening_.push_back(std::move(h));
}
void RewardedAd::onClosed(Handler h) {
  std::lock_guard lock(handlersMutex_);
  closed_.push_back(std::move(h));
}
void RewardedAd::onUserEarnedReward(RewardHandler h) {
  std::lock_guard lock(handlersMutex_);
  earnedReward_.push_back(std::move(h));
}
void RewardedAd::onFailedToShow(ErrorHandler h) {
  std::lock_guard lock(handlersMutex_);
  failedToShow_.push_back(std::move(h));
}

// The member pointer picks the list, so one body serves every event type. A handler added during
// delivery goes into the member list, not the copy, and is first called at the next event.
template <class H, class... A>
void RewardedAd::emit(std::vector<H> RewardedAd::*list, const A&... args) {
  // Copy under the lock, call without it: a handler may subscribe, load or show again.
  std::vector<H> handlers;
  {
    std::lock_guard lock(handlersMutex_);
    handlers = this->*list;
  }
  // Calling an empty std::function would throw, so those are skipped.
  for (auto& h : handlers)
    if (h) h(args...);
}

void RewardedAd::emitLoaded() {
  emit(&RewardedAd::loaded_);
}
void RewardedAd::emitFailedToLoad(const AdError& e) {
  emit(&RewardedAd::failedToLoad_, e);
}
void RewardedAd::emitOpening() {
  emit(&RewardedAd::opening_);
}
void RewardedAd::emitClosed() {
  emit(&RewardedAd::closed_);
}
void RewardedAd::emitUserEarnedReward(const AdReward& r) {
  emit(&RewardedAd::earnedReward_, r);
}
void RewardedAd::emitFailedToShow(const AdError& e) {
  emit(&RewardedAd::failedToShow_, e);
}

// A delivery that has already copied its list still runs those handlers; clearing affects only
// later events.
void RewardedAd::clearHandlers() {
  std::lock_guard lock(handlersMutex_);
  loaded_.clear();
  opening_.clear();
  closed_.clear();
  failedToLoad_.clear();
  failedToShow_.clear();
  earnedReward_.clear();
}

}  // namespace eng
