#pragma once
// The creator's colour picker of white decorations: the same panel as the play screen's picker
// (play/ui_color_decoration.h), but every choice goes to the creator screen at once (its
// m_color_1, m_color_2, m_color_3), to be blended into the new slime.
#include <memory>

#include "core/catalog_records.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class CreateSlimeCanvas;

class ColorDecorationUi : public eng::Behaviour<ColorDecorationUi> {
 public:
  eng::Handle<CreateSlimeCanvas> slimeCanvas;  // empty: the creator screen the screen manager made
  eng::Ref m_ICon;
  eng::Ref m_List_Button;
  eng::Handle<ButtonColorDecoration> m_buttonColorDecorationDefault;

  // Every showing marks the default button and already hands its colours to the creator.
  void onEnable() override;

  void Func_Init(std::shared_ptr<eng::Sprite> sprite);
  void Func_Click_Decoration(ButtonColorDecoration* buttonColorDecoration);

 private:
  void choose(const ButtonColorDecoration& button);
  CreateSlimeCanvas* canvas() const;
};

}  // namespace game
