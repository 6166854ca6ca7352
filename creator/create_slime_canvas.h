#pragma once
// The creator screen: walks the player through making a new slime in a fixed order of steps —
// choose a slime type, push the slime into place by holding a finger on it, choose a colour
// and blend it in, choose a decoration and blend it in, name the slime, then play with it or
// close the screen. The finished slime goes into the player's own (DIY) list with a picture of
// its painted surface, and the player earns coins.
//
// The screen is made once from the template "Create_Slime_Canvas" (the screen manager calls
// Func_Init) and afterwards only shown and hidden; every opening runs Func_Setup_Start.
// The 3D side (the slime that reacts to the finger) is CreateSlime on GameMngBase::m_CreateSlime_Obj
// (creator/create_slime.h); the naming panel is DoneCreateUi (creator/done_create_ui.h).
//
// Layout it relies on (every reference is set in the template):
//   m_ProCess_Image / m_Process_Color_Decoration
//                          sliders, each shown and hidden through its parent; a text under the
//                          push bar's handle shows the push step's number ("1".."5")
//   m_Trans_Content_Slime_Type, m_Trans_Content_Colors, m_Trans_Content_Decorations
//                          the three choice rows; a row is shown and hidden through its parent
//   m_Trans_Content_Colors_Vertical, m_Trans_Content_Decoration_Vertical
//                          the full-screen lists, shown and hidden through their parents
//   m_Trans_Notice         the notice panel: NoticeCreate and an Animator with the trigger
//                          "Notice" (its animation calls NoticeCreate::Func_Change_Text)
//   m_Item_Tick_Process    the push step's markers: each marker's own Image is its tick, and
//                          its first child holds the percentage Text
//   m_Button_X2            the x2 reward button; child 0 of its parent holds the reward label
//   m_CoinObject           the coin display; a Text in its children shows the balance
//   this object            an Animator with the trigger "Off" (the screen leaving)
//
// Item templates (resources, loaded by name): "Item_Slime" (its own Image shows the type's
// sprite, its first Text the name), "Item_Color" (child 0 the swatch Image whose child 1 is the
// price tag; child 1 the name label; child 2 the no-colour mark), "Item_Decoration" (child 0
// holds the preview Images; child 2 the no-decoration mark; child 3 the price tag).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class UIMngBase;
class NoticeCreate;
class DoneCreateUi;
class ColorDecorationUi;
class CreateSlime;

class CreateSlimeCanvas : public eng::Behaviour<CreateSlimeCanvas> {
 public:
  static constexpr std::string_view Key_Item_Slime = "Item_Slime";
  static constexpr std::string_view Key_Item_Color = "Item_Color";
  static constexpr std::string_view Key_Item_Decoration = "Item_Decoration";
  // Coins a finished slime pays, and what the x2 label reads after a watched ad.
  static constexpr int kRewardCoins = 50;
  static constexpr int kRewardCoinsX2 = 100;
  // Longest name the naming panel takes, in characters.
  static constexpr int kNameMaxLength = 16;
  // The text entry whose top line heads the end panel (after the naming entry).
  static constexpr int kEndEntry = 10;

  // ---- the step flow ----
  eng::Handle<UIMngBase> m_uiMng;                       // set by Func_Init
  int m_nowNumber = 0;                                  // which text set of m_slimeText the creator uses
  int m_nowNumberSlime = 0;                             // index of the next entry within that set
  std::shared_ptr<const SlimeText> m_slimeText;         // the guide texts, loaded by Func_Init
  eng::Handle<eng::Slider> m_ProCess_Image;             // the push bar
  eng::Handle<eng::Slider> m_Process_Color_Decoration;  // the colour and decoration blend bar
  eng::Ref m_Trans_Content_Slime_Type;                  // slime-type row
  eng::Ref m_Trans_Content_Decorations;                 // decoration row
  eng::Ref m_Trans_Content_Colors;                      // colour row
  eng::Ref m_Trans_Content_Colors_Vertical;             // full colour list
  eng::Ref m_Trans_Content_Decoration_Vertical;         // full decoration list
  eng::Ref m_Trans_Notice;                              // the notice panel (NoticeCreate + Animator)
  eng::Ref m_Done_Trans;                                // the naming panel (DoneCreateUi)
  eng::Ref m_Bottom;                                    // the bottom bar holding the rows
  eng::Ref m_Button_X2;                                 // the x2 reward button
  eng::Handle<eng::Image> m_Image_Hand;                 // the hand hint, shown by enabling the image
  bool m_DoneChooseTypeSlime = false;                   // a slime type has been chosen in this visit
  eng::Ref m_Item_Tick_Process;                         // the push step's markers
  eng::Handle<ColorDecorationUi> m_colorDecoration;     // the palette panel of white decorations
  eng::Ref m_EndObject;                                 // the end panel (play, x2, close)
  eng::Ref m_CoinObject;                                // the coin display
  bool isColor = false;                                 // the decoration was recoloured with a palette
  std::string m_nameDecoration;                         // chosen decoration's sprite name; "None" for none
  eng::Handle<eng::Text> m_Text_Top_Infor;              // the instruction line at the top
  eng::Handle<eng::Text> m_Text_Notice_1;               // the notice's current line
  eng::Handle<eng::Text> m_Text_Notice_2;               // the notice's incoming line

