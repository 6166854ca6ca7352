/*
 * Runs the settings screen's buttons and keeps the music switch's caption and icon in step with
 * the sound manager, whose flag showMusic() reads again each time instead of keeping a copy here.
 */
#include "progression/setting_ui.h"

#include "core/game_mng_base.h"
#include "core/sound_mng.h"
#include "progression/store_page.h"
#include "saved/diy_sime_ui.h"

namespace game {

void SettingUI::start() {
  m_animator = eng::Handle<eng::Animator>(getComponent<eng::Animator>());
}

namespace {

SoundMng* soundMng(eng::World& world) {
  GameMngBase* g = GameMngBase::Instance(world);
  return g ? g->m_soundMng.get() : nullptr;
}

}  // namespace

void SettingUI::onEnable() {
  showMusic();
}

void SettingUI::showMusic() {
  const SoundMng* sound = soundMng(world());
  // Without a sound manager the switch reads as on.
  const bool on = !sound || sound->m_isMusicOn;
  if (eng::Text* t = m_Text_Music.get()) t->text = on ? "Music: On" : "Music: Off";
  if (eng::Image* i = m_Image_Music.get()) i->sprite = on ? m_Sprite_Music_On : m_Sprite_Music_Off;
}

void SettingUI::Func_Click_Music() {
  if (SoundMng* sound = soundMng(world())) sound->Func_Change_Music(!sound->m_isMusicOn);
  // Redrawn after the change, so the switch shows what the sound manager now holds.
  showMusic();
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
