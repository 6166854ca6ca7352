#include "progression/setting_ui.h"

#include "saved/diy_sime_ui.h"
#include "progression/store_page.h"

namespace game {

void SettingUI::start() {
  m_animator = eng::Handle<eng::Animator>(getComponent<eng::Animator>());
}

void SettingUI::Func_Click_Back() {
  enableDisableNativeAds(world(), true);
  if (eng::Animator* anim = m_animator.get())
    anim->setTrigger("End");
  else
    gameObject().setActive(false);  // no closing animation on this screen: close at once
}

void SettingUI::Func_Rate_Us() {
  rateOnStorePage(world());
}

}  // namespace game
