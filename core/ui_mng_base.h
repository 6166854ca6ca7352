#pragma once
// The screen manager as the subsystems see it: the screen roots it keeps and the moves between
// screens they ask of it. The screen manager itself (shell/ui_mng.h) derives from this class;
// it lives above every subsystem because it creates and initialises their screens.
//
//   if (UIMngBase* ui = g->m_uiMng.get()) ui->Func_Show_PlayMenu(true);
#include "core/fwd.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace game {

class UIMngBase : public eng::BehaviourBase {
 public:
  eng::Handle<PlayUI> m_playUi;    // set when the play screen is created
  eng::Ref m_Rate_Obj;             // the rating popup, created on first need
  eng::Ref m_CurrencyShop_Obj;     // the currency shop, created on first need
  eng::Ref m_Obj_MainCanvas;       // root of the home screen
  eng::Ref m_Obj_PlayMenu;         // root of the play screen, created on first need
  eng::Ref m_Obj_CreateSlimeMenu;  // root of the creator screen, created on first need
  eng::Ref m_Obj_Shop;             // not used
  eng::Ref m_Obj_Dialog_Internet;  // not used
  eng::Ref m_Obj_SlimeArray;       // the slime array screen, created on first need
  eng::Ref m_Canvas_All;           // (its transform) parent of the created play, creator, array screens
  eng::Ref m_Object_Loading;       // loading overlay while a mini-game scene loads
  eng::Ref m_Button_LinkGame;      // the cross-promotion button

  virtual void Func_Show_PlayMenu(bool isMain) = 0;
  virtual void Func_Show_MainMenu() = 0;
  virtual void Func_Show_CreateSlimeMenu() = 0;
  virtual void Func_Show_SlimeArray() = 0;
  // Opens the currency shop over `trans` (another screen), or under the home counters when
  // `trans` is the screen manager's own transform (or null).
  virtual void Func_Click_Coin(eng::Transform* trans) = 0;
  // The home screen's spin reminder marker, or null while there is no home screen.
  virtual eng::Image* spinMarker() const = 0;
};

}  // namespace game
