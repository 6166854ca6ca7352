#pragma once
// The ad service: the one place the game talks to the advertising SDK. It keeps the three
// rewarded-video placements (Unlock, X2, Daily) loaded, shows one on request and runs the
// caller's continuation once the player has earned the reward.
//
//   AdsController::Instance(world())->ShowReward_X2([coins] { ...pay the doubled reward... });
//   AdsController::Instance(world())->ShowInter([this] { world().loadScene(0); });   // runs at once
//
// One instance lives for the whole run (a persistent single instance): the main scene brings
// it, every later scene reaches the same one, and a copy brought by a reloaded scene removes
// its whole object.
//
// Threads: the SDK delivers its events on a thread of its own. Each event handler only hands
// its work to the main-thread queue, which runs it in the next frame in the order the events
// came; the continuation, the busy flag, the reloads and the log lines all happen there.
#include <functional>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/ads/ad_sdk.h"
#include "platform/task/task.h"

namespace eng {
class MainThreadQueue;
}

namespace game {

// A continuation: what the caller does next, or what a watched video pays.
using Action = std::function<void()>;

class AdsController : public PersistentSingleton<AdsController> {
 public:
  using Action = game::Action;

  // The three placements, for the handlers.
  enum class Placement { Unlock, X2, Daily };

  // ---- the placements' current ad objects (null before Init or without an SDK) ----
  std::shared_ptr<eng::RewardedAd> m_rewardedAd_Unlock;
  std::shared_ptr<eng::RewardedAd> m_rewardedAd_X2;
  std::shared_ptr<eng::RewardedAd> m_rewardedAd_Daily;

  // 0 until the home screen has launched a mini-game in this run, then 1. Memory only.
  int count = 0;
  // The continuation of the rewarded ad being shown.
  Action m_actionCallBack;
  // X2 busy flag: set when an X2 ad is shown, cleared when it closes (or fails to show).
  bool m_isShowReward = false;

  // ---- identifiers, filled from the build's ad settings (eng::AdSettings) at Init ----
  // The Android set is the one used on every platform.
  std::string Anroid_App_Id;
  std::string Anroid_App_Reward_Unlock;
  std::string Anroid_App_Reward_X2;
  std::string Anroid_App_Reward_Daily;
  std::string IOS_App_Id;
  std::string IOS_App_Reward_Unlock;
  std::string IOS_App_Reward_X2;
  std::string IOS_App_Reward_Daily;

  void start() override;  // runs Init once

  // Set-up: pause the app during full-screen ads, initialise the SDK, then load Unlock, X2
  // and Daily in that order. Runs once; later calls do nothing. A show or load asked for
  // before the service's first frame (by another behaviour's start) runs it first.
  void Init();

  // ---- shows ----
  // Clear the held continuation and run m_action before returning.
  void ShowInter(Action m_action);
  void ShowInter_Splash(Action m_action);
  // Show a loaded placement; m_action runs when the reward is earned. With no loaded ad a
  // fresh load starts and m_action is dropped.
  void ShowReward_Unlock(Action m_action);
  void ShowReward_X2(Action m_action);  // ignored while an X2 ad is showing
  void ShowReward_Daily(Action m_action);

  // ---- loads ----
  void CreateAndLoadRewardedAd_UnLock();
  void CreateAndLoadRewardedAd_X2();
  void CreateAndLoadRewardedAd_Daily();

  // ---- ready queries: the placement has an ad object and the SDK reports it loaded ----
  bool IsReady_X2() const;
  bool IsReady_Daily() const;

  // Waits 10 seconds, then runs action once.
  void Func_Call_Reload_Ads(Action action);
  eng::Task Func_CallBack(Action action, float time);

  // The request every load sends: the test devices, the keyword "game", gender male, birthday
  // 1 January 1985, not child-directed, and the extra "color_bg" = "9B30FF".
  eng::AdRequest CreateAdRequest() const;

  // ---- event work, on the main thread (the SDK's handlers post these) ----
  void HandleRewardedAdLoaded(Placement placement);
  void HandleRewardedAdFailedToLoad(Placement placement, const std::string& message);
  void HandleRewardedAdOpening(Placement placement);
  void HandleRewardedAdFailedToShow(Placement placement, const std::string& message);
  void HandleUserEarnedReward(Placement placement);
  void HandleRewardedAdClosed(Placement placement);

 private:
  std::shared_ptr<eng::RewardedAd> CreateAndLoad(Placement placement, const std::string& adUnitId);

  bool m_isInit = false;
  std::shared_ptr<eng::MainThreadQueue> m_queue;  // where the SDK's handlers post their work
};

// What screens and mini-games ask of the world's ad service, for scenes that may run without
// one (a mini-game scene loaded on its own): ShowInter runs the continuation at once either
// way; the launch counter reads 0 and is not kept while there is no service.
void adsShowInter(eng::World& world, Action action);
int adsCount(eng::World& world);
void adsSetCount(eng::World& world, int count);

}  // namespace game
