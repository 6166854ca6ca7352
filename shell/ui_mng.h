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

#include "core/ui_mng_base.h"
#include "platform/scene/scene.h"

namespace game {

class StartUI;

class UIMng : public eng::Behaviour<UIMng, UIMngBase> {
 public:
  static constexpr std::string_view Key_PlayMenu = "Play_Canvas";
  static constexpr std::string_view Key_CreateSlimeMenu = "Create_Slime_Canvas";
  static constexpr std::string_view Key_SlimeArray = "Slime-Array";
  static constexpr std::string_view Key_Shop = "";
  static constexpr std::string_view Key_DialogInternet = "";

  eng::Handle<StartUI> m_startUi;  // the home screen

  // Start-up: initialises the home screen.
  void Func_Init();

  void Func_Show_PlayMenu(bool isMain) override;
  void Func_Show_MainMenu() override;
  void Func_Show_CreateSlimeMenu() override;
  void Func_Show_SlimeArray() override;

  // A home screen mini-game button, with its scene name.
  void Func_Load_Game(const std::string& m_sceneName);
  void Func_Click_Coin(eng::Transform* trans) override;
  eng::Image* spinMarker() const override;

 private:
  // The template's copy under `parent`, or null (logged) when the template is not in the build.
  eng::GameObject* createScreen(std::string_view templateName, eng::GameObject* parent, const char* what);
  eng::GameObject* homeLayer() const;  // this object's child 0
};

}  // namespace game
