#pragma once
// The slime array: a plain picker screen (template "Slime-Array", made by the screen manager
// under the all-screens canvas on first use) that lists every slime type of the catalog, two to
// a row, with the coin and gem balances, and starts play with the tapped type. No prices and no
// locks: every type can be picked here. On the screen's root, which also carries its Animator
// ("Off" takes the screen away).
//
// Rows are copies of the template "Slime_Content", entries copies of "Item_Slime_1" (a Button
// whose Image shows the type's picture).
#include <memory>

#include "core/catalog_records.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game {

class SlimeArray : public eng::Behaviour<SlimeArray> {
 public:
  static constexpr std::string_view Key_Item_Slime = "Item_Slime_1";
  static constexpr std::string_view Key_Item_Content = "Slime_Content";

  eng::Ref m_Trans_Content_Data;  // receives the rows (template-set)
  eng::Handle<eng::Text> m_Text_Coin;
  eng::Handle<eng::Text> m_Text_Gem;
  std::shared_ptr<const SlimeTypeData> m_slimeTypeData;
  eng::Ref m_Item_Slime;    // entry template "Item_Slime_1"
  eng::Ref m_Item_Content;  // row template "Slime_Content"
  eng::Ref trans;           // the row that receives the next entry

  void start() override;

  void Func_Init();
  void Func_Click_Back();
  void Func_Click_Slime(int number);
  void Func_Change_Coin_Event(int gold_number);
  void Func_Change_Gem_Event(int gem_Number);
};

}  // namespace game
