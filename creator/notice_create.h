#pragma once
// The creator's notice panel: the line and icon that tell the player what to do next. A new
// line comes in as the "incoming" line; the panel's "Notice" animation then calls
// Func_Change_Text at the moment it has switched, which makes the incoming line the current
// one. Until then m_Done_Change is false and the push step waits.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class NoticeCreate : public eng::Behaviour<NoticeCreate> {
 public:
  eng::Handle<eng::Text> m_Text_Notice_1;         // the current line
  eng::Handle<eng::Text> m_Text_Notice_2;         // the incoming line
  eng::Handle<eng::Image> m_Image_Icon_1;         // the current icon
  eng::Handle<eng::Image> m_Image_Icon_2;         // the incoming icon
  std::shared_ptr<eng::Sprite> m_sprite_Default;  // both icons, each time the panel shows
  bool m_Done_Change = true;                      // the panel has finished switching lines

  void onEnable() override;
  // Called by the "Notice" animation once the panel has switched lines.
  void Func_Change_Text();
};

}  // namespace game
