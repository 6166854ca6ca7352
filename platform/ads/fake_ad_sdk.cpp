/*
 * Plays the part of an ad SDK whose events happen when a test fires them. What the game calls is
 * recorded under a mutex in the SDK or the ad object, and initialize() merely holds its callback
 * until completeInitialization() runs it. The fire methods hand their event to one FakeAdThread,
 * shared by the SDK and its ads, and block until the handlers have returned. A fire made from
 * inside a handler runs on the spot instead.
 */
#include "platform/ads/fake_ad_sdk.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace eng {
namespace detail {

// One thread that runs the fake's deliveries, one at a time; callers wait for theirs.
class FakeAdThread {
 public:
  FakeAdThread() : thread_([this] { loop(); }) {}
  // Setting stop_ does not discard work: loop() returns only once the queue is empty, so
  // deliveries already queued still run before join() returns.
  ~FakeAdThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void runAndWait(std::function<void()> fn) {
    // Queued from here, the delivery would wait for a thread that is itself waiting, so a nested
    // one runs at once, inside the outer one.
    if (std::this_thread::get_id() == thread_.get_id()) {  // fired from inside a handler
      fn();
      return;
    }
    std::unique_lock lock(mutex_);
    // Deliveries run in queue order, so a count is enough to recognise one's own: with two posted
    // before it, a caller gets ticket 3 and wakes when finished_ reaches 3.
    uint64_t ticket = ++posted_;
    queue_.push_back(std::move(fn));
    wake_.notify_all();
    done_.wait(lock, [&] { return finished_ >= ticket || stop_; });
  }

 private:
  void loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      auto fn = std::move(queue_.front());
      queue_.pop_front();
      // Unlocked so other threads can queue work while fn runs. It is emptied before finished_
      // rises, so its captures are released before the caller wakes.
      lock.unlock();
      fn();
      fn = nullptr;
      lock.lock();
      ++finished_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> queue_;
  uint64_t posted_ = 0, finished_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace detail

FakeRewardedAd::FakeRewardedAd(std::shared_ptr<detail::FakeAdThread> thread, std::string adUnitId)
    : thread_(std::move(thread)), adUnitId_(std::move(adUnitId)) {}

void FakeRewardedAd::load(const AdRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

bool FakeRewardedAd::isLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_;
}

void FakeRewardedAd::show() {
  std::lock_guard lock(mutex_);
  // Counts every call, even when the ad is not loaded or already destroyed.
  ++shows_;
  loaded_ = false;
}

void FakeRewardedAd::destroy() {
  {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
  }
  // Runs after the flag is set and mutex_ released; a delivery that starts later sees destroyed_
  // and skips its handlers.
  clearHandlers();
}

std::vector<AdRequest> FakeRewardedAd::loadRequests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FakeRewardedAd::showCount() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

bool FakeRewardedAd::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

void FakeRewardedAd::setLoaded(bool loaded) {
  std::lock_guard lock(mutex_);
  loaded_ = loaded;
}

template <class F>
void FakeRewardedAd::fire(F&& f) {
  thread_->runAndWait([&] {
    // Checked when the delivery runs, not when it is fired. destroyed() lets go of mutex_ before
    // f(), so a handler can call load() or show() on this same ad.
    if (!destroyed()) f();
  });
}

void FakeRewardedAd::fireLoaded() {
  // Set before the event goes out, so a handler that asks isLoaded() already gets true.
  setLoaded(true);
  fire([&] { emitLoaded(); });
}
void FakeRewardedAd::fireFailedToLoad(const std::string& message) {
  setLoaded(false);
  fire([&] { emitFailedToLoad(AdError{message}); });
}
void FakeRewardedAd::fireOpening() {
  fire([&] { emitOpening(); });
}
void FakeRewardedAd::fireUserEarnedReward(AdReward reward) {
  fire([&] { emitUserEarnedReward(reward); });
}
void FakeRewardedAd::fireClosed() {
  fire([&] { emitClosed(); });
}
void FakeRewardedAd::fireFailedToShow(const std::string& message) {
  fire([&] { emitFailedToShow(AdError{message}); });
}

FakeAdSdk::FakeAdSdk() : thread_(std::make_shared<detail::FakeAdThread>()) {}
FakeAdSdk::~FakeAdSdk() = default;

void FakeAdSdk::setAppPauseOnFullScreenAd(bool pause) {
  std::lock_guard lock(mutex_);
  appPause_ = pause;
}

void FakeAdSdk::initialize(const std::string& applicationId, std::function<void()> onDone) {
  std::lock_guard lock(mutex_);
  applicationId_ = applicationId;
  ++initializeCount_;
  if (onDone) pendingInit_.push_back(std::move(onDone));
}

std::shared_ptr<RewardedAd> FakeAdSdk::createRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<FakeRewardedAd>(thread_, adUnitId);
  std::lock_guard lock(mutex_);
  ads_.push_back(ad);
  return ad;
}

std::string FakeAdSdk::applicationId() const {
  std::lock_guard lock(mutex_);
  return applicationId_;
}

int FakeAdSdk::initializeCount() const {
  std::lock_guard lock(mutex_);
  return initializeCount_;
}

bool FakeAdSdk::appPauseOnFullScreenAd() const {
  std::lock_guard lock(mutex_);
  return appPause_;
}

std::vector<std::shared_ptr<FakeRewardedAd>> FakeAdSdk::ads() const {
  std::lock_guard lock(mutex_);
  return ads_;
}

std::shared_ptr<FakeRewardedAd> FakeAdSdk::latest(std::string_view adUnitId) const {
  std::lock_guard lock(mutex_);
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->adUnitId() == adUnitId) return *it;
  return nullptr;
}

void FakeAdSdk::completeInitialization() {
  std::vector<std::function<void()>> pending;
  {
    std::lock_guard lock(mutex_);
    // Taking the list under the lock and running it unlocked lets a callback call back into the
    // SDK; an initialize() made there waits for the next completion.
    pending.swap(pendingInit_);
  }
  for (auto& fn : pending) thread_->runAndWait(fn);
}

}  // namespace eng
