#pragma once
// The screen manager of the main scene: switches between the home screen, the play screen, the
// creator, the slime array, the rating popup and the currency shop, and launches the mini-games
// (each a scene of its own).
//
// The home screen is part of the scene; every other screen is instantiated from its template
// (by resource name) the first time it is needed and afterwards only shown and hidden. A
// template that is not in this build is logged and the player stays on the home screen.
//
// Layout the manager relies on (content/home builds it):
//   this object            UIMng; its child 0 is the home root (m_Obj_MainCanvas), which holds
//                          the counters "Coin-Gem"; the rating popup and the currency shop go
//                          under child 0
//   m_Canvas_All           parent of the play, creator and array screens (each brings its canvas)
//   m_Object_Loading       overlay shown while a mini-game scene loads
#include <string>
#include <string_view>

#include "core/fwd.h"
#include "platform/scene/scene.h"

namespace game {

class UIMng : public eng::Behaviour<UIMng> {
 public:
  static constexpr std::string_view Key_PlayMenu = "Play_Canvas";
  static constexpr std::string_view Key_CreateSlimeMenu = "Create_Slime_Canvas";
  static constexpr std::string_view Key_SlimeArray = "Slime-Array";
  static constexpr std::string_view Key_Shop = "";
  static constexpr std::string_view Key_DialogInternet = "";

  eng::Handle<PlayUI> m_playUi;    // set when the play screen is created
  eng::Handle<StartUI> m_startUi;  // the home screen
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

  // Start-up (through the game manager's seam): initialises the home screen.
  void Func_Init();

  virtual void Func_Show_PlayMenu(bool isMain);
  virtual void Func_Show_MainMenu();
  virtual void Func_Show_CreateSlimeMenu();
  virtual void Func_Show_SlimeArray();

  // A home screen mini-game button, with its scene name.
  void Func_Load_Game(const std::string& m_sceneName);
  // Opens the currency shop over `trans` (another screen), or under the home counters when
  // `trans` is this object's own transform (or null).
  void Func_Click_Coin(eng::Transform* trans);

 private:
  // The template's copy under `parent`, or null (logged) when the template is not in the build.
  eng::GameObject* createScreen(std::string_view templateName, eng::GameObject* parent, const char* what);
  eng::GameObject* homeLayer() const;  // this object's child 0
};

// Fills the game manager's seam slots of the screen manager (start-up, spin marker, link
// button). Called once from content::registerGame.
void plugUIMng(eng::World& world);

}  // namespace game
