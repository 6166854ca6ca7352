#pragma once
// The colour pickers of white decorations: a row of colour buttons (each a
// ButtonColorDecoration with its three colours) and a preview icon that shows the decoration in
// the chosen colours. UI_ColorDecoration_PlayUI sits on the play screen and applies the choice
// to the slime when the player confirms; ColorDecorationUi sits in the creator and hands every
// choice to the creator at once.
//
// Panel layout shared by both:
//   m_ICon                 the preview icon: the images under its child 0 show colour 1, under
//                          child 1 colour 2, under child 2 colour 3
//   m_List_Button          the colour buttons; each button's children but the last are preview
//                          images of the decoration, its child 3 is the selection mark
//   m_buttonColorDecorationDefault   chosen every time the panel is shown; its parent holds
//                          every colour button
#include <functional>
#include <memory>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class CreateSlimeCanvas;  // the creator screen (creator/)

// Shared by both pickers.
void Change_Active_Choose(const eng::Handle<ButtonColorDecoration>& defaultButton,
                          const ButtonColorDecoration* button);
void Change_Color_Icon(const eng::Ref& icon, const ButtonColorDecoration& button);
// `sprite` on every image under the icon's children 0, 1, 2 and on every child but the last of
// every colour button.
void putPickerSprite(const eng::Ref& icon, const eng::Ref& listButton,
                     const std::shared_ptr<eng::Sprite>& sprite);

class UI_ColorDecoration_PlayUI : public eng::Behaviour<UI_ColorDecoration_PlayUI> {
 public:
  eng::Ref m_ICon;
  eng::Ref m_List_Button;
  eng::Handle<ButtonColorDecoration> m_buttonColorDecorationDefault;
  std::shared_ptr<eng::Sprite> m_sprite;                // the decoration being tinted
  eng::Handle<ButtonColorDecoration> _ColorDecoration;  // the current choice

  // Every showing starts again from the default button.
  void onEnable() override;

  void Func_Init(std::shared_ptr<eng::Sprite> sprite);
  void Func_Click_Decoration(ButtonColorDecoration* buttonColorDecoration);
  // Confirm: the slime's decoration pictures shown and tinted from the choice, the picker hidden.
  void Func_Change_Color_Decoration();
  // Close without applying anything.
  void Func_Close();
};

// The creator's side: where a choice goes. The creator module fills it (its m_color_1,
// m_color_2, m_color_3); empty, the picker only marks and colours its icon.
struct ColorDecorationUiSeam {
  std::function<void(eng::World&, const eng::Handle<CreateSlimeCanvas>&, eng::Color, eng::Color, eng::Color)>
      createSlimeCanvas_Set_Colors;
};
ColorDecorationUiSeam& colorDecorationUiSeam(eng::World& world);

class ColorDecorationUi : public eng::Behaviour<ColorDecorationUi> {
 public:
  eng::Handle<CreateSlimeCanvas> slimeCanvas;
  eng::Ref m_ICon;
  eng::Ref m_List_Button;
  eng::Handle<ButtonColorDecoration> m_buttonColorDecorationDefault;

  // Every showing marks the default button and already hands its colours to the creator.
  void onEnable() override;

  void Func_Init(std::shared_ptr<eng::Sprite> sprite);
  void Func_Click_Decoration(ButtonColorDecoration* buttonColorDecoration);

 private:
  void choose(const ButtonColorDecoration& button);
};

}  // namespace game
