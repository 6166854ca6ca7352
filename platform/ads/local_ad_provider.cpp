#include "platform/ads/local_ad_provider.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/log/log.h"

namespace eng {

std::optional<LocalAdMode> parseLocalAdMode(std::string_view text) {
  if (text == "fill") return LocalAdMode::Fill;
  if (text == "nofill") return LocalAdMode::NoFill;
  if (text == "close-early") return LocalAdMode::CloseEarly;
  return std::nullopt;
}

const char* toString(LocalAdMode mode) {
  switch (mode) {
    case LocalAdMode::Fill:
      return "fill";
    case LocalAdMode::NoFill:
      return "nofill";
    case LocalAdMode::CloseEarly:
      return "close-early";
  }
  return "fill";
}

namespace detail {

class LocalRewardedAd;

// Everything shared between the game's threads and the provider's thread, under one mutex.
// A timer's fire step runs on the provider's thread WITH the lock held and only changes state;
// it returns the delivery (the handler calls), which runs with the lock released so handlers
// can call back into the SDK.
class LocalAdCore {
 public:
  using Delivery = std::function<void()>;
  using Fire = std::function<Delivery()>;

  explicit LocalAdCore(LocalAdSettings s) : settings(std::move(s)) {}

  void start() {
    thread = std::thread([this] { run(); });
  }
  void shutdown() {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    // Timers hold their ads, ads hold this core: drop the timers to break the cycle.
    std::multimap<std::pair<double, uint64_t>, Timer> dropped;
    std::lock_guard lock(mutex);
    dropped.swap(timers);
    done.notify_all();
  }

  // Lock held.
  void schedule(double due, const void* owner, Fire fire) {
    timers.emplace(std::make_pair(due, ++timerSeq), Timer{owner, std::move(fire)});
    wake.notify_all();
  }
  bool onProviderThread() const { return std::this_thread::get_id() == threadId; }

  void advance(double seconds) {
    std::unique_lock lock(mutex);
    if (stopping) return;
    now += std::max(0.0, std::isfinite(seconds) ? seconds : 0.0);
    uint64_t target = ++generation;
    // Nothing due and the provider's thread idle and caught up: waking it would only have it
    // say so. Skipping the round trip saves two thread switches every frame.
    if (!busy && settled + 1 == target && !hasDue()) {
      settled = target;
      done.notify_all();
      return;
    }
    wake.notify_all();
    if (onProviderThread()) return;  // a handler advancing the clock cannot wait for itself
    done.wait(lock, [&] { return stopping || settled >= target; });
  }

  // Waits until the provider's thread is not delivering to `owner` (ad destroy).
  void waitForDeliveryTo(const void* owner, std::unique_lock<std::mutex>& lock) {
    if (onProviderThread()) return;
    done.wait(lock, [&] { return delivering != owner; });
  }

  struct Timer {
    const void* owner;
    Fire fire;
  };
  struct Screen {
    bool showing = false;
    uint64_t serial = 0;
    std::string adUnitId;
    const void* ad = nullptr;
    std::weak_ptr<LocalRewardedAd> adRef;  // for the close button
    double start = 0;
    double end = 0;
    bool rewardEarned = false;
  };

  mutable std::mutex mutex;
  std::condition_variable wake;  // the provider's thread: a timer, an advance or shutdown
  std::condition_variable done;  // waiters: everything due is delivered, or a delivery ended
  LocalAdSettings settings;
  std::multimap<std::pair<double, uint64_t>, Timer> timers;
  uint64_t timerSeq = 0;
  double now = 0;
  uint64_t generation = 0;
  uint64_t settled = 0;
  bool stopping = false;
  bool initialized = false;
  bool appPause = false;
  std::string applicationId;
  Screen screen;
  uint64_t screenSerial = 0;
  const void* delivering = nullptr;
  bool busy = false;  // the provider's thread is between its wake and its next wait
  std::thread thread;
  std::thread::id threadId;

 private:
  bool hasDue() const { return !timers.empty() && timers.begin()->first.first <= now + 1e-9; }

