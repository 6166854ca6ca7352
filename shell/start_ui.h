#pragma once
// The home screen: coin and gem counters, the bottom tab bar that slides between the home
// panels (gallery, DIY list, unlock shop, achievements), and the buttons that open the
// settings and the daily spin.
//
// Layout it relies on: m_Content_Layout holds the panels, the one named "Gallery" first shown;
// every tab of m_trans_BottomButton has child 0 (highlight), child 1 (icon image) and child 2
// (label). Each panel carries an Animator with the triggers "Off-Left", "Off-Right", "On-Left"
// and "On-Right" (content/home/screen_anims.h).
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class UIMng;

class StartUI : public eng::Behaviour<StartUI> {
 public:
  eng::Handle<UIMng> m_uiMng;               // set by Func_Init
  eng::Ref pointCheck;                      // (transform) not used
  eng::Ref m_Content_Layout;                // (transform) parent of the home panels
  eng::Ref m_Obj_nowSlider;                 // the panel now shown
  eng::Ref m_trans_BottomButton;            // (transform) the bottom tab bar
  eng::Handle<eng::Image> m_Image_RedSpin;  // the spin reminder marker
  eng::Handle<eng::Text> m_Text_Coin;
  eng::Handle<eng::Text> m_Text_Gem;
  // Tint of the icon and label of the tabs that are not selected (115/255 grey, opaque).
  float m_color_r = 0.4509804f;
  float m_color_g = 0.4509804f;
  float m_color_b = 0.4509804f;
  float m_color_a = 1;
  eng::Ref m_Obj_Setting;  // the settings screen, created on first need
  eng::Ref m_Obj_Spin;     // the spin screen, created on first need
  eng::Ref m_now_Trans;    // (transform) the selected tab

  void Func_Init(UIMng* uiMng);
  // The home screen's music plays while the home screen is shown.
  void onEnable() override;
  void onDisable() override;
  // A bottom tab, with the panel it opens.
  void Func_Button_Change_Panel(eng::GameObject* obj);
  void Func_Button_Setting();
  void Func_Button_Click_Spin();
  void Func_Click_Play() {}
  void Func_Click_Slime() {}
  void Func_Click_Create_Slime() {}
  void Event_Coin_Change(int number);
  void Event_Gem_Change(int number);

 private:
  void openScreen(eng::Ref& slot, const char* templateName);
};

}  // namespace game
