#pragma once
// The local ad provider: a stand-in ad network that runs on this machine, for desktop play,
// scripted runs and tests. It implements AdSdk as a real SDK would — events arrive on its own
// thread — and its fill and close behaviour is settable at run time:
//
//   fill         every load fills after fillDelaySeconds; a shown video counts down
//                videoSeconds, then the reward is earned and the close button is enabled
//   nofill       every load fails with "No fill" after fillDelaySeconds
//   close-early  loads fill; a shown video is closed by the viewer closeEarlyAfterSeconds in,
//                before the countdown ends, so no reward is earned
//
// The provider's clock is the game's frame clock, not the wall clock: LocalAdClockSystem
// advances it by each frame's real (unscaled) delta, and advance() returns only after every
// event that became due has been delivered on the provider's thread. A scripted run on the
// fixed 1/60 s clock therefore sees the same events in the same frames every time, while the
// events themselves still come from another thread. Add LocalAdClockSystem before
// MainThreadQueueSystem so work posted by this frame's events is drained in the same frame.
//
// The full-screen video stand-in: screenState() is what the overlay draws (seconds left, the
// close button's state); pressClose() is its close button.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/ad_sdk.h"
#include "platform/scene/world.h"

namespace eng {

enum class LocalAdMode { Fill, NoFill, CloseEarly };

// "fill", "nofill", "close-early" (the --ads option and the script line `ads MODE`).
std::optional<LocalAdMode> parseLocalAdMode(std::string_view text);
const char* toString(LocalAdMode mode);

struct LocalAdSettings {
  LocalAdMode mode = LocalAdMode::Fill;
  double fillDelaySeconds = 0.5;
  double videoSeconds = 5.0;
  double closeEarlyAfterSeconds = 1.5;  // close-early: how far into the video the viewer leaves
  double autoCloseAfterSeconds = 1.0;   // fill: closes this long after the countdown ends, as a
                                        // viewer would; negative: stays until pressClose()
  AdReward reward{"Reward", 1};
};

struct AdScreenState {
  bool showing = false;
  std::string adUnitId;
  double secondsRemaining = 0;  // of the countdown
  int countdownSeconds = 0;     // whole seconds to draw (rounded up)
  bool closeEnabled = false;    // the close button works once the countdown has finished
  bool rewardEarned = false;
};

namespace detail {
class LocalAdCore;
}

class LocalAdProvider : public AdSdk {
 public:
  explicit LocalAdProvider(LocalAdSettings settings = {});
  ~LocalAdProvider() override;  // stops the provider's thread; no event is delivered after
  LocalAdProvider(const LocalAdProvider&) = delete;
  LocalAdProvider& operator=(const LocalAdProvider&) = delete;

  // ---- AdSdk ----
  void setAppPauseOnFullScreenAd(bool pause) override;
  void initialize(const std::string& applicationId, std::function<void()> onDone = {}) override;
  std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;

  // ---- run-time control ----
  // A new mode applies to fills decided and videos shown from now on.
  void setMode(LocalAdMode mode);
  LocalAdMode mode() const;
  LocalAdSettings settings() const;
  bool appPauseOnFullScreenAd() const;
  std::string applicationId() const;

  // ---- clock ----
  // Advances the provider's clock and waits until every event due by then has been delivered.
  // Main thread (called from a handler on the provider's thread it advances without waiting).
  void advance(double seconds);
  double now() const;

  // ---- the full-screen video stand-in ----
  AdScreenState screenState() const;
  // The stand-in's close button: closes the ad on the next advance; ignored while disabled.
  void pressClose();

 private:
  std::shared_ptr<detail::LocalAdCore> core_;
};

// Advances a local ad provider by each frame's real delta, in the input phase.
class LocalAdClockSystem : public System {
 public:
  explicit LocalAdClockSystem(std::shared_ptr<LocalAdProvider> provider) : provider_(std::move(provider)) {}
  void afterInput(World& world) override { provider_->advance(world.time().unscaledDeltaTime); }

 private:
  std::shared_ptr<LocalAdProvider> provider_;
};

}  // namespace eng
