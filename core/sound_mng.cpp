/*
 * Plays, pauses and mutes through handles to three audio sources, and leaves out a source whose
 * handle is empty. The squish and effect sources carry the sound switch as their mute flag. The
 * music source is steered apart from it: start(), Func_Home_Music() and Func_Change_Music() each
 * update one flag and then let followMusic() bring the source in line, so those calls may come in
 * any order or repeat without restarting the tune.
 */
#include "core/sound_mng.h"

#include <string>

#include "core/store_access.h"
#include "platform/log/log.h"

namespace game {

void SoundMng::setMuted(bool muted) {
  if (eng::AudioSource* s = m_Source_Play.get()) s->mute = muted;
  if (eng::AudioSource* s = m_Source_SoundEffect.get()) s->mute = muted;
}

void SoundMng::Func_Change_Sound(bool isSound) {
  if (isSound) {
    m_isSoundOn = true;
    setMuted(false);
    return;
  }
  // The old state doubles as the new mute value: on before means off now, so both sources get mute
  // = true; a second call with false finds wasOn false and unmutes them.
  bool wasOn = m_isSoundOn;
  m_isSoundOn = !m_isSoundOn;
  setMuted(wasOn);
}

void SoundMng::Func_Play_Sound_Effect(std::shared_ptr<eng::AudioClip> audioClip) {
  eng::AudioSource* source = m_Source_SoundEffect.get();
  if (!source || !audioClip) return;
  source->playOneShot(std::move(audioClip));
}

void SoundMng::Func_Stop_Sound_Slime() {
  if (eng::AudioSource* s = m_Source_Play.get()) s->stop();
}

void SoundMng::Func_Continue_Or_Pause_Sound(bool isContinue) {
  eng::AudioSource* source = m_Source_Play.get();
  if (!source) return;
  if (isContinue) {
    // play() resumes a paused clip at its position, or starts a fresh one from 0.
    if (!source->isPlaying()) source->play();
  } else if (source->isPlaying()) {
    source->pause();
  }
}

void SoundMng::Func_SetUp_Sound_Slime(std::shared_ptr<eng::AudioClip> audioClip) {
  if (eng::AudioSource* s = m_Source_Play.get()) s->clip = std::move(audioClip);
}

void SoundMng::start() {
  // A store without the key reads as 1, so the music is on until the player switches it off.
  m_isMusicOn = storeGetInt(world(), Key_Music, 1) != 0;
  followMusic();
}

void SoundMng::Func_Home_Music(bool homeShown) {
  homeShown_ = homeShown;
  followMusic();
}

void SoundMng::Func_Change_Music(bool isOn) {
  m_isMusicOn = isOn;
  storeSetInt(world(), Key_Music, isOn ? 1 : 0);
  followMusic();
}

void SoundMng::followMusic() {
  eng::AudioSource* music = m_Source_Music.get();
  if (!music || !music->clip) return;
  // Paused rather than stopped: coming back home picks the tune up where it was.
  if (homeShown_ && m_isMusicOn) {
    if (!music->isPlaying()) music->play();
  } else if (music->isPlaying()) {
    music->pause();
  }
}

void SoundMng::Func_Play_Pickup(bool isGold) {
  // Tested here as well as through the source's mute, so no one-shot is started while the sound is
  // off.
  if (m_isSoundOn) Func_Play_Sound_Effect(isGold ? m_ClipCoin_Pickup : m_ClipGem_Pickup);
}

void SoundMng::Func_Change_Audio_Play(int number) {
  if (number < 0 || size_t(number) >= m_Audiolist_Play.size()) {
    eng::log::warning("SoundMng: squish sound " + std::to_string(number) + " is not in the list of " +
                      std::to_string(m_Audiolist_Play.size()) + "; the squish sound is unchanged");
    return;
  }
  Func_SetUp_Sound_Slime(m_Audiolist_Play[size_t(number)]);
}

}  // namespace game
