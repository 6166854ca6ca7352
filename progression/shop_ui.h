#pragma once
// The unlock shop: a home screen panel ("Shop") with three lists behind three tab buttons, the
// slime types, colours and decorations that start locked. A tap on an affordable entry pays,
// unlocks it through the data store and relabels it "Unlocked!"; a tap the player cannot
// afford opens the currency shop. Slime types cost coins or gems, colours and decorations
// coins. Video slime types are not sold here (only the gallery unlocks them).
//
// Layout the panel relies on (content/progression builds it). Each list content holds, as its
// child 0, a hidden row template whose child 0 is the entry template; entries are copies of the
// entry template in copies of the row template, two to a row, as the row's children 1 and 2
// (each row copy carries a hidden entry template copy as child 0). Entries are Buttons:
//   slime        own Image = the type's picture; child 0 holds the price Text, the coin icon
//                (its child 1) and the gem icon (its child 2)
//   colour       child 0's Image is tinted; child 2 holds the price Text and the coin icon (child 1)
//   decoration   every Image under child 0 shows the picture; child 2 as for colours
#include <map>
#include <memory>
#include <string>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class ShopUI : public eng::Behaviour<ShopUI> {
 public:
  static constexpr std::string_view kUnlockedText = "Unlocked!";
  static constexpr eng::Vec2 kTabSize{358, 182.6f};
  static constexpr eng::Vec2 kTabSizeSelected{358, 221.9f};

  eng::Ref m_Content_Slime;
  eng::Ref m_Content_Color;
  eng::Ref m_Content_Decorations;
  std::shared_ptr<eng::Sprite> m_Sprite_Button_Click;
  std::shared_ptr<eng::Sprite> m_Sprite_Button_Disable;
  eng::Ref m_trans_Buttons;
  eng::Ref m_Content_Shops;  // parent of the three list contents, inside the scroll view
  std::map<std::string, eng::Ref> m_dic_Slime;
  std::map<std::string, eng::Ref> m_dic_Decoration;
  std::map<std::string, eng::Ref> m_dic_Color;
  bool isStart = false;

  void start() override;
  void onEnable() override;

  void Func_Init();
  void Func_Show_Slime_Unlock();
  void Func_Show_Color_Unlock();
  void Func_Show_Decorate_Unlock();
  void Func_Reset();
  // A tab button, with its list content.
  void Func_Click_Button_Content(eng::GameObject* obj);

  // The entries' click handlers; `number` is the catalog index of the record.
  void Func_Click_Slime(int number, eng::GameObject* itemContent);
  void Func_Click_Color(int number, eng::GameObject* itemContent);
  void Func_Click_Decoration(int number, eng::GameObject* itemContent);

  eng::GameObject* nowButtonClick() const { return m_now_Button_Click.get(); }

 private:
  eng::Ref m_now_Button_Click;

  enum class Kind { Slime, Color, Decoration };
  // Builds one list: the first row, then an entry per listed record; `setUp` fills an entry.
  template <class Listed, class SetUp>
  void buildList(eng::GameObject* content, size_t count, Listed listed, SetUp setUp);
  void bindClick(eng::GameObject& entry, Kind kind, int number);
  void openCurrencyShop();
};

}  // namespace game
