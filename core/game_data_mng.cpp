#include "core/game_data_mng.h"

#include <limits>

#include "core/catalog_source.h"
#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "core/text_util.h"
#include "platform/log/log.h"

namespace game {

void GameDataMng::Func_Init() {
  eng::World& w = world();
  GameMngBase* gameMng = GameMngBase::Instance(world());

  // 1-3: balances, created count, vibration.
  m_Number_Coin = storeGetInt(w, Key_Coin, 0);
  m_Number_Gem = storeGetInt(w, Key_Gem, 0);
  m_number_Createed = storeGetInt(w, Key_Slime_Created, 0);
  if (m_number_Createed < 0) {
    // A count below 0 would name the next picture "-1.jpg" and list no slime at all.
    eng::log::warning("data store: the saved \"Key_Slime_Created\" is " + std::to_string(m_number_Createed) +
                      ", below 0; using 0");
    m_number_Createed = 0;
  }
  if (gameMng)
    gameMng->m_Is_Varate = storeGetInt(w, Key_Varate, 1) == 1;
  else
    eng::log::warning("data store: no game manager yet, the vibration setting was not restored");

  // 4: the first handlers of the three events, so every later subscriber sees the stored value.
  // They hold the store weakly: a hub that outlives this behaviour calls nothing.
  if (gameMng && gameMng->m_gameEvent) {
    eng::Handle<GameDataMng> self(this);
    GameEvent& hub = *gameMng->m_gameEvent;
    hub.Event_CoinChange += [self](int number) {
      if (GameDataMng* d = self.get()) d->Event_Coin_Change(number);
    };
    hub.Event_GemChange += [self](int number) {
      if (GameDataMng* d = self.get()) d->Event_Gem_Change(number);
    };
    hub.Event_Virate_Change += [self] {
      if (GameDataMng* d = self.get()) d->Event_Virate_Change();
    };
  } else {
    eng::log::warning("data store: no event hub yet, balance changes will not reach the store's handlers");
  }

  // 5-7: the run-time lists, one record per catalog item in catalog order.
  // Each catalog is held in a local: a catalog that could not be loaded is a fresh empty one
  // that nobody else keeps alive.
  m_list_slimeDatas_Default.clear();
  std::shared_ptr<const SlimeType> slimeType = loadSlimeType(w);
  for (const ItemSlime& item : slimeType->itemSlimes)
    m_list_slimeDatas_Default.emplace_back(item.sprite, item.m_id, item.m_nameSlime, item.m_Texture);

  m_list_colorDatas_Default.clear();
  m_colorType = loadColorType(w);
  for (const ItemColor& item : m_colorType->itemColors)
    m_list_colorDatas_Default.emplace_back(item.m_nameColor, item.m_id, item.m_red, item.m_green, item.m_blue,
                                           item.m_isLock);

  m_list_decorationDatas_Default.clear();
  std::shared_ptr<const DecorationsType> decorations = loadDecorationsType(w);
  for (const ItemDecoration& item : decorations->itemDecorations)
    m_list_decorationDatas_Default.emplace_back(item.m_nameDecoration, item.sprite, item.m_decoration_Texture,
                                                item.m_isLock, item.m_money_unlock, item.m_Is_White);

  // 8: nothing writes this key, so it is always a first play.
  m_IsFirstPlay = storeGetInt(w, Key_First_Play, 0) == 0;

  // 9: the unlock lists, appended in stored order.
  for (auto& name : readUnlockList(storeGetText(w, Key_Slime_Unlock))) m_lise_Slime_Unlock.push_back(name);
  for (auto& name : readUnlockList(storeGetText(w, Key_Color_Unlock))) m_lise_Color_Unlock.push_back(name);
  for (auto& name : readUnlockList(storeGetText(w, Key_Decoration_Unlock)))
    m_lise_Decoration_Unlock.push_back(name);

  // 10
  m_slimeTypeDatas = loadSlimeTypeData(w);
}

void GameDataMng::Func_Add_Coin_Or_Gem(bool isGold, int numberAdd) {
  int& balance = isGold ? m_Number_Coin : m_Number_Gem;
  // Saturate rather than wrap: a balance never jumps from huge to negative.
  balance = addSaturating(balance, numberAdd);

  GameMngBase* gameMng = GameMngBase::Instance(world());
  if (gameMng && gameMng->m_gameEvent) {
    if (isGold)
      gameMng->m_gameEvent->Event_CoinChange.invoke(balance);
    else
      gameMng->m_gameEvent->Event_GemChange.invoke(balance);
    return;
  }
  // Without a hub nobody else can hear about it, but the balance must still be kept.
  eng::log::warning("data store: no event hub; the new balance is stored directly");
  if (isGold)
    Event_Coin_Change(balance);
  else
    Event_Gem_Change(balance);
}

void GameDataMng::writeUnlock(std::vector<std::string>& list, std::string_view key, std::string_view strAdd) {
  list.emplace_back(trimBlanks(strAdd));
  storeSetText(world(), key, writeUnlockList(list));
}

void GameDataMng::Func_Unlock_Slime(std::string_view strAdd) {
  writeUnlock(m_lise_Slime_Unlock, Key_Slime_Unlock, strAdd);
}
void GameDataMng::Func_Unlock_Color(std::string_view strAdd) {
  writeUnlock(m_lise_Color_Unlock, Key_Color_Unlock, strAdd);
}
void GameDataMng::Func_Unlock_Decoration(std::string_view strAdd) {
  writeUnlock(m_lise_Decoration_Unlock, Key_Decoration_Unlock, strAdd);
}

void GameDataMng::Func_Save_New_Image() {
  m_number_Createed += 1;
  storeSetInt(world(), Key_Slime_Created, m_number_Createed);
}

std::shared_ptr<eng::Sprite> GameDataMng::Func_Get_Decoration_with_Name(std::string_view name) const {
  for (const DecorationsData& d : m_list_decorationDatas_Default)
    if (d.m_sprite && d.m_sprite->name == name) return d.m_sprite;
  return nullptr;
}

void GameDataMng::Event_Coin_Change(int number) {
  m_Number_Coin = number;
  storeSetInt(world(), Key_Coin, number);
}

void GameDataMng::Event_Gem_Change(int number) {
  m_Number_Gem = number;
  storeSetInt(world(), Key_Gem, number);
}

void GameDataMng::Event_Virate_Change() {
  GameMngBase* gameMng = GameMngBase::Instance(world());
  if (!gameMng) {
    eng::log::warning("data store: no game manager; the vibration setting was not saved");
    return;
  }
  storeSetInt(world(), Key_Varate, gameMng->m_Is_Varate ? 1 : 0);
}

}  // namespace game
