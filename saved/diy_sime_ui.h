#pragma once
// The DIY list: the home screen's panel of the player's own slimes. A grid of two cells a row:
// the first cell starts the creator, every further cell is the card of one created slime (its
// name and picture) and plays it when tapped. It also keeps the records and their stored form
// (saved/diy_stored_form.h) and the panel's native-ad slot.
//
// Layout it relies on (content/saved builds it):
//   m_Content_Diy_Slime        the grid's content; child 1 is the row template (hidden)
//     row template             child 0 is the cell template
//       cell template          child 0 the create face (a Button), child 1 the card face (a
//                              Button): a Text for the name, and at its child 1 the picture
//                              area: child 0 a RawImage (the picture), child 1 the decoration
//                              overlay, whose children each carry an Image. Both faces and the
//                              overlay start hidden.
#include <memory>
#include <string>
#include <vector>

#include "core/catalog_records.h"
#include "platform/scene/scene.h"
#include "saved/slime_diy.h"

namespace game {

class DiySimeUI : public eng::Behaviour<DiySimeUI> {
 public:
  std::vector<SlimeDiy> m_list_Slime_Save;
  eng::Ref m_Content_Diy_Slime;
  eng::Ref m_Content_Slime;     // row template (set by Func_Init)
  eng::Ref m_Slime;             // cell template (set by Func_Init)
  eng::Ref m_NowContent_Trans;  // the last row added
  eng::Ref m_Obj_AdsNativePanel;
  bool m_isShow = true;  // designer-set: whether this panel uses its native-ad slot

  // Start-up: loads the records and builds the grid (one more cell than records).
  void Func_Init();
  // Before a new slime's picture and record: rewrites the decorations of every record plus
  // the new one (nameSave is a sprite name or "None"; no list for an untinted decoration).
  void Func_Save_Data(const std::string& nameSave, const Color_Decoration_List* color_Decoration_List);
  // After the creation count has grown: appends the record and its card, rewrites the names
  // and the colours.
  void Func_Add_New_Slime(const std::string& strSave, std::shared_ptr<eng::Texture> texture2D,
                          eng::Color color, std::shared_ptr<eng::Sprite> sprite,
                          const Color_Decoration_List* color_Decoration_List);
  // The create cell: creator mode on, then the creator screen.
  void Func_Create_Slime();
  // A card: the slime on the play screen with the record's picture, colour and decoration.
  void Func_Play_Slime(const SlimeDiy& slimeDiy);
  // A card's tap, with its record number.
  void Func_Click_Card(int index);
  // Screens covering the home screen hide the native-ad panel (false) and show it again (true).
  void Func_Enable_Disable_NativeAds(bool isEnable);

 private:
  void loadRecords();
  void addRow();
  void fillCard(eng::GameObject& cell, int index);
};

// The DIY list's native-ad panel on or off (screens that cover the home screen call it).
void enableDisableNativeAds(eng::World& world, bool isEnable);

}  // namespace game