  void run() {
    std::unique_lock lock(mutex);
    threadId = std::this_thread::get_id();
    for (;;) {
      wake.wait(lock, [&] { return stopping || hasDue() || settled != generation; });
      if (stopping) break;
      busy = true;
      while (hasDue() && !stopping) {
        auto node = timers.extract(timers.begin());
        Delivery delivery = node.mapped().fire();
        delivering = delivery ? node.mapped().owner : nullptr;
        lock.unlock();
        if (delivery) delivery();
        // The timer may hold the last reference to its ad (and so to the game's handlers):
        // release it unlocked.
        delivery = nullptr;
        node = {};
        lock.lock();
        delivering = nullptr;
        done.notify_all();
      }
      settled = generation;
      busy = false;
      done.notify_all();
    }
  }
};

class LocalRewardedAd final : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  LocalRewardedAd(std::shared_ptr<LocalAdCore> core, std::string adUnitId)
      : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

  const std::string& adUnitId() const override { return adUnitId_; }

  bool isLoaded() const override {
    std::lock_guard lock(core_->mutex);
    return state_ == State::Loaded && !destroyed_;
  }

  void load(const AdRequest&) override {
    std::lock_guard lock(core_->mutex);
    if (core_->stopping || destroyed_) return;
    if (state_ == State::Loading) {
      log::info("local ads: " + adUnitId_ + " is already loading");
      return;
    }
    if (state_ == State::Showing) {
      log::warning("local ads: " + adUnitId_ + " cannot load while it is on screen");
      return;
    }
    state_ = State::Loading;
    uint64_t serial = ++loadSerial_;
    auto self = shared_from_this();
    auto fail = [self, serial](std::string message) -> LocalAdCore::Delivery {
      if (self->destroyed_ || self->loadSerial_ != serial || self->state_ != State::Loading) return {};
      self->state_ = State::Failed;
      return [self, message] { self->deliver([&] { self->emitFailedToLoad(AdError{message}); }); };
    };
    LocalAdCore& c = *core_;
    if (!c.initialized) {
      c.schedule(c.now, this, [fail] { return fail("The ad SDK is not initialised"); });
      return;
    }
    if (adUnitId_.empty()) {
      c.schedule(c.now, this, [fail] { return fail("Invalid ad unit id"); });
      return;
    }
    // The fill is decided when the delay ends, so a mode set meanwhile applies.
    c.schedule(c.now + std::max(0.0, c.settings.fillDelaySeconds), this,
               [self, serial, fail]() -> LocalAdCore::Delivery {
                 if (self->core_->settings.mode == LocalAdMode::NoFill) return fail("No fill");
                 if (self->destroyed_ || self->loadSerial_ != serial || self->state_ != State::Loading)
                   return {};
                 self->state_ = State::Loaded;
                 return [self] { self->deliver([&] { self->emitLoaded(); }); };
               });
  }

  void show() override {
    std::lock_guard lock(core_->mutex);
    if (core_->stopping || destroyed_) return;
    LocalAdCore& c = *core_;
    auto self = shared_from_this();
    auto failToShow = [&](std::string message) {
      c.schedule(c.now, this, [self, message]() -> LocalAdCore::Delivery {
        if (self->destroyed_) return {};
        return [self, message] { self->deliver([&] { self->emitFailedToShow(AdError{message}); }); };
      });
    };
    if (state_ != State::Loaded) return failToShow("The ad is not ready to be shown");
    if (c.screen.showing) return failToShow("Another full-screen ad is on screen");

    state_ = State::Showing;
    const LocalAdSettings& s = c.settings;
    double video = std::max(0.0, s.videoSeconds);
    c.screen =
        LocalAdCore::Screen{true, ++c.screenSerial, adUnitId_, this, self, c.now, c.now + video, false};
    uint64_t serial = c.screen.serial;
    c.schedule(c.now, this, [self]() -> LocalAdCore::Delivery {
      if (self->destroyed_) return {};
      return [self] { self->deliver([&] { self->emitOpening(); }); };
    });
    if (s.mode == LocalAdMode::CloseEarly) {
      // The viewer leaves before the end: no reward timer at all.
      double leave = std::clamp(s.closeEarlyAfterSeconds, 0.0, video);
      c.schedule(c.now + leave, this, closeStep(serial));
      return;
    }
    AdReward reward = s.reward;
    c.schedule(c.screen.end, this, [self, serial, reward]() -> LocalAdCore::Delivery {
      LocalAdCore& core = *self->core_;
      if (self->destroyed_ || !core.screen.showing || core.screen.serial != serial) return {};
      core.screen.rewardEarned = true;
      return [self, reward] { self->deliver([&] { self->emitUserEarnedReward(reward); }); };
    });
    if (s.autoCloseAfterSeconds >= 0)
      c.schedule(c.screen.end + s.autoCloseAfterSeconds, this, closeStep(serial));
  }

