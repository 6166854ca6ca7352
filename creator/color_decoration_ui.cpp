/*
 * Turns the choice of a decoration button into three colours on the creator screen, then marks
 * that button and recolours the panel's icon. Showing the panel and clicking a button both end in
 * choose(), which still updates the panel when canvas() finds no creator screen.
 */
#include "creator/color_decoration_ui.h"

#include "core/game_mng_base.h"
#include "core/ui_mng_base.h"
#include "creator/create_slime_canvas.h"
#include "play/ui_color_decoration.h"

namespace game {

void ColorDecorationUi::onEnable() {
  if (const ButtonColorDecoration* def = m_buttonColorDecorationDefault.get()) choose(*def);
}

void ColorDecorationUi::Func_Init(std::shared_ptr<eng::Sprite> sprite) {
  putPickerSprite(m_ICon, m_List_Button, sprite);
}

void ColorDecorationUi::Func_Click_Decoration(ButtonColorDecoration* buttonColorDecoration) {
  if (buttonColorDecoration) choose(*buttonColorDecoration);
}

CreateSlimeCanvas* ColorDecorationUi::canvas() const {
  // A wired handle wins; otherwise the screen is looked up on each call, because it is created
  // only on first need.
  if (CreateSlimeCanvas* own = slimeCanvas.get()) return own;
  GameMngBase* g = GameMngBase::Instance(world());
  UIMngBase* ui = g ? g->m_uiMng.get() : nullptr;
  eng::GameObject* screen = ui ? ui->m_Obj_CreateSlimeMenu.get() : nullptr;
  return screen ? screen->getComponent<CreateSlimeCanvas>() : nullptr;
}

void ColorDecorationUi::choose(const ButtonColorDecoration& button) {
  if (CreateSlimeCanvas* target = canvas()) {
    target->set_m_color_1(button.m_Color_1);
    target->set_m_color_2(button.m_Color_2);
    target->set_m_color_3(button.m_Color_3);
  }
  Change_Active_Choose(m_buttonColorDecorationDefault, &button);
  Change_Color_Icon(m_ICon, button);
}

}  // namespace game
