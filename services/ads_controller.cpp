/*
 * Prepares three rewarded-video ads, shows one on request and runs the stored continuation once
 * the reward event arrives. Set-up reads the identifiers and the main-thread queue first, because
 * each load uses both. SDK events are posted through that queue to the handlers, which pay the
 * reward, release the X2 busy flag and reload a closed placement. The placements share a single
 * continuation slot, so a show, a request that finds no loaded ad, or an interstitial call
 * replaces or clears what was held. The free functions at the end give callers the same services
 * when the world has no controller.
 */
#include "services/ads_controller.h"

#include <utility>

#include "platform/ads/ad_settings.h"
#include "platform/log/log.h"
#include "platform/task/main_thread_queue.h"

namespace game {

namespace {

// Logged for the Daily placement alone, so its close can be told apart from the Unlock and X2
// closes, which share a shorter line.
constexpr const char* kLineClosedDaily =
    "HandleRewardedAdClosed event received----------------------------------------------------------";

}  // namespace

void AdsController::start() {
  Init();
}

void AdsController::Init() {
  if (m_isInit) return;
  // Set before the loads below: each of them calls Init while the flag is false, so setting it
  // last would make the two recurse without end. It also stays set when no SDK is found, so set-up
  // is not tried again and later loads come back null.
  m_isInit = true;

  eng::AdSdk* sdk = world().services().get<eng::AdSdk>();
  if (!sdk) {
    eng::log::info("ads: no ad SDK in this world; rewarded videos are never offered");
    return;
  }

  if (const auto* settings = world().services().get<eng::AdSettings>()) {
    Anroid_App_Id = settings->android.appId;
    Anroid_App_Reward_Unlock = settings->android.rewardUnlock;
    Anroid_App_Reward_X2 = settings->android.rewardX2;
    Anroid_App_Reward_Daily = settings->android.rewardDaily;
    IOS_App_Id = settings->ios.appId;
    IOS_App_Reward_Unlock = settings->ios.rewardUnlock;
    IOS_App_Reward_X2 = settings->ios.rewardX2;
    IOS_App_Reward_Daily = settings->ios.rewardDaily;
  } else {
    eng::log::warning("ads: no ad settings in this world; the placements have no identifiers");
  }

  // Must come before the first load, since CreateAndLoad copies m_queue into the handlers of the
  // ad it makes; a queue stored afterwards would not reach ads already created.
  if (auto* system = world().system<eng::MainThreadQueueSystem>()) {
    m_queue = system->shared();
  } else {
    eng::log::warning("ads: no main-thread queue in this world; ad events will not reach the game");
  }

  sdk->setAppPauseOnFullScreenAd(true);
  sdk->initialize(Anroid_App_Id);
  CreateAndLoadRewardedAd_UnLock();
  CreateAndLoadRewardedAd_X2();
  CreateAndLoadRewardedAd_Daily();
}

// ---------------------------------------------------------------------------------------------
// Loads

eng::AdRequest AdsController::CreateAdRequest() const {
  eng::AdRequest::Builder builder;
  if (const auto* settings = world().services().get<eng::AdSettings>())
    for (const std::string& device : settings->testDevices) builder.addTestDevice(device);
  return builder.addKeyword("game")
      .setGender(eng::AdGender::Male)
      .setBirthday({1985, 1, 1})
      .tagForChildDirectedTreatment(false)
      .addExtra("color_bg", "9B30FF")
      .build();
}

// Builds one ad object, attaches its six handlers and starts its load. Returns null without an SDK
// or when the SDK makes no object; callers store that null, and the ready checks then read as not
// loaded.
std::shared_ptr<eng::RewardedAd> AdsController::CreateAndLoad(Placement placement,
                                                              const std::string& adUnitId) {
  eng::AdSdk* sdk = world().services().get<eng::AdSdk>();
  if (!sdk) return nullptr;
  std::shared_ptr<eng::RewardedAd> ad = sdk->createRewardedAd(adUnitId);
  if (!ad) return nullptr;

  // The handlers run on the SDK's thread: they touch nothing of the game, only post the work
  // to the main thread, where the controller is looked up again (it may be gone by then).
  auto post = [queue = m_queue,
               self = eng::Handle<AdsController>(this)](std::function<void(AdsController&)> work) {
    // Without a queue the event is dropped here, so neither the reward nor the reload after a
    // close would run.
    if (!queue) return;
    queue->post([self, work = std::move(work)] {
      if (AdsController* controller = self.get()) work(*controller);
    });
  };
  ad->onLoaded(
      [post, placement] { post([placement](AdsController& c) { c.HandleRewardedAdLoaded(placement); }); });
  // The message is copied out of e, because the posted work runs later, when the reference may no
  // longer be valid.
  ad->onFailedToLoad([post, placement](const eng::AdError& e) {
    post([placement, message = e.message](AdsController& c) {
      c.HandleRewardedAdFailedToLoad(placement, message);
    });
  });
  ad->onOpening(
      [post, placement] { post([placement](AdsController& c) { c.HandleRewardedAdOpening(placement); }); });
  ad->onFailedToShow([post, placement](const eng::AdError& e) {
    post([placement, message = e.message](AdsController& c) {
      c.HandleRewardedAdFailedToShow(placement, message);
    });
  });
  ad->onUserEarnedReward([post, placement](const eng::AdReward&) {
    post([placement](AdsController& c) { c.HandleUserEarnedReward(placement); });
  });
  ad->onClosed(
      [post, placement] { post([placement](AdsController& c) { c.HandleRewardedAdClosed(placement); }); });

  // Loading starts only after the handlers are attached, so an event that arrives at once still
  // finds its handler.
  ad->load(CreateAdRequest());
  return ad;
}

// A reload makes a new object and drops the old one; the SDK keeps it alive while it still has
// events to deliver, and those events are handled like the new object's.
void AdsController::CreateAndLoadRewardedAd_UnLock() {
  if (!m_isInit) return Init();  // Init loads every placement
  m_rewardedAd_Unlock = CreateAndLoad(Placement::Unlock, Anroid_App_Reward_Unlock);
}

void AdsController::CreateAndLoadRewardedAd_X2() {
  if (!m_isInit) return Init();  // Init loads every placement
  m_rewardedAd_X2 = CreateAndLoad(Placement::X2, Anroid_App_Reward_X2);
}

void AdsController::CreateAndLoadRewardedAd_Daily() {
  if (!m_isInit) return Init();  // Init loads every placement
  m_rewardedAd_Daily = CreateAndLoad(Placement::Daily, Anroid_App_Reward_Daily);
}

bool AdsController::IsReady_X2() const {
  return m_rewardedAd_X2 && m_rewardedAd_X2->isLoaded();
}

bool AdsController::IsReady_Daily() const {
  return m_rewardedAd_Daily && m_rewardedAd_Daily->isLoaded();
}

// ---------------------------------------------------------------------------------------------
// Shows

void AdsController::ShowInter(Action m_action) {
  // Dropping the held continuation means a reward event handled after this call pays nothing.
  m_actionCallBack = nullptr;
  if (m_action) m_action();
}

void AdsController::ShowInter_Splash(Action m_action) {
  m_actionCallBack = nullptr;
  if (m_action) m_action();
}

void AdsController::ShowReward_Unlock(Action m_action) {
  if (!m_isInit) Init();
  if (m_rewardedAd_Unlock && m_rewardedAd_Unlock->isLoaded()) {
    m_actionCallBack = std::move(m_action);
    m_rewardedAd_Unlock->show();
  } else {
    CreateAndLoadRewardedAd_UnLock();
    m_actionCallBack = nullptr;
  }
}

void AdsController::ShowReward_X2(Action m_action) {
  if (!m_isInit) Init();
  // Tested before the continuation is touched: if a first request stored A and its ad is still
  // showing, a second request with B returns here and the reward still pays A.
  if (m_isShowReward) return;
  if (IsReady_X2()) {
    m_actionCallBack = std::move(m_action);
    m_isShowReward = true;
    m_rewardedAd_X2->show();
  } else {
    CreateAndLoadRewardedAd_X2();
    // The request is not remembered: when the new load completes nothing is shown, and the caller
    // has to ask again.
    m_actionCallBack = nullptr;
  }
}

void AdsController::ShowReward_Daily(Action m_action) {
  if (!m_isInit) Init();
  if (IsReady_Daily()) {
    m_actionCallBack = std::move(m_action);
    m_rewardedAd_Daily->show();
  } else {
    CreateAndLoadRewardedAd_Daily();
    m_actionCallBack = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Event work (main thread)

void AdsController::HandleRewardedAdLoaded(Placement) {
  // Only logs; readiness is not recorded here, because the show methods ask the ad object itself
  // through isLoaded.
  eng::log::info("HandleRewardedAdLoaded event received");
}

// Starts no retry. The placement stays without a loaded ad until something requests a load again,
// as a show request does when it finds none ready.
void AdsController::HandleRewardedAdFailedToLoad(Placement, const std::string& message) {
  eng::log::info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsController::HandleRewardedAdOpening(Placement) {
  eng::log::info("HandleRewardedAdOpening event received");
}

void AdsController::HandleRewardedAdFailedToShow(Placement placement, const std::string& message) {
  // An X2 ad that never came on screen never closes either: without this the busy flag would
  // stay set and every later X2 request would be ignored for the rest of the run.
  if (placement == Placement::X2) m_isShowReward = false;
  eng::log::info("HandleRewardedAdFailedToShow event received with message: " + message);
}

// The placement is ignored: whichever ad reports the reward, the one held continuation runs.
void AdsController::HandleUserEarnedReward(Placement) {
  // Taken before it runs, so one watched video pays once: a repeated reward event finds
  // nothing, and a continuation that asks for the next ad keeps the one it stores.
  Action action = std::move(m_actionCallBack);
  // A moved-from std::function is valid but its content is unspecified, so the slot is emptied
  // explicitly.
  m_actionCallBack = nullptr;
  if (action) action();
  eng::log::info("HandleRewardedAdRewarded event received for ");
}

// Each close starts the load for the placement's next showing. The held continuation is left
// alone, so a reward event handled after the close can still pay.
void AdsController::HandleRewardedAdClosed(Placement placement) {
  switch (placement) {
    case Placement::Unlock:
      CreateAndLoadRewardedAd_UnLock();
      eng::log::info("HandleRewardedAdClosed event received");
      break;
    case Placement::X2:
      m_isShowReward = false;
      CreateAndLoadRewardedAd_X2();
      eng::log::info("HandleRewardedAdClosed event received");
      break;
    case Placement::Daily:
      CreateAndLoadRewardedAd_Daily();
      eng::log::info(kLineClosedDaily);
      break;
  }
}

// ---------------------------------------------------------------------------------------------

void AdsController::Func_Call_Reload_Ads(Action action) {
  // Loads nothing by itself; whatever should happen after the wait has to be in action.
  startCoroutine(Func_CallBack(std::move(action), 10));
}

// Takes action by value so that the coroutine keeps its own copy across the wait; a reference
// could outlive the caller's object.
eng::Task AdsController::Func_CallBack(Action action, float time) {
  co_await eng::seconds(time);
  if (action) action();
}

void adsShowInter(eng::World& world, Action action) {
  // Only one branch runs, so action is still intact for the direct call when there is no
  // controller. An empty action is accepted on both paths.
  if (AdsController* ads = AdsController::Instance(world))
    ads->ShowInter(std::move(action));
  else if (action)
    action();
}

int adsCount(eng::World& world) {
  AdsController* ads = AdsController::Instance(world);
  return ads ? ads->count : 0;
}

void adsSetCount(eng::World& world, int count) {
  if (AdsController* ads = AdsController::Instance(world)) ads->count = count;
}

}  // namespace game
