#pragma once
// The settings screen (template "Setting_UI", opened from the home screen): the music switch, a
// back button and a button to rate the app on its store page. On the screen's root, which also
// carries the screen's Animator ("End" takes the screen away).
#include "platform/anim/animator.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class SettingUI : public eng::Behaviour<SettingUI> {
 public:
  eng::Handle<eng::Animator> m_animator;  // taken when the behaviour first runs
  eng::Handle<eng::Text> m_Text_Music;    // the music switch's caption, "Music: On" / "Music: Off"
  eng::Handle<eng::Image> m_Image_Music;  // its icon
  std::shared_ptr<eng::Sprite> m_Sprite_Music_On;
  std::shared_ptr<eng::Sprite> m_Sprite_Music_Off;

  void start() override;
  void onEnable() override;  // the switch shows the current choice
  void Func_Click_Back();
  void Func_Rate_Us();
  // Turns the home screen's music off, or on again; the choice is kept for the next start.
  void Func_Click_Music();

 private:
  void showMusic();
};

}  // namespace game
