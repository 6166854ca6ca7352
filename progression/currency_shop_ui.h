#pragma once
// The currency shop: the small screen that opens whenever the player lacks coins or gems
// (UIMngBase::Func_Click_Coin creates it from the template named by the setting
// "currency_shop_template"). Two exchanges of gems for coins and two rewarded videos (Daily
// placement), one paying 2 gems and one paying 100 coins. Balances change only through the
// event hub. On the screen's root, which also carries its Animator ("Off" takes it away).
//
// Each video button has a child named "Loading", shown while no Daily video is loaded.
#include "platform/scene/scene.h"
#include "platform/ui/button.h"

namespace game {

class CurrencyShopUI : public eng::Behaviour<CurrencyShopUI> {
 public:
  static constexpr int kAdsGem = 2;
  static constexpr int kAdsCoin = 100;

  eng::Handle<eng::Button> m_Btn_Ads_Gem;
  eng::Handle<eng::Button> m_Btn_Ads_Coin;
  eng::Handle<eng::Button> m_Btn_Coin_Change_50;
  eng::Handle<eng::Button> m_Btn_Coin_Change_550;
  eng::Handle<eng::Button> m_Btn_Back;

  void start() override;   // binds the five buttons
  void update() override;  // the "Loading" markers follow the Daily placement

  // numberGem gems for numberCoin coins, when the player has the gems.
  void Func_Change_Coin(int numberCoin, int numberGem);
  void Func_Ads_Gem();
  void Func_Ads_Coin();
  void Func_Back();

 private:
  void watchDaily(bool gems);
};

}  // namespace game
