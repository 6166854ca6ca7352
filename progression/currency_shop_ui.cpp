/*
 * Trades gems for coins and pays for watched videos, each time by sending a new balance through
 * the game's events. start ties the buttons to the methods, and update keeps the loading markers
 * in line with the ad service. The two video buttons share watchDaily, which pays later, from the
 * ad's callback. Everything that runs late goes through a handle to the screen, as it may be gone
 * by then.
 */
#include "progression/currency_shop_ui.h"

#include "core/game_data_mng.h"
#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "saved/diy_sime_ui.h"
#include "services/ads_controller.h"

namespace game {

namespace {

eng::GameObject* loadingOf(const eng::Handle<eng::Button>& button) {
  eng::Button* b = button.get();
  return b ? b->gameObject().findChild("Loading") : nullptr;
}

// Adds a listener without removing earlier ones, so binding a button twice would make one tap act
// twice.
void bind(const eng::Handle<eng::Button>& button, std::function<void()> fn) {
  if (eng::Button* b = button.get()) b->onClick.addListener(std::move(fn));
}

}  // namespace

void CurrencyShopUI::start() {
  const eng::Handle<CurrencyShopUI> self(this);
  // Wraps a method without arguments as a callback that resolves the handle at the tap and does
  // nothing if the screen is gone.
  auto call = [self](void (CurrencyShopUI::*fn)()) {
    return [self, fn] {
      if (CurrencyShopUI* me = self.get()) (me->*fn)();
    };
  };
  bind(m_Btn_Ads_Gem, call(&CurrencyShopUI::Func_Ads_Gem));
  bind(m_Btn_Ads_Coin, call(&CurrencyShopUI::Func_Ads_Coin));
  bind(m_Btn_Coin_Change_50, [self] {
    if (CurrencyShopUI* me = self.get()) me->Func_Change_Coin(50, 1);
  });
  // The larger exchange gives a bonus: ten trades of 1 gem bring 500 coins, this one brings 550
  // for the same 10 gems.
  bind(m_Btn_Coin_Change_550, [self] {
    if (CurrencyShopUI* me = self.get()) me->Func_Change_Coin(550, 10);
  });
  bind(m_Btn_Back, call(&CurrencyShopUI::Func_Back));
}

void CurrencyShopUI::update() {
  AdsController* ads = AdsController::Instance(world());
  const bool waiting = !(ads && ads->IsReady_Daily());
  eng::GameObject* coinLoading = loadingOf(m_Btn_Ads_Coin);
  // The coin button's marker stands for both: they are set only when its state differs from the
  // wanted one, so frames without a change do nothing.
  if (!coinLoading || coinLoading->activeSelf() == waiting) return;
  coinLoading->setActive(waiting);
  if (eng::GameObject* gemLoading = loadingOf(m_Btn_Ads_Gem)) gemLoading->setActive(waiting);
}

void CurrencyShopUI::Func_Change_Coin(int numberCoin, int numberGem) {
  GameMngBase* g = GameMngBase::Instance(world());
  GameDataMng* data = g ? g->m_gameDataMng.get() : nullptr;
  if (!data || !g->m_gameEvent) return;
  if (data->m_Number_Gem < numberGem) return;  // too few gems: ignored
  // Read both balances first: the coin handlers run before the gems change.
  const int gems = data->m_Number_Gem;
  g->m_gameEvent->Event_CoinChange.invoke(addSaturating(data->m_Number_Coin, numberCoin));
  // The check above keeps this from going below 0. With 30 coins and 12 gems, trading 10 gems for
  // 550 coins sends 580 and then 2.
  g->m_gameEvent->Event_GemChange.invoke(gems - numberGem);
}

void CurrencyShopUI::watchDaily(bool gems) {
  AdsController* ads = AdsController::Instance(world());
  if (!ads) {
    eng::log::warning("CurrencyShopUI: no ad service; nothing to watch");
    return;
  }
  const eng::Handle<CurrencyShopUI> self(this);
  // The manager and the balance are looked up inside the callback, so a balance that changed
  // during the video is added to, not overwritten. The reward depends on this screen still
  // existing.
  ads->ShowReward_Daily([self, gems] {
    CurrencyShopUI* me = self.get();
    GameMngBase* g = me ? GameMngBase::Instance(me->world()) : nullptr;
    GameDataMng* data = g ? g->m_gameDataMng.get() : nullptr;
    if (!data || !g->m_gameEvent) return;
    if (gems)
      g->m_gameEvent->Event_GemChange.invoke(addSaturating(data->m_Number_Gem, kAdsGem));
    else
      g->m_gameEvent->Event_CoinChange.invoke(addSaturating(data->m_Number_Coin, kAdsCoin));
  });
}

void CurrencyShopUI::Func_Ads_Gem() {
  watchDaily(true);
}

void CurrencyShopUI::Func_Ads_Coin() {
  watchDaily(false);
}

// Both ways out call enableDisableNativeAds with true first. With an Animator the "Off" trigger is
// left to take the screen away; only without one is it deactivated directly.
void CurrencyShopUI::Func_Back() {
  enableDisableNativeAds(world(), true);
  if (auto* anim = getComponent<eng::Animator>())
    anim->setTrigger("Off");
  else
    gameObject().setActive(false);
}

}  // namespace game
