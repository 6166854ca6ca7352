#pragma once
// The settings screen (template "Setting_UI", opened from the home screen): a back button and
// a button to rate the app on its store page. On the screen's root, which also carries the
// screen's Animator ("End" takes the screen away).
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

namespace game {

class SettingUI : public eng::Behaviour<SettingUI> {
 public:
  eng::Handle<eng::Animator> m_animator;  // taken when the behaviour first runs

  void start() override;
  void Func_Click_Back();
  void Func_Rate_Us();
};

}  // namespace game
