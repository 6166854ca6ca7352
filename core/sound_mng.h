#pragma once
// The sound manager: two audio sources of the main scene, one for the squish sound that plays
// while a finger presses the slime (paused, not stopped, on release, so the next press picks up
// where the last one left off) and one for short one-shot effects (the slime-out pop, the
// creator's step-done and creation-finished sounds, the coin and gem pickups). It also carries
// the on/off state that the play screen's sound chooser switches; that state is not stored.
//
// A third source plays the home screen's music loop while the home screen is shown. The
// settings screen switches it on and off; that choice is stored ("Music_On", 1 or 0), so a
// player who turned the music off does not hear it at the next start.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class SoundMng : public eng::Behaviour<SoundMng> {
 public:
  static constexpr std::string_view Key_Sound = "Sound_Key_Check";  // no one reads or writes it
  static constexpr std::string_view Key_Music = "Music_On";

  bool m_isSoundOn = true;
  std::shared_ptr<eng::AudioClip> m_ClipDone_Effect;                   // a creator step is done
  std::shared_ptr<eng::AudioClip> m_ClipEnd_Effect;                    // a creation is finished
  std::vector<std::shared_ptr<eng::AudioClip>> m_Audiolist_Play;       // squish sounds "1" to "6"
  std::vector<std::shared_ptr<eng::AudioClip>> m_audioClip_Slime_Out;  // release pops
  std::shared_ptr<eng::AudioClip> m_ClipCoin_Pickup;                  // a coin topping collected
  std::shared_ptr<eng::AudioClip> m_ClipGem_Pickup;                   // a gem topping collected
  eng::Handle<eng::AudioSource> m_Source_Play;
  eng::Handle<eng::AudioSource> m_Source_SoundEffect;
  eng::Handle<eng::AudioSource> m_Source_Music;  // the home screen's loop (its clip set in the scene)
  bool m_isMusicOn = true;                        // the settings' switch, read from the store at start

  bool SoundOn() const { return m_isSoundOn; }

  virtual void Func_Init() {}
  // true: sound on and both sources unmuted. false: flips the state (mutes when it was on,
  // unmutes when it was off).
  virtual void Func_Change_Sound(bool isSound);
  // Plays the clip once on the effect source, over any effect still playing.
  virtual void Func_Play_Sound_Effect(std::shared_ptr<eng::AudioClip> audioClip);
  virtual void Func_Stop_Sound_Slime();
  // true starts or resumes the squish sound when it is not playing; false pauses it when it is.
  virtual void Func_Continue_Or_Pause_Sound(bool isContinue);
  // Makes the clip the squish source's clip; it starts from its beginning at the next press.
  virtual void Func_SetUp_Sound_Slime(std::shared_ptr<eng::AudioClip> audioClip);

  // Clip `number` of m_Audiolist_Play becomes the squish clip (it does not start playing). A
  // number outside the list is logged and changes nothing.
  void Func_Change_Audio_Play(int number);

  void start() override;  // reads the music switch
  // The home screen is shown (true) or left (false): the music plays or pauses, when it is on.
  void Func_Home_Music(bool homeShown);
  // The settings' switch: stored, and the music starts or stops at once on the home screen.
  void Func_Change_Music(bool isOn);
  // A collected topping's pickup sound, when the sound is on.
  void Func_Play_Pickup(bool isGold);

 private:
  bool homeShown_ = false;
  void followMusic();
  void setMuted(bool muted);
};

}  // namespace game
