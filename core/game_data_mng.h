#pragma once
// The player data store: the player's persistent state in memory, written through to the
// key-value store at every change (no batching, no save on exit): the coin and gem balances,
// the vibration setting, the number of created slimes and the three unlock lists. It also
// keeps the designer catalogs, and the lists built from them, for the shop, the gallery, the
// play screen and the creator.
//
// Balances change only through the event hub: raise Event_CoinChange / Event_GemChange with
// the NEW TOTAL (or call Func_Add_Coin_Or_Gem, which does). This store's handlers are the
// first subscribers, so every later subscriber already sees the stored value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_records.h"
#include "platform/scene/scene.h"

namespace game {

class GameDataMng : public eng::Behaviour<GameDataMng> {
 public:
  static constexpr std::string_view Key_Coin = "Key_Coin";
  static constexpr std::string_view Key_Gem = "Key_Gem";
  static constexpr std::string_view Key_Varate = "Key_Varate";
  static constexpr std::string_view Key_Slime_Created = "Key_Slime_Created";
  static constexpr std::string_view Key_First_Play = "Key_FirstPlay";
  static constexpr std::string_view Key_Slime_Unlock = "Key_Unlock_Slime";
  static constexpr std::string_view Key_Color_Unlock = "Key_Color_Unlock";
  static constexpr std::string_view Key_Decoration_Unlock = "Key_Decoration_Unlock";

  int m_Number_Coin = 0;
  int m_Number_Gem = 0;
  std::shared_ptr<const SlimeTypeData> m_slimeTypeDatas;
  std::shared_ptr<const ColorType> m_colorType;  // item index = index in m_list_colorDatas_Default
  bool m_IsFirstPlay = false;
  std::vector<std::string> m_lise_Slime_Unlock;
  std::vector<std::string> m_lise_Color_Unlock;
  std::vector<std::string> m_lise_Decoration_Unlock;
  std::vector<SlimeData> m_list_slimeDatas_Default;             // one per "SlimeType" item, in order
  std::vector<ColorData> m_list_colorDatas_Default;             // one per "ColorType" item, in order
  std::vector<DecorationsData> m_list_decorationDatas_Default;  // one per "DecorationsType" item
  std::vector<SlimeData> m_list_slimeDatas_User;                // never filled
  std::vector<ColorData> m_list_colorDatas_User;                // never filled
  std::vector<DecorationsData> m_list_decorationDatas_User;     // never filled
  int m_number_Createed = 0;                                    // mirror of "Key_Slime_Created"

  // Start-up load: balances, settings, event handlers, catalogs and unlock lists.
  void Func_Init();

  // Adds numberAdd (may be negative) to the coin balance when isGold, else to the gems, and
  // raises the matching event with the new total.
  void Func_Add_Coin_Or_Gem(bool isGold, int numberAdd);

  // Append the trimmed name and rewrite the whole list under its key. No duplicate check:
  // callers test the list before they charge the player.
  void Func_Unlock_Slime(std::string_view strAdd);
  void Func_Unlock_Color(std::string_view strAdd);
  void Func_Unlock_Decoration(std::string_view strAdd);

  // One more created slime, stored at once.
  void Func_Save_New_Image();

  // The picture of the first decoration whose picture asset is named exactly `name` (saved
  // slimes keep decorations by picture name), or null.
  std::shared_ptr<eng::Sprite> Func_Get_Decoration_with_Name(std::string_view name) const;

  // Event hub handlers.
  void Event_Coin_Change(int number);
  void Event_Gem_Change(int number);
  void Event_Virate_Change();

 private:
  void writeUnlock(std::vector<std::string>& list, std::string_view key, std::string_view strAdd);
};

}  // namespace game
