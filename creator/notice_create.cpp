/*
 * Puts the default icon in both slots when the panel shows, and copies the incoming line and icon
 * over the current ones when the animation calls.
 */
#include "creator/notice_create.h"

namespace game {

void NoticeCreate::onEnable() {
  if (eng::Image* icon = m_Image_Icon_1.get()) icon->sprite = m_sprite_Default;
  if (eng::Image* icon = m_Image_Icon_2.get()) icon->sprite = m_sprite_Default;
}

void NoticeCreate::Func_Change_Text() {
  eng::Text* current = m_Text_Notice_1.get();
  const eng::Text* incoming = m_Text_Notice_2.get();
  if (current && incoming) current->text = incoming->text;
  eng::Image* icon = m_Image_Icon_1.get();
  const eng::Image* next = m_Image_Icon_2.get();
  if (icon && next) icon->sprite = next->sprite;
  // Set even if a text or icon is missing, so the waiting step can go on.
  m_Done_Change = true;
}

}  // namespace game
