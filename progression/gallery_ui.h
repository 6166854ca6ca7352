#pragma once
// The gallery: the home screen's first panel ("Gallery"), listing every slime type of the
// catalog in catalog order, two to a row. A free or unlocked type shows only its picture and a
// tap plays it; a locked type shows its price (coins or gems) or a video badge, and a tap pays
// (or plays the video) and unlocks it. The game manager holds it as m_GalleryUI; the unlock
// shop tells it about its sales through Func_Add_New_Slime.
//
// Layout the panel relies on (content/progression builds it):
//   m_Content_Gallery          the list content; child 0 is the hidden row template
//     row template             child 0 is the entry template
//       entry                  a Button whose own Image shows the type's picture;
//                              child 0 the video badge, child 1 the price badge (its first
//                              Text is the price, its child 0 the currency picture)
// Rows are copies of the row template; each copy carries its own hidden entry template as
// child 0, so the type of catalog index n sits in row n / 2 + 1, as child 1 (n even) or 2.
#include <memory>

#include "core/catalog_records.h"
#include "core/ui_panel_base.h"
#include "platform/render/media.h"

namespace game {

class GalleryUi : public eng::Behaviour<GalleryUi, Ui_Panel_Base> {
 public:
  std::shared_ptr<const SlimeTypeData> m_slimeTypeData;  // loaded by name "SlimeTypeData" when unset
  eng::Ref m_Content_Gallery;
  std::shared_ptr<eng::Sprite> m_Sprite_Gold;
  std::shared_ptr<eng::Sprite> m_Sprite_Gem;
  eng::Ref m_Item_Slime;    // entry template, child 0 of the row template (found at first use)
  eng::Ref m_Item_Content;  // row template, child 0 of m_Content_Gallery (found at first use)
  eng::Ref trans;           // the row that receives the next entry
  int numberNow = 0;        // entries placed
  bool isStart = false;     // the list has been built

  void start() override;
  void Func_Init() override;
  void Func_Add_New_Item(const std::any& dataAdd) override;

  // The unlock shop sold type `number`: its entry shows as unlocked (once the list is built).
  void Func_Add_New_Slime(int number);

  void Func_SetUp_Item_Slime_Show(SlimeUnlockType slimeUnlockType, int number, eng::GameObject* itemContent,
                                  bool isLock);
  void Func_Click_Slime(int number, eng::GameObject* itemContent);
  void Func_Unlock_Slime(SlimeUnlockType slimeUnlockType, int number, eng::GameObject* itemContent);
  void Func_Play_Slime(int number);

  // The entry of catalog index `number` by the placement rule, or null before it exists.
  eng::GameObject* entryOf(int number) const;

 private:
  void loadCatalogAndTemplates();
  eng::GameObject* takeEntrySlot();
  const DataType* typeAt(int number) const;
  bool isUnlocked(const DataType& type) const;
};

}  // namespace game