  // ---- the choice rows ----
  std::vector<ColorWhiteDecoration> m_ListColorWhite;  // preview palettes of white decorations
  eng::Ref rs_Item_Color;       // template "Item_Color", loaded by Func_Init when not set
  eng::Ref rs_Item_Decoration;  // template "Item_Decoration", loaded by Func_Init when not set
  std::vector<std::string> m_List_Decoration_Added;          // decorations already shown unlocked
  std::vector<std::string> m_List_Color_Added;               // colours already shown unlocked
  std::vector<std::string> m_List_Number_Color_Change;       // bought this visit: "item:colour"
  std::vector<std::string> m_List_Number_Decoration_Change;  // bought this visit: "item:decoration"

  // The palette of a white decoration, written by the palette panel.
  eng::Color m_color_1() const { return color1_; }
  eng::Color m_color_2() const { return color2_; }
  eng::Color m_color_3() const { return color3_; }
  void set_m_color_1(eng::Color c) { color1_ = c; }
  void set_m_color_2(eng::Color c) { color2_ = c; }
  void set_m_color_3(eng::Color c) { color3_ = c; }

  // m_Done_Change of the notice panel (true when there is none).
  bool Is_Done_Change_UI() const;

  // ---- the step flow ----
  // Once, right after the screen is made: coin display, palettes, text table, the rows.
  void Func_Init(UIMngBase* uIMng);
  // Every opening, before the screen shows: back to the slime-type step.
  void Func_Setup_Start();
  // End of a push segment: the next entry on the notice; with true the push step is over.
  void Func_Change_Next_Step(bool doneStep);
  // A push segment's progress (0..1) on the current step marker, as "05%".."100%".
  void Func_Change_Process_Slider(float number);
  void Func_Done_Step_Blend_Color();
  void Func_Done_Step_Blend_Model();
  // The naming panel's OK and Skip: the naming panel gives way to the end panel, and the top
  // line says the slime is done (entry kEndEntry; the entry count is left as it is).
  void Func_Show_End_Panel();
  // The end panel's play button: store the slime and play with it.
  void Func_Play();
  // The close button: leave, storing the slime first when the end panel is showing.
  void Func_Click_Button_Cancle();
  // The x2 button: a rewarded ad adds 50 coins now and raises the final payout to 100.
  void Func_Show_X2Reward();
  void Event_Coin_Change(int number);

  // ---- the choice rows (creator_rows.cpp) ----
  void Func_Click_Button_Slime_Type(const std::string& str, std::shared_ptr<eng::Texture> texture2D);
  void Func_Click_Button_Color(eng::Color color);
  void Func_Click_Button_Decorations(std::shared_ptr<eng::Sprite> m_texture);
  void Func_Click_Ok_Color_Decoration();
  void Func_Click_Show_Color_Vertical();
  void Func_Click_Show_Decorations_Vertical();
  void Func_Click_Close_Vertical(eng::Transform* trans);
  // The colour row's first item whose name label reads exactly `nameCheck`, or null.
  eng::GameObject* Func_Find_Color(std::string_view nameCheck) const;
  // The decoration row's item at the first index whose catalog decoration is `nameCheck`, or null.
  eng::GameObject* Func_Find_Decoration(std::string_view nameCheck) const;

  // ---- the picture (creator_store.cpp) ----
  // Writes the decoration record and the picture file "<name>.jpg" of the finished slime.
  void Func_Save_Image(const std::string& name);
  // A new texture holding the creator slime's painted surface, or null when it has none.
  std::shared_ptr<eng::Texture> Func_Paint_Snapshot() const;

 private:
  // The entry k of the text set in use, or null (logged) when the set is too short.
  const TextTopBot* entry(int k) const;
  // Shows entry m_nowNumberSlime: top line, `notice` gets its bottom line, then n + 1.
  void showEntry(const eng::Handle<eng::Text>& notice);
  void fireNotice();  // "Notice" on the notice panel, m_Done_Change false
  void setNoticeShown(bool shown);
  void setHandShown(bool shown);
  void setCoinShown(bool shown);
  void setTouchInput(bool enabled);
  CreateSlime* createSlime() const;
  NoticeCreate* notice() const;
  int rewardLabelValue() const;
  void setRewardLabel(std::string_view text);
  bool endPanelShown() const;
  // Stores the finished slime (achievement, record, picture, list, coins); the play path pays
  // separately, the close path pays before the decoration lookup.
  struct Stored {
    std::shared_ptr<eng::Texture> texture;
    std::shared_ptr<eng::Sprite> sprite;
    eng::Color color;
  };
  Stored storeFinishedSlime(bool payBeforeLookup);
  void payReward();

  // ---- rows (creator_rows.cpp) ----
  void buildRows();
  void refreshRows();
  void buildColorItems(eng::GameObject& content, bool fullList);
  void buildDecorationItems(eng::GameObject& content, bool fullList);
  void useColor(int index);
  void skipColor(bool fromFullList);
  void buyOrUseColor(int index, eng::GameObject& item, bool fullList);
  void useDecoration(int index);
  void noDecoration(bool fromFullList);
  void buyOrUseDecoration(int index, eng::GameObject& item, bool fullList);
  bool colorUnlocked(int index) const;
  bool decorationUnlocked(int index) const;
  void previewDecoration(eng::GameObject& item, const DecorationsData& record, bool tint);

  eng::Color color1_ = eng::Color::white();
  eng::Color color2_ = eng::Color::white();
  eng::Color color3_ = eng::Color::white();
  bool subscribed_ = false;  // Event_Coin_Change is on this run's event hub
  // Play or close has run in this visit: the buttons stay tappable while the screen fades out,
  // and a second tap must not store and pay for the slime again.
  bool leaving_ = false;
};

// Keeps a typed name storable: drops "%" (the separator of the stored name list), ":" and ";"
// and cuts it to CreateSlimeCanvas::kNameMaxLength characters.
std::string Func_Filter_Name(std::string_view name);

}  // namespace game