  void destroy() override {
    {
      std::unique_lock lock(core_->mutex);
      if (destroyed_) return;
      destroyed_ = true;
      if (core_->screen.showing && core_->screen.ad == this) core_->screen = {};
      core_->waitForDeliveryTo(this, lock);
    }
    clearHandlers();
  }

  // Lock held: the close step for the video shown under `serial`.
  LocalAdCore::Fire closeStep(uint64_t serial) {
    auto self = shared_from_this();
    return [self, serial]() -> LocalAdCore::Delivery {
      LocalAdCore& core = *self->core_;
      if (self->destroyed_ || !core.screen.showing || core.screen.serial != serial) return {};
      core.screen = {};
      self->state_ = State::Used;
      return [self] { self->deliver([&] { self->emitClosed(); }); };
    };
  }

 private:
  enum class State { Empty, Loading, Loaded, Failed, Showing, Used };

  // Runs one delivery unless the ad was destroyed after its fire step (checked under the lock
  // so destroy() either sees this delivery running and waits, or stops it here).
  template <class F>
  void deliver(F&& f) {
    {
      std::lock_guard lock(core_->mutex);
      if (destroyed_) return;
    }
    f();
  }

  std::shared_ptr<LocalAdCore> core_;
  std::string adUnitId_;
  // Guarded by core_->mutex.
  State state_ = State::Empty;
  bool destroyed_ = false;
  uint64_t loadSerial_ = 0;
};

}  // namespace detail

LocalAdProvider::LocalAdProvider(LocalAdSettings settings)
    : core_(std::make_shared<detail::LocalAdCore>(std::move(settings))) {
  core_->start();
}

LocalAdProvider::~LocalAdProvider() {
  core_->shutdown();
}

void LocalAdProvider::setAppPauseOnFullScreenAd(bool pause) {
  std::lock_guard lock(core_->mutex);
  core_->appPause = pause;
}

void LocalAdProvider::initialize(const std::string& applicationId, std::function<void()> onDone) {
  std::lock_guard lock(core_->mutex);
  core_->applicationId = applicationId;
  core_->initialized = !applicationId.empty();
  if (!core_->initialized) log::warning("local ads: no application identifier; ads will not load");
  if (onDone)
    core_->schedule(core_->now, nullptr,
                    [onDone = std::move(onDone)]() -> detail::LocalAdCore::Delivery { return onDone; });
}

std::shared_ptr<RewardedAd> LocalAdProvider::createRewardedAd(const std::string& adUnitId) {
  return std::make_shared<detail::LocalRewardedAd>(core_, adUnitId);
}

void LocalAdProvider::setMode(LocalAdMode mode) {
  std::lock_guard lock(core_->mutex);
  core_->settings.mode = mode;
}

LocalAdMode LocalAdProvider::mode() const {
  std::lock_guard lock(core_->mutex);
  return core_->settings.mode;
}

LocalAdSettings LocalAdProvider::settings() const {
  std::lock_guard lock(core_->mutex);
  return core_->settings;
}

bool LocalAdProvider::appPauseOnFullScreenAd() const {
  std::lock_guard lock(core_->mutex);
  return core_->appPause;
}

std::string LocalAdProvider::applicationId() const {
  std::lock_guard lock(core_->mutex);
  return core_->applicationId;
}

void LocalAdProvider::advance(double seconds) {
  core_->advance(seconds);
}

double LocalAdProvider::now() const {
  std::lock_guard lock(core_->mutex);
  return core_->now;
}

AdScreenState LocalAdProvider::screenState() const {
  std::lock_guard lock(core_->mutex);
  const auto& s = core_->screen;
  AdScreenState out;
  if (!s.showing) return out;
  out.showing = true;
  out.adUnitId = s.adUnitId;
  out.secondsRemaining = std::max(0.0, s.end - core_->now);
  out.countdownSeconds = int(std::ceil(out.secondsRemaining - 1e-9));
  out.rewardEarned = s.rewardEarned;
  out.closeEnabled = s.rewardEarned;
  return out;
}

void LocalAdProvider::pressClose() {
  std::lock_guard lock(core_->mutex);
  auto& s = core_->screen;
  if (!s.showing || !s.rewardEarned) return;
  if (auto ad = s.adRef.lock()) core_->schedule(core_->now, ad.get(), ad->closeStep(s.serial));
}

}  // namespace eng
