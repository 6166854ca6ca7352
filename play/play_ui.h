#pragma once
// The play screen, over the slime while the player plays with it: the coin and gem counters, the
// shape button (round or flat slime), the squish-sound chooser, the back button, and a sliding
// decoration panel from which the player puts a decoration picture on the slime, buys a locked
// one with coins, or opens the colour picker of white decorations. While the player squishes,
// the top bar slides out of the way and comes back when the squish stops.
//
// The screen is made from the template "Play_Canvas" the first time it is needed; the screen
// manager then calls Func_SetUp_Coin_Pos() and Func_Init(), and afterwards
// only shows and hides it.
//
// Layout it relies on (content/play/play_canvas.cpp builds it):
//   m_content_Decoration   the panel's buttons; child 0 is also the template of new buttons.
//                          Each button: child 0 holds the preview images, child 1 is the face of
//                          the empty choice, child 3 is the price tag (holding the button's first
//                          text label).
//   m_Dropdown_Sound       the sound chooser; child 1 of its parent is the sound icon
//   m_Contain_All          an Animator with the bool flag "IsOn" (the panel open)
#include <memory>
#include <string>
#include <vector>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/task/task.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace game {

class Effect_CoinAndGem;
class UI_ColorDecoration_PlayUI;

class PlayUI : public eng::Behaviour<PlayUI> {
 public:
  // Asset name of the empty choice's picture (decoration 0 of the catalog).
  static constexpr std::string_view kEmptyDecoration = "1_0";

  eng::Handle<eng::Image> m_Image_Type;  // picture of the shape button
  eng::Handle<eng::Text> m_Coin_Text;
  eng::Handle<eng::Text> m_Gem_Text;
  eng::Handle<eng::Text> m_Text_FloatingNumber;  // "+N" label; nothing shows it
  eng::Ref m_trans_Coin;                         // coin counter: flying coins land on it
  eng::Ref m_trans_Gem;                          // gem counter
  eng::Ref m_Float_Gold;                         // flying coin picture template
  eng::Ref m_Float_Gem;                          // not used
  eng::Ref m_Cointain_Floating;                  // holder of the flying pictures
  eng::Handle<eng::ScrollView> m_scroll_Decoration;
  std::shared_ptr<eng::Sprite> m_Sound_On;
  std::shared_ptr<eng::Sprite> m_Sound_Off;
  std::shared_ptr<eng::Sprite> m_Sprite_Full;    // shape button while the flat slime is shown
  std::shared_ptr<eng::Sprite> m_Sprite_Sphere;  // shape button while the round slime is shown
  eng::Handle<Effect_CoinAndGem> _Effect_CoinAndGem;
  eng::Ref m_Rect_Top;            // the top bar that slides away
  eng::Ref m_Contain_All;         // the container; its flag "IsOn" opens the decoration panel
  eng::Ref m_content_Decoration;  // the decoration panel's list of buttons
  eng::Handle<UI_ColorDecoration_PlayUI> _ColorDecoration_PlayUI;
  eng::Handle<eng::Button> m_button_Show_Decoration;
  bool m_isShowDecoration = false;
  std::vector<ColorWhiteDecoration> m_ListColorWhite;
  float m_TimeInteractive = 0;  // seconds of squishing without a pause
  bool _isOpen = false;         // the top bar is slid away
  // The sound chooser whose caption Func_Click_Sound reads (set in the template).
  eng::Handle<eng::Dropdown> m_Dropdown_Sound;

  void start() override;
  void onEnable() override;
  void update() override;

  // Hands the counters, the flying picture template and its holder to the floating coins.
  void Func_SetUp_Coin_Pos();
  // Shape button picture, counters subscribed to the event hub, both balances shown.
  void Func_Init();
  void Event_Coin_Change(int gold_number);
  void Event_Gem_Change(int gem_number);

  void Func_Click_Change_Slime_Type();
  void Func_Click_Sound_Button(eng::Image* image);
  // The chooser picked an option: its caption "1".."6" selects that squish sound and turns the
  // sound on; any other caption turns it off.
  void Func_Click_Sound(int number);
  void Func_Click_Button_Back();
  void Func_Hide_Decoration();
  void Func_Click_Gift_Button() {}
  void Func_Click_Share_Button() {}

  void Func_Show_Decoration_Add();
  void Func_Spawn_Decoration();
  // Puts `sprite` on the slime (tinted from the list when isWhite), or hides the decoration
  // pictures for the empty choice "1_0".
  void Func_Click_Decoration(std::shared_ptr<eng::Sprite> sprite, bool isWhite,
                             const Color_Decoration_List* color_Decoration_List);
  // Buys decoration `number` for numberGold coins, or opens the currency shop when short.
  void Func_Buy_Decoration(const std::string& nameDeco, int numberGold, int number);

  eng::Task Func_Change_Pos(eng::Vec2 posEnd, eng::Ref rect, float time);

  // Shows or hides the decoration button (slimes with a built-in decoration have none).
  void showDecorationButton(bool shown);

 private:
  void slideTop(eng::Vec2 to, float time);
  bool isUnlocked(const DecorationsData& record) const;
  void dressButton(eng::GameObject& button, const DecorationsData& record, bool tint);
  void onDecorationPicked(int index, bool white);

  eng::TaskId slide_{};
  eng::Vec2 slideTarget_{};
  bool subscribed_ = false;
};

}  // namespace game
