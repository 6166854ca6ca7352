/*
 * Plays one clip, held by the listener, through the sound manager found from the pressed button's
 * world.
 */
#include "core/button_click_sound.h"

#include "core/game_mng_base.h"
#include "core/sound_mng.h"

namespace game {

void ButtonClickSound::buttonPressed(eng::GameObject& button) {
  GameMngBase* mng = GameMngBase::Instance(button.world());
  // Looked up at each press, so without a game or sound manager the press is just silent.
  SoundMng* sound = mng ? mng->m_soundMng.get() : nullptr;
  if (!sound || !sound->SoundOn()) return;
  sound->Func_Play_Sound_Effect(clip_);
}

void installButtonClickSound(eng::World& world, std::shared_ptr<eng::AudioClip> clip) {
  if (!clip) return;
  world.services().set<eng::ui::ButtonPressListener>(std::make_unique<ButtonClickSound>(std::move(clip)));
}

}  // namespace game
