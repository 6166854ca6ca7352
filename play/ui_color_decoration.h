#pragma once
// The colour pickers of white decorations: a row of colour buttons (each a
// ButtonColorDecoration with its three colours) and a preview icon that shows the decoration in
// the chosen colours. UI_ColorDecoration_PlayUI sits on the play screen and applies the choice
// to the slime when the player confirms; the creator's own picker (creator/color_decoration_ui.h)
// shares the layout and the helpers below.
//
// Panel layout shared by both:
//   m_ICon                 the preview icon: the images under its child 0 show colour 1, under
//                          child 1 colour 2, under child 2 colour 3
//   m_List_Button          the colour buttons; each button's children but the last are preview
//                          images of the decoration, its child 3 is the selection mark
//   m_buttonColorDecorationDefault   chosen every time the panel is shown; its parent holds
//                          every colour button
#include <memory>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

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

}  // namespace game
